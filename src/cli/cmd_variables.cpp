#include "cli/command.h"
#include "cli/host.h"
#include "cli/syntax_report.h"
#include "zuveza/calc_program.h"
#include "zuveza/program_variables.h"

namespace zuv::cli {

int RunAddVariables(std::span<const std::string> args) {
  static constexpr OptionSpec kOptions[] = {{"--var", true}};
  Arguments a(args, kOptions);
  a.ExpectPositional(1, "program name");
  std::vector<VariableSpec> specs;
  for (const std::string& definition : a.Values("--var"))
    specs.push_back(ParseVariableSpec(definition));
  if (specs.empty()) throw UsageError("missing --var NAME:TYPE[:UNIT[:DEFAULT[:DESC]]]");
  Session session;
  const std::string& name = a.Positional()[0];
  Ref<CalcProgram> program = session.ProgramForChange(name);
  for (const VariableSpec& definition : specs) AddVariable(*program, definition);
  session.CheckAndSave(*program);
  return ReportChecked("Saved the variables of " + name, *program);
}

int RunRemoveVariables(std::span<const std::string> args) {
  Arguments a(args, {});
  a.ExpectAtLeast(1, "program name");
  a.ExpectAtLeast(2, "variable names");
  Session session;
  const std::string& name = a.Positional()[0];
  Ref<CalcProgram> program = session.ProgramForChange(name);
  Ref<ProgramVariables> variables = program->ProgramVariables();
  for (size_t i = 1; i < a.Positional().size(); ++i) variables->Remove(Variant(a.Positional()[i]));
  session.CheckAndSave(*program);
  return ReportChecked("Saved the variables of " + name, *program);
}

extern const Command kAddVariablesCommand{
    "add-var", "zuveza add-var NAME --var NAME:TYPE[:UNIT[:DEFAULT[:DESC]]]...",
    "Add variables to a program.",
    "Appends the variables in order (see zuveza new --help), saves the program, checks\n"
    "the syntax and saves the result (a failed check exits with 1 and prints its reasons on\n"
    "stderr). A name already in use (in any letter case) is refused and nothing is written.\n",
    RunAddVariables};

extern const Command kRemoveVariablesCommand{
    "remove-var", "zuveza remove-var NAME VAR...", "Remove variables from a program.",
    "Removes the named variables, saves the program, checks the syntax and saves the result (a\n"
    "failed check exits with 1 and prints its reasons on stderr). An unknown variable is\n"
    "refused and nothing is written.\n",
    RunRemoveVariables};

}  // namespace zuv::cli
