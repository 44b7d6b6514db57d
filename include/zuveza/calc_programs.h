#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zuveza/program_table.h"
#include "zuveza/ref.h"
#include "zuveza/variant.h"

namespace zuv {

class RedovoDedediravo;
class CalcProgram;

// All stored programs: one row per program file of the user-program folder (name, and a
// non-owning pointer to the loaded program or null), listed once when the collection is made.
class CalcPrograms final : public RefCounted {
 public:
  CalcPrograms();

  // Automation interface, in its order.
  Ref<RedovoDedediravo> Parent();
  int32_t Count();
  Ref<CalcProgram> Add();
  void Remove(const Variant& index);
  Ref<CalcProgram> Item(const Variant& index);  // default member
  int32_t CheckName(const std::string& Name);   // -1 when a row has exactly this name, else 0

  // Component-internal members.
  void Initialize(const Ref<RedovoDedediravo>& parent);
  // For a host that needs one program only: lists just `name` (one row, or none when the
  // folder's listing would not hold it), so that Item(name) gives what it gives in the full
  // collection without listing a large folder. The root does not keep this collection.
  void InitializeWithName(const Ref<RedovoDedediravo>& parent, const std::string& name);
  int32_t GetElement(const Variant& index);  // a row, or -1
  // With `program`, only a row that points to that program is cleared: a program that ends
  // never clears the row of another program of the same name.
  void DestroyChild(const std::string& name, const CalcProgram* program = nullptr);
  void SaveNotification(CalcProgram& program);

 private:
  ~CalcPrograms() override;

  void ListNames(const std::vector<std::string>& names);

  Ref<RedovoDedediravo> objParent;
  ProgramTable tblPrograms;
  bool blnOneName = false;  // made by InitializeWithName: not the root's collection
};

}  // namespace zuv
