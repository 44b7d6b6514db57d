#include <iostream>

#include "cli/command.h"
#include "cli/host.h"
#include "cli/syntax_report.h"
#include "zuveza/calc_program.h"

namespace zuv::cli {

int RunCheck(std::span<const std::string> args) {
  Arguments a(args, {});
  a.ExpectPositional(1, "program name");
  Session session;
  Ref<CalcProgram> program = session.Program(a.Positional()[0]);
  program->CheckSyntax();
  if (program->SyntaxOK()) {
    std::cout << program->Name() << ": syntax OK\n";
    return kExitOk;
  }
  std::cout << program->Name() << ": syntax check failed\n";
  PrintSyntaxProblems(*program);
  return kExitFailed;
}

extern const Command kCheckCommand{
    "check", "zuveza check NAME", "Check a program's syntax.",
    "Checks the stored code as a run would (the program needs at least one input and one\n"
    "output variable) and prints the result. A failed check exits with 1 and prints its reasons\n"
    "on stderr: the missing variable kinds, or each compile error with its line of the\n"
    "generated code (zuveza show NAME --visible or --hidden shows that code). The stored\n"
    "syntax flag is not changed.\n",
    RunCheck};

}  // namespace zuv::cli
