#include <iostream>

#include "cli/command.h"
#include "cli/host.h"
#include "cli/syntax_report.h"
#include "zuveza/calc_program.h"

namespace zuv::cli {

int RunCheck(std::span<const std::string> args) {
  static constexpr OptionSpec kOptions[] = {{"--visible", false}};
  Arguments a(args, kOptions);
  a.ExpectPositional(1, "program name");
  PlaceInVisibleCode(a.Has("--visible"));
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
    "check", "zuveza check NAME [--visible]", "Check a program's syntax.",
    "Checks the stored code as a run would (the program needs at least one input and one\n"
    "output variable) and prints the result. A failed check exits with 1 and prints its reasons\n"
    "on stderr: the missing variable kinds, or each compile error with its place: \"line 3 of\n"
    "the code of NAME\", \"the subs section, line 2\" or \"the generated code for variable\n"
    "Flow\". --visible names the line of the generated visible or hidden code instead (zuveza\n"
    "show NAME --visible or --hidden shows that code). The stored syntax flag is not changed.\n",
    RunCheck};

}  // namespace zuv::cli
