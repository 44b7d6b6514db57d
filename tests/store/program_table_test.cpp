#include "zuveza/program_table.h"

#include <gtest/gtest.h>

#include "support/zuv_error_matchers.h"

namespace zuv {
namespace {

ProgramTable TableOf(std::initializer_list<const char*> names) {
  ProgramTable t;
  t.Redimension(1, static_cast<int32_t>(names.size()), 1, 2);
  int32_t row = 1;
  for (const char* name : names) t.SetValue(row++, 1, Variant(name));
  return t;
}

std::string NameAt(const ProgramTable& t, int32_t row) {
  return t.GetValue(row, 1).AsString();
}

TEST(ProgramTable, EmptyShapeHasNoRow) {
  ProgramTable t;
  t.Redimension(0, 0, 0, 0);
  EXPECT_EQ(t.LowerBound(1), 0);
  EXPECT_EQ(t.UpperBound(1), 0);
  EXPECT_EQ(t.UpperBound(2), 0);
  EXPECT_ZUV_ERROR(t.GetValue(0, 0), errSubscriptOutOfRange, "");
  EXPECT_ZUV_ERROR(t.InsertRow(1, 1), errSubscriptOutOfRange, "");
}

TEST(ProgramTable, InsertAppendsAndDeleteMovesLaterRowsUp) {
  ProgramTable t = TableOf({"A", "B", "C"});
  int dummy = 0;
  t.SetPointer(3, 2, reinterpret_cast<RefCounted*>(&dummy));
  t.DeleteRow(1, 2);
  EXPECT_EQ(t.UpperBound(1), 2);
  EXPECT_EQ(NameAt(t, 2), "C");
  EXPECT_EQ(t.GetPointer(2, 2), reinterpret_cast<RefCounted*>(&dummy));
  t.InsertRow(1, 3);
  EXPECT_EQ(t.UpperBound(1), 3);
  EXPECT_TRUE(t.GetValue(3, 1).IsEmpty());
  EXPECT_EQ(t.GetPointer(3, 2), nullptr);
  EXPECT_ZUV_ERROR(t.GetValue(4, 1), errSubscriptOutOfRange, "");
  EXPECT_ZUV_ERROR(t.DeleteRow(2, 1), errSubscriptOutOfRange, "");
}

TEST(ProgramTable, DeletingTheLastRowGivesTheEmptyShape) {
  ProgramTable t = TableOf({"A"});
  t.DeleteRow(1, 1);
  EXPECT_EQ(t.LowerBound(1), 0);
  EXPECT_EQ(t.UpperBound(1), 0);
}

TEST(ProgramTable, FindTextGivesTheFirstExactRowThroughWritesAndDeletes) {
  ProgramTable t = TableOf({"A", "B", "b", "C"});
  EXPECT_EQ(t.FindText(1, "b"), 3);
  EXPECT_EQ(t.FindText(1, "D"), std::nullopt);
  EXPECT_EQ(t.FindText(1, "B", 2), std::nullopt);  // only rows after the second
  t.InsertRow(1, 5);
  t.SetValue(5, 1, Variant("B"));  // a text twice: the first row still wins
  EXPECT_EQ(t.FindText(1, "B"), 2);
  EXPECT_EQ(t.FindText(1, "B", 2), 5);
  t.SetValue(2, 1, Variant("E"));
  EXPECT_EQ(t.FindText(1, "B"), 5);
  EXPECT_EQ(t.FindText(1, "E"), 2);
  t.DeleteRow(1, 1);
  EXPECT_EQ(t.FindText(1, "E"), 1);
  EXPECT_EQ(t.FindText(1, "B"), 4);
  t.SetValue(1, 1, Variant(int32_t{7}));  // only Strings are texts
  EXPECT_EQ(t.FindText(1, "E"), std::nullopt);
  EXPECT_EQ(t.FindText(1, "7"), std::nullopt);
  t.Redimension(0, 0, 0, 0);
  EXPECT_EQ(t.FindText(1, "B"), std::nullopt);
}

}  // namespace
}  // namespace zuv
