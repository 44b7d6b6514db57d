#include "vm/inline_one_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zuv::basic {
namespace {

using List = InlineOneList<std::unique_ptr<int>>;

std::vector<int> Values(const List& list) {
  std::vector<int> out;
  for (const std::unique_ptr<int>& p : list) out.push_back(p ? *p : -1);
  return out;
}

// Each item counts itself, so that a lost or doubly freed one shows.
struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};

TEST(InlineOneList, GrowsPastItsPlaceInLineAndKeepsOrder) {
  List list;
  EXPECT_TRUE(list.empty());
  for (int i = 0; i < 5; ++i) list.push_back(std::make_unique<int>(i));
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(list.size(), 5u);
  EXPECT_EQ(*list[4], 4);
}

TEST(InlineOneList, InsertsAtEveryPlaceAcrossTheInlineBoundary) {
  struct Case {
    int held;  // items before the insert
    int at;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {0, 0, {9}},          {1, 0, {9, 0}},       {1, 1, {0, 9}},         {2, 1, {0, 9, 1}},
      {3, 0, {9, 0, 1, 2}}, {3, 3, {0, 1, 2, 9}}, {4, 2, {0, 1, 9, 2, 3}}};
  for (const Case& c : cases) {
    List list;
    for (int i = 0; i < c.held; ++i) list.push_back(std::make_unique<int>(i));
    list.insert(list.begin() + c.at, std::make_unique<int>(9));
    EXPECT_EQ(Values(list), c.expected) << c.held << " items, insert at " << c.at;
  }
}

TEST(InlineOneList, ReleasesEveryItemInLineAndOnTheHeap) {
  Counted::alive = 0;
  for (int held = 0; held <= 9; ++held) {
    {
      InlineOneList<std::unique_ptr<Counted>> list;
      for (int i = 0; i < held; ++i) list.push_back(std::make_unique<Counted>());
      EXPECT_EQ(list.size(), static_cast<size_t>(held));
      for (const auto& p : list) EXPECT_NE(p, nullptr);
      EXPECT_EQ(Counted::alive, held);
    }
    EXPECT_EQ(Counted::alive, 0) << held << " items";
  }
}

}  // namespace
}  // namespace zuv::basic
