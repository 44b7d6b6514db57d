#include <gtest/gtest.h>

#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/program_variables.h"

namespace zuv {
namespace {

TEST(ProgramVariables, ParentIsTheOwningProgramWhileItLives) {
  auto program = MakeRef<CalcProgram>();
  program->Initialize(Ref<CalcPrograms>(), "");
  Ref<ProgramVariables> variables = program->ProgramVariables();
  EXPECT_EQ(variables->Parent(), program);
  program.reset();  // the host still holds the collection
  EXPECT_FALSE(variables->Parent());
}

}  // namespace
}  // namespace zuv
