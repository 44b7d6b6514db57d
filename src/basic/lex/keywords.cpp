/*
 * Builds the keyword list from tokens.def at compile time and answers from it in two ways: a hash
 * table finds the keyword a lower-case word spells, and a keyword's TokenKind leads straight to
 * its entry. The second way needs the enumerators after TokenKind::Bad to follow tokens.def in the
 * same order and without gaps.
 */
#include "lex/keywords.h"

#include <array>
#include <cstdint>
#include <iterator>

namespace zuv::basic {
namespace {

enum class KeywordUse : uint8_t { Reserved, Contextual };

struct Keyword {
  std::string_view spelling;
  TokenKind kind;
  KeywordUse use;
};

constexpr Keyword kKeywords[] = {
#define ZUV_KEYWORD(kind, spelling, use) {spelling, TokenKind::kind, KeywordUse::use},
#include "lex/tokens.def"
#undef ZUV_KEYWORD
};

constexpr bool SortedBySpelling() {
  for (size_t i = 1; i < std::size(kKeywords); ++i)
    if (!(kKeywords[i - 1].spelling < kKeywords[i].spelling)) return false;
  return true;
}
static_assert(SortedBySpelling(), "tokens.def stays sorted, so a duplicate shows");

// Asked for every word the lexer reads: an open-addressed table, so a lookup usually compares
// one spelling.
constexpr size_t kSlots = 256;
constexpr uint8_t kFree = 0xFF;
static_assert(std::size(kKeywords) < kSlots / 2 && std::size(kKeywords) < kFree);

// Reads w[1], so a word needs at least two characters; FindKeyword turns shorter ones away first.
// "if" gives 122 + 3255 + 714 + 102 = 4193, which is slot 97.
constexpr size_t SlotOf(std::string_view w) {
  const auto c = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(w[i])); };
  return (w.size() * 61 + c(0) * 31 + c(1) * 7 + c(w.size() - 1)) % kSlots;
}

constexpr auto kTable = [] {
  std::array<uint8_t, kSlots> table{};
  table.fill(kFree);
  for (size_t i = 0; i < std::size(kKeywords); ++i) {
    size_t slot = SlotOf(kKeywords[i].spelling);
    while (table[slot] != kFree) slot = (slot + 1) % kSlots;
    table[slot] = static_cast<uint8_t>(i);
  }
  return table;
}();

const Keyword& Entry(TokenKind kind) {
  return kKeywords[static_cast<size_t>(kind) - static_cast<size_t>(TokenKind::Bad) - 1];
}

}  // namespace

TokenKind FindKeyword(std::string_view lower) {
  if (lower.size() < 2) return TokenKind::Ident;
  // The table is less than half full, so the probe is sure to meet a free slot and end.
  for (size_t slot = SlotOf(lower); kTable[slot] != kFree; slot = (slot + 1) % kSlots) {
    const Keyword& k = kKeywords[kTable[slot]];
    if (k.spelling == lower) return k.kind;
  }
  return TokenKind::Ident;
}

bool IsReservedWord(TokenKind kind) {
  // Entry does no range check, so IsKeyword has to come first.
  return IsKeyword(kind) && Entry(kind).use == KeywordUse::Reserved;
}

std::string KeywordText(TokenKind kind) {
  std::string text(Entry(kind).spelling);
  text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace zuv::basic
