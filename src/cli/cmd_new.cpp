#include <iostream>

#include "cli/command.h"
#include "cli/host.h"
#include "cli/program_files.h"
#include "cli/stored_text.h"
#include "cli/syntax_report.h"
#include "store/program_file.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/error.h"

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
  const std::optional<std::string> taken = StoredNameLike(name);
  try {
    program->SetName(name);
    program->SetDescription(description);
    program->SetCode(code);
    for (const VariableSpec& definition : specs) AddVariable(*program, definition);
    session.CheckAndSave(*program);
  } catch (const Error&) {
    RequireProgramName(name);
    if (taken) throw HostFailure(NameTakenText(*taken, name));
    throw;
  }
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
    "Code without the editor's markers becomes the body of Main, where no Function or Sub can\n"
    "stand. Helper Functions and Subs need the editor's layout: the body between the first two\n"
    "markers, End Sub, then the procedures between the subs markers, for example\n"
    "  '-------------ADD YOUR CODE BELOW THIS LINE-----------------\n"
    "  Area = Twice(Width) * Height\n"
    "  '---------------------AND ABOVE THIS LINE-------------------\n"
    "  End Sub\n"
    "  '-------------ADD YOUR SUBS CODE BELOW THIS LINE-----------------\n"
    "  Function Twice(v As Double) As Double\n"
    "  Twice = v * 2\n"
    "  End Function\n"
    "  '---------------------AND ABOVE THIS SUBS LINE-------------------\n"
    "Lines before the first marker are dropped (examples/code/BeamDeflection.txt has this\n"
    "layout). Errors are placed by the lines of FILE (\"line 3 of the code of NAME\", \"the subs\n"
    "section, line 2\").\n",
    RunNew};

}  // namespace zuv::cli
