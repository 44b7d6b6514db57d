#pragma once

#include <cstdint>
#include <string>

#include "zuveza/keyed_collection.h"
#include "zuveza/program_variable.h"
#include "zuveza/ref.h"
#include "zuveza/variable_types.h"
#include "zuveza/variant.h"

namespace zuv {

class CalcProgram;
class InputFile;

// The ordered variables of one program, keyed by name without regard to letter case.
class ProgramVariables final : public RefCounted {
 public:
  ProgramVariables() = default;

  // Component-internal. `file` null stands for file number 0 (a new program): no variables.
  // Otherwise reads the count field and the variable records at the file's position and leaves
  // the file positioned after the last record. Fails as a whole: the collection stays empty.
  void Initialize(CalcProgram* Parent, InputFile* file);

  // Component-internal: the owning program calls this when it ends, so that Parent gives
  // Nothing instead of a dangling program.
  void ParentEnded() { ptrParent = nullptr; }

  // Component-internal: grows whenever a variable is added or removed (also by Clear and
  // Initialize), so that a run may keep its lists of inputs and outputs between runs.
  uint64_t Generation() const { return lngGeneration; }
  // Component-internal: the variable at `position` (1 to Count), for walks inside the component.
  ProgramVariable& At(int32_t position) const { return *colVariables.At(position); }
  int32_t Size() const { return colVariables.Count(); }

  // Automation interface, in its order.
  int32_t CountInputs();
  int32_t CountOutputs();
  int32_t Count();
  Ref<ProgramVariable> Add(const std::string& Name, const std::string& Description,
                           const std::string& Default, const std::string& Parameter,
                           const std::string& UnitOfMeasure, VariableTypes VariableType);
  // index: a whole number (also a Double without fraction) is a position from 1; a String is a
  // name, even when it holds digits.
  void Remove(const Variant& index);
  Ref<ProgramVariable> Item(const Variant& index);  // default member
  Ref<CalcProgram> Parent();                        // Nothing once the program has ended
  void Clear();

 private:
  ~ProgramVariables() override = default;

  int32_t CountOfType(VariableTypes type);

  KeyedCollection<ProgramVariable> colVariables;
  CalcProgram* ptrParent = nullptr;  // the owning program; no count
  uint64_t lngGeneration = 0;
};

}  // namespace zuv
