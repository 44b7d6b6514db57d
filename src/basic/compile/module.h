#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vm/machine.h"

namespace zuv::basic {

struct RecordDef {
  std::string name;
  std::vector<std::string> fields;  // lower case
  std::vector<VarType> types;
  // Per field: the bounds of a fixed-size array, empty for any other field.
  std::vector<std::vector<ValueArray::Bound>> bounds;
  int64_t bytes = 0;  // what one record holds, its fixed arrays and nested records included
};

// A module-level array declared with bounds, or a record, set up when the module starts.
struct GlobalInit {
  int32_t slot = -1;
  VarType type;
  std::vector<ValueArray::Bound> bounds;
};

// The executable form of one module: procedures with flat code and resolved slots.
struct Module {
  std::vector<std::unique_ptr<Proc>> procs;
  std::vector<VarType> global_types;
  std::vector<GlobalInit> global_inits;
  std::vector<RecordDef> records;
  std::vector<std::shared_ptr<Dispatch>> objects;  // extension objects by index
  bool text_compare = false;

  const Proc* FindProc(std::string_view lower_name) const;
};

// Fills the machine's globals with the module's initial values.
void ResetGlobals(Machine& m, const Module& mod);
// What one element of type `t` holds: a record with all its fields.
int64_t ElementBytes(const Module& mod, const VarType& t);
// What a new array of these bounds holds, failing as the new array would: 9 for a negative
// extent, 7 beyond what the engine lets one array (or one record) hold.
int64_t CheckArrayBounds(const std::vector<ValueArray::Bound>& bounds, int64_t element_bytes);
// A new array for a declared element type and bounds; records become arrays of their fields.
Value MakeArray(const Module& mod, VarType elem, const std::vector<ValueArray::Bound>& bounds);
Value MakeRecord(const Module& mod, int32_t record);
// What a variable of type `t` holds before anything is stored in it: records field by field.
Value StartValue(const Module& mod, const VarType& t);

}  // namespace zuv::basic
