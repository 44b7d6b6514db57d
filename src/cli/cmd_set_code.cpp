#include "cli/command.h"
#include "cli/host.h"
#include "cli/stored_text.h"
#include "cli/syntax_report.h"
#include "zuveza/calc_program.h"

namespace zuv::cli {

int RunSetCode(std::span<const std::string> args) {
  static constexpr OptionSpec kOptions[] = {{"--code", true}};
  Arguments a(args, kOptions);
  a.ExpectPositional(1, "program name");
  const std::optional<std::string> code_file = a.Value("--code");
  if (!code_file) throw UsageError("missing --code FILE");
  const std::string code = ReadCodeFile(*code_file);
  Session session;
  const std::string& name = a.Positional()[0];
  Ref<CalcProgram> program = session.ProgramForChange(name);
  program->SetCode(code);
  session.CheckAndSave(*program);
  return ReportChecked("Saved the code of " + name, *program);
}

extern const Command kSetCodeCommand{
    "set-code", "zuveza set-code NAME --code FILE", "Replace a program's code.",
    "Stores the code of FILE (read as zuveza new --help says) as the program's code, saves it,\n"
    "checks the syntax and saves the result. A failed check exits with 1 and prints its\n"
    "reasons on stderr; the code stays saved.\n",
    RunSetCode};

}  // namespace zuv::cli
