#include <iostream>

#include "cli/command.h"
#include "cli/editor_capture.h"
#include "cli/host.h"
#include "cli/value_text.h"
#include "zuveza/calc_program.h"
#include "zuveza/program_variable.h"

namespace zuv::cli {

namespace {

void PrintFields(CalcProgram& program) {
  std::cout << "Name: " << program.Name() << "\nDescription: " << program.Description()
            << "\nSyntaxOK: " << (program.SyntaxOK() ? "True" : "False") << '\n';
  const std::vector<Ref<ProgramVariable>> variables = VariablesOf(program);
  std::cout << "Variables: " << variables.size() << '\n';
  if (variables.empty()) return;
  std::cout << "  name\ttype\tunit\tdefault\tparameter\tdescription\n";
  for (const Ref<ProgramVariable>& v : variables) {
    std::cout << "  " << v->Name() << '\t' << TypeWord(v->VariableType()) << '\t'
              << v->UnitOfMeasure() << '\t' << v->Default() << '\t' << v->Parameter() << '\t'
              << v->Description() << '\n';
  }
}

void PrintJson(CalcProgram& program) {
  std::cout << "{\n  \"name\": " << JsonString(program.Name())
            << ",\n  \"description\": " << JsonString(program.Description())
            << ",\n  \"syntaxOK\": " << (program.SyntaxOK() ? "true" : "false")
            << ",\n  \"code\": " << JsonString(program.Code()) << ",\n  \"variables\": [";
  bool first = true;
  for (const Ref<ProgramVariable>& v : VariablesOf(program)) {
    std::cout << (first ? "" : ",") << "\n    {\"name\": " << JsonString(v->Name())
              << ", \"type\": " << JsonString(TypeWord(v->VariableType()))
              << ", \"unit\": " << JsonString(v->UnitOfMeasure())
              << ", \"default\": " << JsonString(v->Default())
              << ", \"parameter\": " << JsonString(v->Parameter())
              << ", \"description\": " << JsonString(v->Description()) << "}";
    first = false;
  }
  std::cout << (first ? "" : "\n  ") << "]\n}\n";
}

void PrintPrototypes(const Variant& prototypes) {
  const VariantArray& rows = prototypes.AsArray();
  for (int32_t r = 1; r <= rows.Bound(1).upper; ++r) {
    std::cout << rows.At({r, 1}).AsString() << '\t' << rows.At({r, 2}).AsString() << "\r\n";
  }
}

}  // namespace

int RunShow(std::span<const std::string> args) {
  static constexpr OptionSpec kOptions[] = {{"--code", false},
                                            {"--visible", false},
                                            {"--hidden", false},
                                            {"--prototypes", false},
                                            {"--json", false}};
  Arguments a(args, kOptions);
  a.ExpectPositional(1, "program name");
  int views = 0;
  for (const OptionSpec& o : kOptions) views += a.Has(o.name) ? 1 : 0;
  if (views > 1)
    throw UsageError("choose one of --code, --visible, --hidden, --prototypes, --json");

  Session session;
  Ref<CalcProgram> program = session.Program(a.Positional()[0]);
  if (a.Has("--code")) {
    std::cout << program->Code();
  } else if (a.Has("--json")) {
    PrintJson(*program);
  } else if (a.Has("--visible") || a.Has("--hidden") || a.Has("--prototypes")) {
    const EditorTexts texts = CaptureEditorTexts(*program);
    if (a.Has("--visible")) std::cout << texts.visible;
    if (a.Has("--hidden")) std::cout << texts.hidden;
    if (a.Has("--prototypes")) PrintPrototypes(texts.prototypes);
  } else {
    PrintFields(*program);
  }
  return kExitOk;
}

extern const Command kShowCommand{
    "show", "zuveza show NAME [--code | --visible | --hidden | --prototypes | --json]",
    "Show a program's fields, variables, code or generated code.",
    "Without an option: the name, description, syntax flag and a tab-separated table of the\n"
    "variables (name, type, unit, default, parameter, description).\n"
    "  --code        the code as stored, byte for byte\n"
    "  --visible     the generated visible code an editor window receives (CR LF line breaks)\n"
    "  --hidden      the generated hidden code an editor window receives\n"
    "  --prototypes  the prototype table, one row a line: prototype, a tab, key, CR LF\n"
    "  --json        fields, code and variables as one JSON object\n",
    RunShow};

}  // namespace zuv::cli
