#include "zuveza/keyed_collection.h"

#include <gtest/gtest.h>

#include "support/zuv_error_matchers.h"
#include "zuveza/error_numbers.h"

namespace zuv {
namespace {

class Item final : public RefCounted {
 public:
  explicit Item(int id) : id_(id) {}
  int Id() const { return id_; }

 private:
  ~Item() override = default;
  int id_;
};

KeyedCollection<Item> ThreeItems() {
  KeyedCollection<Item> items;
  items.Add("Flow", MakeRef<Item>(1));
  items.Add("Rate", MakeRef<Item>(2));
  items.Add("Scale", MakeRef<Item>(3));
  return items;
}

TEST(KeyedCollection, KeepsOrderOfAdditionAndFindsKeysWithoutRegardToCase) {
  KeyedCollection<Item> items = ThreeItems();
  ASSERT_EQ(items.Count(), 3);
  EXPECT_EQ(items.At(1)->Id(), 1);
  EXPECT_EQ(items.At(3)->Id(), 3);
  EXPECT_EQ(items.PositionOf("RATE"), 2);
  EXPECT_EQ(items.At("scale")->Id(), 3);
  EXPECT_EQ(items.KeyAt(1), "Flow");
  EXPECT_EQ(items.PositionOf("Missing"), 0);
}

TEST(KeyedCollection, RemovalClosesTheGapAndKeepsTheKeysRight) {
  KeyedCollection<Item> items = ThreeItems();
  items.RemoveAt(1);
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items.At(1)->Id(), 2);
  EXPECT_EQ(items.PositionOf("Scale"), 2);
  EXPECT_FALSE(items.Contains("Flow"));
  items.Add("flow", MakeRef<Item>(4));  // the freed key can be used again
  EXPECT_EQ(items.PositionOf("FLOW"), 3);
}

TEST(KeyedCollection, FailuresCarryRuntimeNumbers) {
  KeyedCollection<Item> items = ThreeItems();
  EXPECT_ZUV_ERROR(items.Add("fLoW", MakeRef<Item>(9)), errInvalidCall, "");
  EXPECT_EQ(items.Count(), 3);
  EXPECT_ZUV_ERROR(items.At(0), errSubscriptOutOfRange, "");
  EXPECT_ZUV_ERROR(items.At(4), errSubscriptOutOfRange, "");
  EXPECT_ZUV_ERROR(items.RemoveAt(4), errSubscriptOutOfRange, "");
  EXPECT_ZUV_ERROR(items.At("Missing"), errInvalidCall, "");
}

TEST(KeyedCollection, FoldsTheLettersOfTheFileCodePage) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"Temp\xC3\xA9rature", "TEMP\xC3\x89RATURE", true},  // e acute
      {"\xC5\x92uvre", "\xC5\x93UVRE", true},              // OE ligature
      {"\xC5\xB8", "\xC3\xBF", true},                      // Y diaeresis
      {"\xC3\x97", "\xC3\xB7", false},                     // multiplication and division signs
      {"Flow1", "flow1", true},
      {"Flow", "Flow ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(FoldKey(c.a) == FoldKey(c.b), c.same);
  }
}

}  // namespace
}  // namespace zuv
