#include "model/calc_program_link.h"

#include <algorithm>

#include "zuveza/calc_extension.h"
#include "zuveza/calc_program.h"
#include "zuveza/program_variable.h"
#include "zuveza/program_variables.h"

namespace zuv {

void CalcProgramLink::HoldProgram() {
  program_.AddRef();
}

// May end the program, and this link with it: nothing may follow the release.
void CalcProgramLink::ReleaseProgram() {
  program_.Release();
}

std::string CalcProgramLink::Name() {
  return program_.Name();
}
void CalcProgramLink::SetName(const std::string& name) {
  program_.SetName(name);
}
bool CalcProgramLink::NewProgram() {
  return program_.NewProgram();
}
std::string CalcProgramLink::Description() {
  return program_.Description();
}
void CalcProgramLink::SetDescription(const std::string& description) {
  program_.SetDescription(description);
}
std::string CalcProgramLink::Code() {
  return program_.Code();
}
void CalcProgramLink::SetCode(const std::string& code) {
  program_.SetCode(code);
}
void CalcProgramLink::SetSyntaxOK(bool syntax_ok) {
  program_.SetSyntaxOK(syntax_ok);
}
void CalcProgramLink::Save() {
  program_.Save();
}
Ref<CalcExtension> CalcProgramLink::Ext() {
  return program_.Ext();
}

std::vector<GeneratedVariable> CalcProgramLink::VariablesForCode() {
  const Ref<ProgramVariables> variables = program_.ProgramVariables();
  const int32_t count = variables->Count();
  std::vector<GeneratedVariable> out;
  out.reserve(static_cast<size_t>(std::max(0, count)));
  for (int32_t i = 1; i <= count; ++i) {
    const Ref<ProgramVariable> variable = variables->Item(Variant(i));
    out.push_back({variable->Name(), static_cast<int32_t>(variable->VariableType())});
  }
  return out;
}

std::vector<VariableFields> CalcProgramLink::Variables() {
  const Ref<ProgramVariables> variables = program_.ProgramVariables();
  const int32_t count = variables->Count();
  std::vector<VariableFields> out;
  out.reserve(static_cast<size_t>(std::max(0, count)));
  for (int32_t i = 1; i <= count; ++i) {
    const Ref<ProgramVariable> variable = variables->Item(Variant(i));
    out.push_back({variable->Name(), variable->Description(), variable->Default(),
                   variable->Parameter(), variable->UnitOfMeasure(), variable->VariableType()});
  }
  return out;
}

void CalcProgramLink::ClearVariables() {
  program_.ProgramVariables()->Clear();
}

void CalcProgramLink::AddVariable(const VariableFields& fields) {
  program_.ProgramVariables()->Add(fields.name, fields.description, fields.default_value,
                                   fields.parameter, fields.unit, fields.type);
}

}  // namespace zuv
