/*
 * Holds a program's variables in a collection keyed by name and also reachable by position from 1.
 * Initialize empties it and, when given a file, refills it from the variable records found there.
 * Item and Remove turn their index into a position through PositionFor, which also tells them
 * whether a failure came from an unknown name. Initialize, Add, Remove and Clear raise
 * lngGeneration once they have altered the collection, so a new member that alters it must do the
 * same.
 */
#include "zuveza/program_variables.h"

#include <cmath>
#include <limits>

#include "engine/hidden_code.h"
#include "frame/trap.h"
#include "store/file_io.h"
#include "store/program_file.h"
#include "zuveza/calc_program.h"

namespace zuv {

namespace {

constexpr char kDelimiter[] = "~";

// The position an index selects. A name that no variable has raises 5 and sets `missing_name`,
// which the members report as errProgramVariableDoesNotExist.
int32_t PositionFor(const KeyedCollection<ProgramVariable>& variables, const Variant& index,
                    bool& missing_name) {
  switch (index.Kind()) {
    case VarKind::Integer:
    case VarKind::Long:
      // Passed on without a range check, which is left to the collection call that uses the
      // position.
      return index.AsLong();
    case VarKind::Double: {
      // A whole Double selects by position, as a Basic collection takes it.
      const double number = index.AsDouble();
      // 2.0 selects the second variable, while 2.5 is a type mismatch. NaN is unequal to itself
      // and ends here as well.
      if (std::trunc(number) != number) RaiseRuntime(errTypeMismatch);
      // Tested before the cast, because converting a double that does not fit an int32_t is
      // undefined in C++. 3000000000.0 raises errSubscriptOutOfRange.
      if (!(number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max())) {
        RaiseRuntime(errSubscriptOutOfRange);
      }
      return static_cast<int32_t>(number);
    }
    case VarKind::String: {
      const int32_t position = variables.PositionOf(index.AsString());
      // Positions start at 1, so 0 means that no variable has this name. The flag must be set
      // before the raise, which leaves the function.
      if (position == 0) {
        missing_name = true;
        RaiseRuntime(errInvalidCall);
      }
      return position;
    }
    default:
      RaiseRuntime(errTypeMismatch);
  }
}

// Reads one variable record (file order: name, description, default, parameter, unit, type).
Ref<ProgramVariable> ReadVariableRecord(InputFile& file) {
  std::string name, description, default_text, parameter, unit, type_text;
  // Each read takes the next field, so this list must keep the order in which AppendVariableRecord
  // writes.
  for (std::string* field : {&name, &description, &default_text, &parameter, &unit, &type_text}) {
    FileIO::ReadString(file, kDelimiter, *field);
  }
  // The number is not compared with the named types; one that is neither input nor output is kept
  // and left out of both counts.
  const auto type = static_cast<VariableTypes>(TextToInteger(type_text));
  auto variable = MakeRef<ProgramVariable>();
  // Initialize takes the default before the description, the reverse of the file order.
  variable->Initialize(name, default_text, description, parameter, unit, type);
  return variable;
}

}  // namespace

void ProgramVariables::Initialize(CalcProgram* Parent, InputFile* file) {
  Trapped("ProgramVariables:Initialize Method", Convention::CatchAll, [&] {
    ptrParent = Parent;
    // Emptied before the file is read, so a failed load leaves no variables rather than the
    // earlier ones. A null file also ends with an empty collection.
    colVariables.Clear();
    ++lngGeneration;
    if (file == nullptr) return;
    std::string count_text;
    FileIO::ReadString(*file, kDelimiter, count_text);
    const int32_t count = TextToWholeNumber(count_text);
    KeyedCollection<ProgramVariable> loaded;  // swapped in only when every record has loaded
    for (int32_t i = 1; i <= count; ++i) {
      Ref<ProgramVariable> variable = ReadVariableRecord(*file);
      loaded.Add(variable->Name(), variable);  // a name twice raises: the keys are unique
    }
    colVariables = std::move(loaded);
    // Raised again because the contents have changed a second time since the clearing.
    ++lngGeneration;
  });
}

// Counted afresh on each call, because SetVariableType changes a variable without telling this
// collection.
int32_t ProgramVariables::CountOfType(VariableTypes type) {
  int32_t matches = 0;
  for (int32_t i = 1; i <= colVariables.Count(); ++i) {
    if (colVariables.At(i)->VariableType() == type) ++matches;
  }
  return matches;
}

int32_t ProgramVariables::CountInputs() {
  return Trapped("ProgramVariables:CountInputs Property Get", Convention::CatchAll,
                 [&] { return CountOfType(VariableTypes::forinput); });
}

int32_t ProgramVariables::CountOutputs() {
  return Trapped("ProgramVariables:CountOutputs Property Get", Convention::CatchAll,
                 [&] { return CountOfType(VariableTypes::ForOutput); });
}

int32_t ProgramVariables::Count() {
  return Trapped("ProgramVariables:Count Property Get", Convention::CatchAll,
                 [&] { return colVariables.Count(); });
}

Ref<ProgramVariable> ProgramVariables::Add(const std::string& Name, const std::string& Description,
                                           const std::string& Default, const std::string& Parameter,
                                           const std::string& UnitOfMeasure,
                                           VariableTypes VariableType) {
  static constexpr char kSource[] = "ProgramVariables:Add Method";
  return Trapped(kSource, Convention::CatchAll, [&] {
    // Tested ahead of the insertion, so that a duplicate is reported as errProgramVariableExists.
    if (colVariables.Contains(Name)) ReportOwn(errProgramVariableExists, kSource);
    std::vector<std::string> others;
    for (int32_t i = 1; i <= colVariables.Count(); ++i)
      others.push_back(colVariables.At(i)->Name());
    // An empty text means no clash with the names already present; otherwise the text becomes the
    // message of the error.
    const std::string clash = GeneratedNameClash(Name, others);
    if (!clash.empty()) Raise(errInvalidCall, "", clash);
    auto variable = MakeRef<ProgramVariable>();
    variable->Initialize(Name, Default, Description, Parameter, UnitOfMeasure, VariableType);
    colVariables.Add(Name, variable);
    // Reached only when the insertion has succeeded, so a refused Add leaves the generation as it
    // was.
    ++lngGeneration;
    return variable;
  });
}

void ProgramVariables::Remove(const Variant& index) {
  // Declared outside the trapped body because the error rule reads it after the body has failed.
  // Only a text index can set it, so a failing position is reported as errUnknown.
  bool missing_name = false;
  Trapped(
      "ProgramVariables:Remove Method",
      [&](int32_t) { return missing_name ? errProgramVariableDoesNotExist : errUnknown; },
      [&] {
        colVariables.RemoveAt(PositionFor(colVariables, index, missing_name));
        ++lngGeneration;
      });
}

Ref<ProgramVariable> ProgramVariables::Item(const Variant& index) {
  bool missing_name = false;
  return Trapped(
      "ProgramVariables:Item Property Get",
      [&](int32_t) { return missing_name ? errProgramVariableDoesNotExist : errUnknown; },
      [&] { return colVariables.At(PositionFor(colVariables, index, missing_name)); });
}

Ref<CalcProgram> ProgramVariables::Parent() {
  return Trapped("ProgramVariables:Parent Property Get", Convention::CatchAll,
                 [&] { return Ref<CalcProgram>(ptrParent); });
}

void ProgramVariables::Clear() {
  Trapped("ProgramVariables:Clear Method", Convention::CatchAll, [&] {
    colVariables.Clear();
    ++lngGeneration;
  });
}

}  // namespace zuv
