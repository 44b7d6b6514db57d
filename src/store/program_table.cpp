#include "zuveza/program_table.h"

#include "zuveza/error.h"

namespace zuv {

bool ProgramTable::IsEmptyShape() const {
  return rows_.empty();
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
  rows_.clear();
  if (empty_shape) return;
  rows_.assign(static_cast<size_t>(row_upper - row_lower + 1),
               std::vector<Cell>(static_cast<size_t>(column_upper - column_lower + 1)));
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
  return rows_[static_cast<size_t>(row - row_lower_)][static_cast<size_t>(column - column_lower_)];
}

const ProgramTable::Cell& ProgramTable::At(int32_t row, int32_t column) const {
  return const_cast<ProgramTable*>(this)->At(row, column);
}

const Variant& ProgramTable::GetValue(int32_t row, int32_t column) const {
  return At(row, column).value;
}

void ProgramTable::SetValue(int32_t row, int32_t column, Variant value) {
  At(row, column).value = std::move(value);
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
  rows_.insert(rows_.begin() + (row - row_lower_),
               std::vector<Cell>(static_cast<size_t>(column_upper_ - column_lower_ + 1)));
  ++row_upper_;
}

void ProgramTable::DeleteRow(int dimension, int32_t row) {
  if (dimension != 1 || IsEmptyShape() || row < row_lower_ || row > row_upper_) {
    RaiseRuntime(errSubscriptOutOfRange);
  }
  rows_.erase(rows_.begin() + (row - row_lower_));
  --row_upper_;
  if (rows_.empty()) Redimension(0, 0, 0, 0);
}

}  // namespace zuv
