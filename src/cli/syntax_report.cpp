#include "cli/syntax_report.h"

#include <cctype>
#include <iostream>
#include <string_view>

#include "cli/code_place.h"
#include "cli/command.h"
#include "cli/host.h"
#include "engine/basic_binding.h"
#include "engine/hidden_code.h"
#include "engine/macro_error.h"
#include "zuvbasic/engine.h"
#include "zuveza/calc_extension.h"
#include "zuveza/calc_program.h"
#include "zuveza/program_variable.h"
#include "zuveza/program_variables.h"

namespace zuv::cli {

namespace {

std::string LineOf(const std::string& text, int line) {
  size_t start = 0;
  for (int i = 1; i < line && start != std::string::npos; ++i) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "";
  std::string found = text.substr(start, text.find('\n', start) - start);
  if (!found.empty() && found.back() == '\r') found.pop_back();
  return found;
}

bool visible_lines = false;

struct Generated {
  std::string name;
  std::string code;
  std::vector<GeneratedVariable> variables;
  GeneratedCode texts;
};

Generated GeneratedCodeOf(CalcProgram& program) {
  Generated out{program.Name(), program.Code(), {}, {}};
  for (const Ref<ProgramVariable>& v : VariablesOf(program)) {
    out.variables.push_back({v->Name(), static_cast<int32_t>(v->VariableType())});
  }
  out.texts = GenerateCode(out.code, out.variables);
  return out;
}

// "line 2 of the code of Pump, column 3: TEXT OF THAT LINE", or with visible lines asked for
// "visible code line 10, column 3: ...".
std::string Place(const Generated& g, bool hidden, int line, int column) {
  const std::string where =
      visible_lines
          ? std::string(hidden ? "hidden" : "visible") + " code line " + std::to_string(line)
          : AuthorPlace(g.name, g.code, g.variables, g.texts, hidden, line);
  return where + ", column " + std::to_string(column) + ": " +
         LineOf(hidden ? g.texts.hidden : g.texts.visible, line);
}

// The first line of `code` that opens a Function or Sub, or 0.
int ProcedureLine(const std::string& code) {
  int line = 1;
  for (size_t start = 0; start < code.size(); ++line) {
    size_t end = code.find_first_of("\r\n", start);
    if (end == std::string::npos) end = code.size();
    std::string text = code.substr(start, end - start);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* scope : {"public ", "private "}) {
      if (text.starts_with(scope)) text.erase(0, std::string_view(scope).size());
    }
    if (text.starts_with("function ") || text.starts_with("sub ")) return line;
    start = end + (code.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return 0;
}

// Code without the markers is all the body of Main, where a procedure cannot stand.
std::string SubsHint(const std::string& code) {
  if (code.find(kMainBeginMarker) != std::string::npos) return "";
  const int line = ProcedureLine(code);
  if (line == 0) return "";
  return "hint: code without the markers is all the body of Main, so the procedure on line " +
         std::to_string(line) +
         " cannot stand there; put Functions and Subs between the subs markers (zuveza new "
         "--help shows the layout)";
}

}  // namespace

void PlaceInVisibleCode(bool visible) {
  visible_lines = visible;
}

std::vector<std::string> SyntaxProblems(CalcProgram& program) {
  Ref<ProgramVariables> variables = program.ProgramVariables();
  if (variables->CountInputs() == 0 || variables->CountOutputs() == 0) {
    return {"a program needs at least one input and one output variable"};
  }
  // The same texts the program's engine compiles, compiled again to read the engine's reasons.
  const Generated generated = GeneratedCodeOf(program);
  const GeneratedCode& code = generated.texts;
  basic::Engine engine;
  Ref<CalcExtension> extension = MakeRef<CalcExtension>();
  (void)engine.RegisterExtensionObject("+", extension->DispatchView());
  engine.SetCode(code.visible);
  engine.SetHiddenCode(code.hidden);
  std::vector<std::string> problems;
  for (const basic::Diagnostic& d : engine.Diagnostics()) {
    const std::string place = Place(generated, d.part == basic::CodePart::Hidden, d.line, d.column);
    const size_t text = place.find(": ");
    problems.push_back(place.substr(0, text) + ": " + d.message + place.substr(text));
  }
  if (problems.empty()) problems.push_back("the code does not compile");
  if (std::string hint = SubsHint(generated.code); !hint.empty()) problems.push_back(hint);
  return problems;
}

void PrintSyntaxProblems(CalcProgram& program) {
  std::cout.flush();
  for (const std::string& problem : SyntaxProblems(program)) {
    std::cerr << program.Name() << ": " << problem << '\n';
  }
}

void PrintRunFailurePlace(CalcProgram& program) {
  const MacroErrorPlace where = program.RunFailurePlace();
  if (where.line == 0) return;
  std::cerr << program.Name() << ": the run failed at "
            << Place(GeneratedCodeOf(program), where.hidden, where.line, where.column) << '\n';
}

int ReportChecked(const std::string& what, CalcProgram& program) {
  const bool syntax_ok = program.SyntaxOK();
  std::cout << what << (syntax_ok ? " (syntax OK)" : " (syntax check failed)") << '\n';
  if (syntax_ok) return kExitOk;
  PrintSyntaxProblems(program);
  return kExitFailed;
}

}  // namespace zuv::cli
