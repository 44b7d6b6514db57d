#include "zuveza/program_variable.h"

#include "frame/trap.h"

namespace zuv {

namespace {

// Every member reads or writes one field under its catch-all trap.
template <class Body>
auto Member(const char* source, Body&& body) {
  return Trapped(source, Convention::CatchAll, std::forward<Body>(body));
}

}  // namespace

void ProgramVariable::Initialize(const std::string& Name, const std::string& Default,
                                 const std::string& Description, const std::string& Parameter,
                                 const std::string& UnitOfMeasure, VariableTypes VariableType) {
  Member("ProgramVariable:Initialize Method", [&] {
    strName = Name;
    strDefault = Default;
    strDescription = Description;
    strParameter = Parameter;
    strUnitOfMeasure = UnitOfMeasure;
    lngVariableType = VariableType;
  });
}

std::string ProgramVariable::Name() {
  return Member("ProgramVariable:Name Property Get", [&] { return strName; });
}

std::string ProgramVariable::Default() {
  return Member("ProgramVariable:Default Property Get", [&] { return strDefault; });
}

void ProgramVariable::SetDefault(const std::string& value) {
  Member("ProgramVariable:Default Property Let", [&] { strDefault = value; });
}

std::string ProgramVariable::Description() {
  return Member("ProgramVariable:Description Property Get", [&] { return strDescription; });
}

void ProgramVariable::SetDescription(const std::string& value) {
  Member("ProgramVariable:Description Property Let", [&] { strDescription = value; });
}

std::string ProgramVariable::Parameter() {
  return Member("ProgramVariable:Parameter Property Get", [&] { return strParameter; });
}

void ProgramVariable::SetParameter(const std::string& value) {
  Member("ProgramVariable:Parameter Property Let", [&] { strParameter = value; });
}

std::string ProgramVariable::UnitOfMeasure() {
  return Member("ProgramVariable:UnitOfMeasure Property Get", [&] { return strUnitOfMeasure; });
}

void ProgramVariable::SetUnitOfMeasure(const std::string& value) {
  Member("ProgramVariable:UnitOfMeasure Property Let", [&] { strUnitOfMeasure = value; });
}

VariableTypes ProgramVariable::VariableType() {
  return Member("ProgramVariable:VariableType Property Get", [&] { return lngVariableType; });
}

void ProgramVariable::SetVariableType(VariableTypes value) {
  Member("ProgramVariable:VariableType Property Let", [&] {
    lngVariableType = value;
    ++lngTypeChanges;
  });
}

}  // namespace zuv
