#pragma once

#include <cstdint>
#include <vector>

#include "zuveza/variant.h"

namespace zuv {

class RefCounted;

// Two-dimensional table of cells with settable bounds: rows lower..upper, columns lower..upper.
// A cell holds a Variant or a non-owning object pointer (the loaded-program column).
// The empty shape is (0, 0, 0, 0) and has no addressable cell.
class ProgramTable {
 public:
  void Redimension(int32_t row_lower, int32_t row_upper, int32_t column_lower,
                   int32_t column_upper);
  // dimension 1 = rows, 2 = columns.
  int32_t LowerBound(int dimension) const;
  int32_t UpperBound(int dimension) const;

  // Raise runtime error 9 for a cell outside the bounds.
  const Variant& GetValue(int32_t row, int32_t column) const;
  void SetValue(int32_t row, int32_t column, Variant value);
  RefCounted* GetPointer(int32_t row, int32_t column) const;
  void SetPointer(int32_t row, int32_t column, RefCounted* pointer);

  // Only dimension 1 (rows); `row` may be upper bound + 1 to append.
  void InsertRow(int dimension, int32_t row);
  void DeleteRow(int dimension, int32_t row);

 private:
  struct Cell {
    Variant value;
    RefCounted* pointer = nullptr;
  };
  Cell& At(int32_t row, int32_t column);
  const Cell& At(int32_t row, int32_t column) const;
  bool IsEmptyShape() const;

  int32_t row_lower_ = 0;
  int32_t row_upper_ = 0;
  int32_t column_lower_ = 0;
  int32_t column_upper_ = 0;
  std::vector<std::vector<Cell>> rows_;  // rows_.size() == row count; empty in the empty shape
};

}  // namespace zuv
