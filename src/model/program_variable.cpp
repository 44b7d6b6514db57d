/*
 * Holds a variable's five texts back to back in one string, in the order name, description,
 * default, parameter, unit of measure. lngTextEnds records where each of the first four stops, and
 * the unit runs to the end of the string. TextOf cuts one text out, while SetText replaces one and
 * shifts the ends behind it, so both depend on the Text values following that order. The property
 * members reach the texts through these two, and the type is a field of its own.
 */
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
    // The parameters put Default before Description, but the storage puts the description first.
    // This line and the texts array must keep the same order.
    strTexts = Name + Description + Default + Parameter + UnitOfMeasure;
    const std::string* texts[] = {&Name, &Description, &Default, &Parameter};
    uint32_t end = 0;
    // The ends add up: name "ab", description "xyz", an empty default and parameter "p" give 2, 5,
    // 5 and 6.
    for (size_t i = 0; i < kUnitOfMeasure; ++i) {
      end += static_cast<uint32_t>(texts[i]->size());
      lngTextEnds[i] = end;
    }
    lngVariableType = VariableType;
  });
}

std::string ProgramVariable::TextOf(Text text) const {
  // The name has no end before it, so it starts at 0. With ends 2, 5, 5 and 6, the description
  // spans 2 to 5 and the default is empty.
  const size_t start = text == kName ? 0 : lngTextEnds[text - 1];
  const size_t end = text == kUnitOfMeasure ? strTexts.size() : lngTextEnds[text];
  return strTexts.substr(start, end - start);
}

void ProgramVariable::SetText(Text text, std::string_view value) {
  const size_t start = text == kName ? 0 : lngTextEnds[text - 1];
  const size_t end = text == kUnitOfMeasure ? strTexts.size() : lngTextEnds[text];
  strTexts.replace(start, end - start, value);
  // A shorter value makes this wrap around in 32 bits, and the addition wraps it back: 2
  // characters in place of 5 give 4294967293, which moves an end of 9 to 6.
  const auto grown = static_cast<uint32_t>(value.size()) - static_cast<uint32_t>(end - start);
  // Starts at the text itself, whose own end moves too. For the unit of measure the loop does not
  // run, as no end is stored for it.
  for (size_t i = text; i < kUnitOfMeasure; ++i) lngTextEnds[i] += grown;
}

std::string ProgramVariable::Name() {
  return Member("ProgramVariable:Name Property Get", [&] { return TextOf(kName); });
}

std::string ProgramVariable::Default() {
  return Member("ProgramVariable:Default Property Get", [&] { return TextOf(kDefault); });
}

void ProgramVariable::SetDefault(const std::string& value) {
  Member("ProgramVariable:Default Property Let", [&] { SetText(kDefault, value); });
}

std::string ProgramVariable::Description() {
  return Member("ProgramVariable:Description Property Get", [&] { return TextOf(kDescription); });
}

void ProgramVariable::SetDescription(const std::string& value) {
  Member("ProgramVariable:Description Property Let", [&] { SetText(kDescription, value); });
}

std::string ProgramVariable::Parameter() {
  return Member("ProgramVariable:Parameter Property Get", [&] { return TextOf(kParameter); });
}

void ProgramVariable::SetParameter(const std::string& value) {
  Member("ProgramVariable:Parameter Property Let", [&] { SetText(kParameter, value); });
}

std::string ProgramVariable::UnitOfMeasure() {
  return Member("ProgramVariable:UnitOfMeasure Property Get",
                [&] { return TextOf(kUnitOfMeasure); });
}

void ProgramVariable::SetUnitOfMeasure(const std::string& value) {
  Member("ProgramVariable:UnitOfMeasure Property Let", [&] { SetText(kUnitOfMeasure, value); });
}

VariableTypes ProgramVariable::VariableType() {
  return Member("ProgramVariable:VariableType Property Get", [&] { return lngVariableType; });
}

void ProgramVariable::SetVariableType(VariableTypes value) {
  Member("ProgramVariable:VariableType Property Let", [&] {
    lngVariableType = value;
    // Counts assignments rather than differences: setting the same type again raises it too.
    ++lngTypeChanges;
  });
}

}  // namespace zuv
