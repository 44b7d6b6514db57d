#include "zuveza/variant.h"

#include <gtest/gtest.h>

#include "zuveza/error.h"

namespace zuv {
namespace {

TEST(Variant, KindsAndValues) {
  EXPECT_TRUE(Variant().IsEmpty());
  EXPECT_EQ(Variant(int16_t{3}).Kind(), VarKind::Integer);
  EXPECT_EQ(Variant(int16_t{3}).AsLong(), 3);
  EXPECT_EQ(Variant(7).Kind(), VarKind::Long);
  EXPECT_TRUE(Variant(7).IsWholeNumber());
  EXPECT_FALSE(Variant(1.0).IsWholeNumber());
  EXPECT_EQ(Variant("Flow").AsString(), "Flow");
  EXPECT_EQ(Variant(true).Kind(), VarKind::Boolean);
  EXPECT_EQ(Variant::Null().Kind(), VarKind::Null);
}

TEST(VariantArray, BoundsAndIndexing) {
  VariantArray table(VarKind::Variant, {{1, 3}, {1, 6}});
  EXPECT_EQ(table.Dimensions(), 2);
  EXPECT_EQ(table.Size(), 18u);
  table.At({3, 6}) = Variant(2);
  table.At({1, 1}) = Variant("Flow");
  EXPECT_EQ(table.At({3, 6}).AsLong(), 2);
  EXPECT_EQ(table.At({1, 1}).AsString(), "Flow");
  EXPECT_TRUE(table.At({2, 2}).IsEmpty());
  EXPECT_THROW(table.At({0, 1}), Error);
  EXPECT_THROW(table.At({1, 7}), Error);
  EXPECT_THROW(table.At({1}), Error);

  VariantArray doubles(VarKind::Double, {{1, 2}});
  EXPECT_EQ(doubles.At({2}).AsDouble(), 0.0);
  Variant copy = Variant(doubles);
  doubles.At({1}) = Variant(5.0);
  EXPECT_EQ(copy.AsArray().At({1}).AsDouble(), 0.0);  // arrays copy by value
}

}  // namespace
}  // namespace zuv
