#include "cli/syntax_report.h"

#include <iostream>

#include "cli/command.h"
#include "cli/host.h"
#include "engine/basic_binding.h"
#include "engine/hidden_code.h"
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

GeneratedCode GeneratedCodeOf(CalcProgram& program) {
  std::vector<GeneratedVariable> generated;
  for (const Ref<ProgramVariable>& v : VariablesOf(program)) {
    generated.push_back({v->Name(), static_cast<int32_t>(v->VariableType())});
  }
  return GenerateCode(program.Code(), generated);
}

// "visible code line 8, column 3: TEXT OF THAT LINE"
std::string Place(const GeneratedCode& code, bool hidden, int line, int column) {
  return std::string(hidden ? "hidden" : "visible") + " code line " + std::to_string(line) +
         ", column " + std::to_string(column) + ": " +
         LineOf(hidden ? code.hidden : code.visible, line);
}

}  // namespace

std::vector<std::string> SyntaxProblems(CalcProgram& program) {
  Ref<ProgramVariables> variables = program.ProgramVariables();
  if (variables->CountInputs() == 0 || variables->CountOutputs() == 0) {
    return {"a program needs at least one input and one output variable"};
  }
  // The same texts the program's engine compiles, compiled again to read the engine's reasons.
  const GeneratedCode code = GeneratedCodeOf(program);
  basic::Engine engine;
  Ref<CalcExtension> extension = MakeRef<CalcExtension>();
  (void)engine.RegisterExtensionObject("+", extension->DispatchView());
  engine.SetCode(code.visible);
  engine.SetHiddenCode(code.hidden);
  std::vector<std::string> problems;
  for (const basic::Diagnostic& d : engine.Diagnostics()) {
    const std::string place = Place(code, d.part == basic::CodePart::Hidden, d.line, d.column);
    const size_t text = place.find(": ");
    problems.push_back(place.substr(0, text) + ": " + d.message + place.substr(text));
  }
  if (problems.empty()) problems.push_back("the code does not compile");
  return problems;
}

void PrintSyntaxProblems(CalcProgram& program) {
  std::cout.flush();
  for (const std::string& problem : SyntaxProblems(program)) {
    std::cerr << program.Name() << ": " << problem << '\n';
  }
}

void PrintRunFailurePlace(CalcProgram& program) {
  const MacroErrorPlace where = LastMacroErrorPlace();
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
