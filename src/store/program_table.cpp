#include "zuveza/program_table.h"

#include "zuveza/error.h"

namespace zuv {

bool ProgramTable::IsEmptyShape() const {
  return row_count_ == 0;
}

size_t ProgramTable::ColumnCount() const {
  return static_cast<size_t>(column_upper_ - column_lower_ + 1);
}

void ProgramTable::Redimension(int32_t row_lower, int32_t row_upper, int32_t column_lower,
                               int32_t column_upper) {
  if (row_upper < row_lower - 1 || column_upper < column_lower - 1) {
    RaiseRuntime(errSubscriptOutOfRange);
  }
  row_lower_ = row_lower;
  row_upper_ = row_upper;
  column_lower_ = column_lower;
  column_upper_ = column_upper;
  const bool empty_shape =
      row_lower == 0 && row_upper == 0 && column_lower == 0 && column_upper == 0;
  cells_.clear();
  index_ = TextIndex();
  row_count_ = empty_shape ? 0 : static_cast<size_t>(row_upper - row_lower + 1);
  cells_.resize(row_count_ * ColumnCount());
}

int32_t ProgramTable::LowerBound(int dimension) const {
  if (dimension == 1) return row_lower_;
  if (dimension == 2) return column_lower_;
  RaiseRuntime(errSubscriptOutOfRange);
}

int32_t ProgramTable::UpperBound(int dimension) const {
  if (dimension == 1) return row_upper_;
  if (dimension == 2) return column_upper_;
  RaiseRuntime(errSubscriptOutOfRange);
}

ProgramTable::Cell& ProgramTable::At(int32_t row, int32_t column) {
  if (IsEmptyShape() || row < row_lower_ || row > row_upper_ || column < column_lower_ ||
      column > column_upper_) {
    RaiseRuntime(errSubscriptOutOfRange);
  }
  return cells_[static_cast<size_t>(row - row_lower_) * ColumnCount() +
                static_cast<size_t>(column - column_lower_)];
}

const ProgramTable::Cell& ProgramTable::At(int32_t row, int32_t column) const {
  return const_cast<ProgramTable*>(this)->At(row, column);
}

const Variant& ProgramTable::GetValue(int32_t row, int32_t column) const {
  return At(row, column).value;
}

void ProgramTable::SetValue(int32_t row, int32_t column, Variant value) {
  Cell& cell = At(row, column);
  NoteWrite(row, column, cell.value, value);
  cell.value = std::move(value);
}

RefCounted* ProgramTable::GetPointer(int32_t row, int32_t column) const {
  return At(row, column).pointer;
}

void ProgramTable::SetPointer(int32_t row, int32_t column, RefCounted* pointer) {
  At(row, column).pointer = pointer;
}

void ProgramTable::InsertRow(int dimension, int32_t row) {
  if (dimension != 1 || IsEmptyShape() || row < row_lower_ || row > row_upper_ + 1) {
    RaiseRuntime(errSubscriptOutOfRange);
  }
  // An appended row is empty and moves no other row: the index stays right.
  if (row <= row_upper_) index_.valid = false;
  cells_.insert(cells_.begin() +
                    static_cast<ptrdiff_t>(static_cast<size_t>(row - row_lower_) * ColumnCount()),
                ColumnCount(), Cell());
  ++row_count_;
  ++row_upper_;
}

void ProgramTable::DeleteRow(int dimension, int32_t row) {
  if (dimension != 1 || IsEmptyShape() || row < row_lower_ || row > row_upper_) {
    RaiseRuntime(errSubscriptOutOfRange);
  }
  const auto first = cells_.begin() +
                     static_cast<ptrdiff_t>(static_cast<size_t>(row - row_lower_) * ColumnCount());
  cells_.erase(first, first + static_cast<ptrdiff_t>(ColumnCount()));
  index_.valid = false;  // the later rows have moved up
  --row_count_;
  --row_upper_;
  if (row_count_ == 0) Redimension(0, 0, 0, 0);
}

void ProgramTable::BuildIndex(int32_t column) const {
  index_ = TextIndex();
  index_.column = column;
  index_.valid = true;
  index_.first_row.reserve(row_count_);
  for (int32_t row = row_lower_; row <= row_upper_; ++row) {
    const Variant& value = At(row, column).value;
    if (value.Kind() != VarKind::String) continue;
    if (!index_.first_row.emplace(value.AsString(), row).second) index_.repeats = true;
  }
}

void ProgramTable::NoteWrite(int32_t row, int32_t column, const Variant& old_value,
                             const Variant& new_value) {
  if (!index_.valid || index_.column != column) return;
  if (old_value.Kind() == VarKind::String) {
    auto found = index_.first_row.find(old_value.AsString());
    if (found != index_.first_row.end() && found->second == row) {
      index_.valid = false;  // a later row may hold the same text: built again when needed
      return;
    }
  }
  if (new_value.Kind() != VarKind::String) return;
  auto [found, fresh] = index_.first_row.emplace(new_value.AsString(), row);
  if (fresh) return;
  index_.repeats = true;
  if (row < found->second) found->second = row;
}

std::optional<int32_t> ProgramTable::WalkForText(int32_t column, std::string_view text,
                                                 int32_t from) const {
  for (int32_t row = from; row <= row_upper_; ++row) {
    const Variant& value = At(row, column).value;
    if (value.Kind() == VarKind::String && value.AsString() == text) return row;
  }
  return std::nullopt;
}

std::optional<int32_t> ProgramTable::FindText(int32_t column, std::string_view text,
                                              std::optional<int32_t> after) const {
  if (IsEmptyShape()) return std::nullopt;
  if (column < column_lower_ || column > column_upper_) RaiseRuntime(errSubscriptOutOfRange);
  const int32_t from = after ? *after + 1 : row_lower_;
  if (!index_.valid || index_.column != column) BuildIndex(column);
  if (index_.repeats) return WalkForText(column, text, from);
  auto found = index_.first_row.find(std::string(text));
  if (found == index_.first_row.end() || found->second < from) return std::nullopt;
  return found->second;
}

}  // namespace zuv
