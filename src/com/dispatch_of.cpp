#include "com/wrappers.h"
#include "zuveza/calc_extension.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/error.h"
#include "zuveza/program_variable.h"
#include "zuveza/program_variables.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv::com {

IDispatch* DispatchOf(RefCounted* model) {
  if (model == nullptr) return nullptr;
  if (auto* root = dynamic_cast<zuv::RedovoDedediravo*>(model)) return WrapRoot(root);
  if (auto* programs = dynamic_cast<zuv::CalcPrograms*>(model)) return WrapCalcPrograms(programs);
  if (auto* program = dynamic_cast<zuv::CalcProgram*>(model)) return WrapCalcProgram(program);
  if (auto* variables = dynamic_cast<zuv::ProgramVariables*>(model)) {
    return WrapProgramVariables(variables);
  }
  if (auto* variable = dynamic_cast<zuv::ProgramVariable*>(model)) {
    return WrapProgramVariable(variable);
  }
  if (auto* ext = dynamic_cast<CalcExtension*>(model)) return WrapExtension(ext);
  RaiseRuntime(13);
}

}  // namespace zuv::com
