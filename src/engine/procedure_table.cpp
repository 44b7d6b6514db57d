#include "engine/procedure_table.h"

#include <unordered_set>
#include <utility>

#include "zuveza/error.h"
#include "zuveza/keyed_collection.h"

namespace zuv {

ProcedureTable::ProcedureTable(Ref<BasicEngine> engine, const VariantArray& rows)
    : engine_(std::move(engine)) {
  struct Kept {
    std::string folded_key, prototype;
  };
  std::vector<Kept> kept;
  std::unordered_set<std::string> seen;
  size_t bytes = 0;
  for (int32_t r = 1; r <= rows.Bound(1).upper; ++r) {
    std::string folded = FoldKey(rows.At({r, 2}).AsString());
    if (!seen.insert(folded).second) continue;
    kept.push_back(Kept{std::move(folded), rows.At({r, 1}).AsString()});
    bytes += kept.back().folded_key.size() + kept.back().prototype.size();
  }
  // Sized once: the table lives as long as the engine.
  text_.reserve(bytes);
  rows_.reserve(kept.size());
  for (const Kept& k : kept) {
    Row row;
    row.key_at = static_cast<uint32_t>(text_.size());
    row.key_size = static_cast<uint32_t>(k.folded_key.size());
    text_ += k.folded_key;
    row.prototype_at = static_cast<uint32_t>(text_.size());
    row.prototype_size = static_cast<uint32_t>(k.prototype.size());
    text_ += k.prototype;
    rows_.push_back(std::move(row));
  }
}

BasicProcedure& ProcedureTable::At(std::string_view key) {
  Row* row = Find(key);
  if (!row) RaiseRuntime(errInvalidCall);
  if (!row->handle)
    row->handle =
        engine_->MakeProcedureHandle(std::string(Slice(row->prototype_at, row->prototype_size)));
  return *row->handle;
}

ProcedureTable::Row* ProcedureTable::Find(std::string_view key) {
  const std::string folded = FoldKey(key);
  for (Row& row : rows_) {
    if (Slice(row.key_at, row.key_size) == folded) return &row;
  }
  return nullptr;
}

}  // namespace zuv
