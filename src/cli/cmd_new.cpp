#include <iostream>

#include "cli/command.h"
#include "cli/host.h"
#include "cli/stored_text.h"
#include "cli/syntax_report.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"

namespace zuv::cli {

int RunNew(std::span<const std::string> args) {
  static constexpr OptionSpec kOptions[] = {
      {"--code", true}, {"--description", true}, {"--var", true}};
  Arguments a(args, kOptions);
  a.ExpectPositional(1, "program name");
  const std::optional<std::string> code_file = a.Value("--code");
  if (!code_file) throw UsageError("missing --code FILE");
  const std::string& name = a.Positional()[0];
  std::vector<VariableSpec> specs;
  for (const std::string& definition : a.Values("--var"))
    specs.push_back(ParseVariableSpec(definition));
  const std::string code = ReadCodeFile(*code_file);
  const std::string description = a.Value("--description").value_or("");
  RequireStorable(description, "the description");

  Session session;
  Ref<CalcProgram> program = session.Programs().Add();
  program->SetName(name);
  program->SetDescription(description);
  program->SetCode(code);
  for (const VariableSpec& definition : specs) AddVariable(*program, definition);
  session.CheckAndSave(*program);
  return ReportChecked("Created " + name, *program);
}

extern const Command kNewCommand{
    "new",
    "zuveza new NAME --code FILE [--description TEXT] [--var NAME:TYPE[:UNIT[:DEFAULT[:DESC]]]]...",
    "Create and save a new program.",
    "Makes a program named NAME with the code of FILE and the given variables in order. A\n"
    "variable's NAME is a Basic name (a letter, then letters, digits or _), TYPE is input,\n"
    "output or other, and its description is the rest of the text after the fourth colon,\n"
    "colons included. FILE is UTF-8 (a byte order mark is dropped), or Windows-1252 when\n"
    "it is not UTF-8; its line breaks become CR LF. Program files are Windows-1252, so text\n"
    "that code page cannot hold is refused. The program is saved, its syntax checked and the\n"
    "result saved with it. A failed check exits with 1 and prints its reasons on stderr; the\n"
    "program stays saved (mend it with set-code or add-var). A name already in use is refused\n"
    "and nothing is written.\n"
    "Code without the editor's markers becomes the body of Main. Code with user subs takes the\n"
    "editor's layout: the line \"'-------------ADD YOUR CODE BELOW THIS LINE-----------------\",\n"
    "the body, \"'---------------------AND ABOVE THIS LINE-------------------\" and End Sub,\n"
    "then the subs between \"'-------------ADD YOUR SUBS CODE BELOW THIS LINE-----------------\"\n"
    "and \"'---------------------AND ABOVE THIS SUBS LINE-------------------\" (for example\n"
    "examples/code/BeamDeflection.txt).\n",
    RunNew};

}  // namespace zuv::cli
