#include "engine/procedure_table.h"

#include <utility>

#include "zuveza/error.h"
#include "zuveza/keyed_collection.h"

namespace zuv {

ProcedureTable::ProcedureTable(Ref<BasicEngine> engine) : engine_(std::move(engine)) {}

void ProcedureTable::Add(std::string_view key, std::string prototype) {
  if (Contains(key)) return;
  rows_.push_back(Row{FoldKey(key), std::move(prototype), nullptr});
}

bool ProcedureTable::Contains(std::string_view key) const {
  return Find(key) != nullptr;
}

BasicProcedure& ProcedureTable::At(std::string_view key) {
  const Row* found = Find(key);
  if (!found) RaiseRuntime(errInvalidCall);
  Row& row = rows_[static_cast<size_t>(found - rows_.data())];
  if (!row.handle) row.handle = engine_->MakeProcedureHandle(row.prototype);
  return *row.handle;
}

const ProcedureTable::Row* ProcedureTable::Find(std::string_view key) const {
  const std::string folded = FoldKey(key);
  for (const Row& row : rows_) {
    if (row.folded_key == folded) return &row;
  }
  return nullptr;
}

}  // namespace zuv
