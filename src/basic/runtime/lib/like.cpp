#include <vector>

#include "runtime/lib/errors.h"
#include "runtime/lib/strings.h"
#include "runtime/lib/utf8.h"

namespace zuv::basic::rt {
namespace {

enum class ItemKind { AnyChar, Digit, Set, Literal, Star };

struct CharRange {
  char32_t low;
  char32_t high;
};

// One element of a parsed pattern; every kind but Star matches exactly one character.
struct PatternItem {
  ItemKind kind = ItemKind::Literal;
  char32_t literal = 0;
  bool negated = false;
  std::vector<CharRange> ranges;
};

// Parses "[...]" starting after the "["; `i` ends after the "]". Returns false for "[]",
// which matches no character and consumes none.
bool ParseSet(const std::u32string& p, size_t& i, PatternItem& item) {
  item.kind = ItemKind::Set;
  if (i < p.size() && p[i] == U'!') {
    item.negated = true;
    ++i;
  }
  const size_t first = i;
  while (true) {
    if (i >= p.size()) Fail(ErrorNumber::InvalidPatternString);
    const char32_t c = p[i];
    if (c == U']') break;
    // A "-" first or last in the list is itself.
    if (i + 2 < p.size() && p[i + 1] == U'-' && p[i + 2] != U']') {
      if (p[i + 2] < c) Fail(ErrorNumber::InvalidPatternString);
      item.ranges.push_back({c, p[i + 2]});
      i += 3;
    } else {
      item.ranges.push_back({c, c});
      ++i;
    }
  }
  ++i;
  return i - 1 > first || item.negated;
}

std::vector<PatternItem> ParsePattern(const std::u32string& p) {
  std::vector<PatternItem> items;
  for (size_t i = 0; i < p.size();) {
    PatternItem item;
    const char32_t c = p[i++];
    if (c == U'?') {
      item.kind = ItemKind::AnyChar;
    } else if (c == U'*') {
      if (!items.empty() && items.back().kind == ItemKind::Star) continue;
      item.kind = ItemKind::Star;
    } else if (c == U'#') {
      item.kind = ItemKind::Digit;
    } else if (c == U'[') {
      if (!ParseSet(p, i, item)) continue;
    } else {
      item.literal = c;
    }
    items.push_back(std::move(item));
  }
  return items;
}

bool Matches(const PatternItem& item, char32_t c) {
  switch (item.kind) {
    case ItemKind::AnyChar:
      return true;
    case ItemKind::Digit:
      return c >= U'0' && c <= U'9';
    case ItemKind::Literal:
      return c == item.literal;
    case ItemKind::Set: {
      bool in = false;
      for (const CharRange& r : item.ranges) in = in || (c >= r.low && c <= r.high);
      return in != item.negated;
    }
    case ItemKind::Star:
      break;
  }
  return false;
}

}  // namespace

bool Like(std::string_view text, std::string_view pattern, bool text_compare) {
  const std::u32string t = text_compare ? Folded(text) : DecodeUtf8(text);
  const std::vector<PatternItem> items =
      ParsePattern(text_compare ? Folded(pattern) : DecodeUtf8(pattern));
  // Greedy match with backtracking to the last "*": every other item takes one character.
  size_t ti = 0;
  size_t pi = 0;
  size_t star = items.size();
  size_t star_text = 0;
  while (ti < t.size()) {
    if (pi < items.size() && items[pi].kind == ItemKind::Star) {
      star = pi++;
      star_text = ti;
    } else if (pi < items.size() && Matches(items[pi], t[ti])) {
      ++pi;
      ++ti;
    } else if (star < items.size()) {
      pi = star + 1;
      ti = ++star_text;
    } else {
      return false;
    }
  }
  while (pi < items.size() && items[pi].kind == ItemKind::Star) ++pi;
  return pi == items.size();
}

}  // namespace zuv::basic::rt
