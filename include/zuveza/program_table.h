#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

  // The first row after `after` whose cell in `column` holds the String `text` (compared
  // exactly), or none. A folder of many programs looks names up often: the column's texts are
  // indexed at the first search and kept up to date by appends and writes, so a search costs
  // O(1) while no text is in the column twice.
  std::optional<int32_t> FindText(int32_t column, std::string_view text,
                                  std::optional<int32_t> after = std::nullopt) const;

 private:
  struct Cell {
    Variant value;
    RefCounted* pointer = nullptr;
  };
  // The first row of each text of one column.
  struct TextIndex {
    int32_t column = 0;
    bool valid = false;
    bool repeats = false;  // some text is in more than one row: searches walk the rows
    std::unordered_map<std::string, int32_t> first_row;
  };
  Cell& At(int32_t row, int32_t column);
  const Cell& At(int32_t row, int32_t column) const;
  bool IsEmptyShape() const;
  size_t ColumnCount() const;
  void BuildIndex(int32_t column) const;
  void NoteWrite(int32_t row, int32_t column, const Variant& old_value, const Variant& new_value);
  std::optional<int32_t> WalkForText(int32_t column, std::string_view text, int32_t from) const;

  int32_t row_lower_ = 0;
  int32_t row_upper_ = 0;
  int32_t column_lower_ = 0;
  int32_t column_upper_ = 0;
  size_t row_count_ = 0;     // 0 in the empty shape
  std::vector<Cell> cells_;  // row by row
  mutable TextIndex index_;
};

}  // namespace zuv
