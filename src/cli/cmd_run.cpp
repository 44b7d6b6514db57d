#include <algorithm>
#include <iostream>

#include "cli/command.h"
#include "cli/host.h"
#include "cli/run_limit_options.h"
#include "cli/syntax_report.h"
#include "cli/value_text.h"
#include "zuveza/calc_program.h"
#include "zuveza/program_variable.h"

namespace zuv::cli {

namespace {

struct Assignment {
  Ref<ProgramVariable> variable;
  double value;
};

// Every --in is checked before any value is set: bad input changes nothing.
std::vector<Assignment> ReadAssignments(CalcProgram& program,
                                        const std::vector<std::string>& specs) {
  std::vector<Assignment> assignments;
  for (const std::string& assignment : specs) {
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw UsageError("--in " + assignment + " is not VAR=VALUE");
    }
    const std::string name = assignment.substr(0, equals);
    const std::string text = assignment.substr(equals + 1);
    Ref<ProgramVariable> variable = FindVariable(program, name);
    if (!variable) throw HostFailure(program.Name() + " has no variable " + name);
    for (const Assignment& earlier : assignments) {
      if (earlier.variable == variable) {
        throw UsageError("--in gives " + variable->Name() + " twice");
      }
    }
    if (variable->VariableType() != VariableTypes::forinput) {
      throw HostFailure(variable->Name() + " is not an input variable of " + program.Name() +
                        " (its type is " + TypeWord(variable->VariableType()) + ")");
    }
    std::optional<double> value = ParseValue(text);
    if (!value) throw HostFailure("\"" + text + "\" is not a number (--in " + assignment + ")");
    assignments.push_back({variable, *value});
  }
  return assignments;
}

// An input without --in takes its default when that is a number, as a host fills a form; else
// 0, which the author is told of, since a Default like "2 m" looks like a value.
void SetInputs(CalcProgram& program, const std::vector<Assignment>& assignments) {
  for (const Ref<ProgramVariable>& v : VariablesOf(program)) {
    if (v->VariableType() != VariableTypes::forinput) continue;
    const bool given = std::any_of(assignments.begin(), assignments.end(),
                                   [&](const Assignment& a) { return a.variable == v; });
    if (std::optional<double> fallback = ParseValue(v->Default())) {
      v->SetValue(*fallback);
    } else if (!given && !v->Default().empty()) {
      std::cerr << "zuveza run: note: the default \"" << v->Default() << "\" of " << v->Name()
                << " is no number, so " << v->Name() << " is 0\n";
    }
  }
  for (const Assignment& a : assignments) a.variable->SetValue(a.value);
}

void PrintOutputs(CalcProgram& program, bool json) {
  bool first = true;
  if (json)
    std::cout << "{\n  \"program\": " << JsonString(program.Name()) << ",\n  \"outputs\": [";
  for (const Ref<ProgramVariable>& v : VariablesOf(program)) {
    if (v->VariableType() != VariableTypes::ForOutput) continue;
    if (json) {
      std::cout << (first ? "" : ",") << "\n    {\"name\": " << JsonString(v->Name())
                << ", \"value\": " << JsonNumber(v->Value())
                << ", \"unit\": " << JsonString(v->UnitOfMeasure()) << "}";
    } else {
      std::cout << v->Name() << " = " << ValueText(v->Value())
                << (v->UnitOfMeasure().empty() ? "" : " " + v->UnitOfMeasure()) << '\n';
    }
    first = false;
  }
  if (json) std::cout << (first ? "" : "\n  ") << "]\n}\n";
}

}  // namespace

int RunRun(std::span<const std::string> args) {
  static constexpr OptionSpec kOptions[] = {{"--in", true},       {"--json", false},
                                            {"--visible", false}, kRunLimitOptions[0],
                                            kRunLimitOptions[1],  kRunLimitOptions[2]};
  Arguments a(args, kOptions);
  a.ExpectPositional(1, "program name");
  PlaceInVisibleCode(a.Has("--visible"));
  ApplyRunLimitOptions(a);
  Session session(a.Positional()[0]);
  Ref<CalcProgram> program = session.Program(a.Positional()[0]);
  SetInputs(*program, ReadAssignments(*program, a.Values("--in")));
  program->CheckSyntax();
  // The run refuses an unchecked program; the reasons are the host's to tell.
  if (!program->SyntaxOK()) PrintSyntaxProblems(*program);
  int32_t result = 0;
  {
    InterruptStopsTheRun interrupt;
    result = program->Run();
  }
  if (result != 0) {  // the run's messages are on stderr
    PrintRunFailurePlace(*program);
    if (a.Has("--json")) {
      std::cout << "{\n  \"program\": " << JsonString(program->Name())
                << ",\n  \"failed\": true,\n  \"syntaxOK\": "
                << (program->SyntaxOK() ? "true" : "false") << "\n}\n";
    }
    return kExitFailed;
  }
  PrintOutputs(*program, a.Has("--json"));
  return kExitOk;
}

extern const Command kRunCommand{
    "run",
    "zuveza run NAME [--in VAR=VALUE]... [--json] [--visible] [--timeout SECONDS] "
    "[--max-steps N] [--max-memory MB]",
    "Run a program on input values and print its outputs.",
    "Sets the input variables (an input without --in takes its default when that is a number,\n"
    "else 0), checks the syntax, runs the program and prints each output variable as\n"
    "\"NAME = VALUE UNIT\", values with up to 15 significant digits. VALUE is read as Basic\n"
    "reads a number (1.5, -2E-3, &H10); a comma is refused: write decimals with a point.\n"
    "--json prints {\"program\", \"outputs\": [{\"name\", \"value\", \"unit\"}]}, or\n"
    "{\"program\", \"failed\": true, \"syntaxOK\"} for a failed run. A program that\n"
    "fails its syntax check or its run exits with 1, and the reasons or the failing line go to\n"
    "stderr, placed in the program's own code (\"line 3 of the code of NAME\"); --visible names\n"
    "the line of the generated code instead (zuveza show NAME --visible). The macro's Debug.Print "
    "lines go to stderr too, so stdout holds only the outputs.\n"
    "--timeout, --max-steps (loop turns and calls) and --max-memory (growth of the process)\n"
    "limit the run; they default to section LIMITS of the settings file (no time or step\n"
    "limit, 2048 MB), 0 means none. A run over a limit, or stopped by Ctrl-C, fails with a\n"
    "message that On Error cannot catch.\n",
    RunRun};

}  // namespace zuv::cli
