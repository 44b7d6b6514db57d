#include <cmath>

#include "runtime/lib/errors.h"
#include "runtime/lib/format.h"
#include "runtime/lib/format_internal.h"
#include "runtime/lib/number_text.h"
#include "runtime/lib/utf8.h"

namespace zuv::basic::rt {
namespace {

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Walks `s` calling `visit(index, c)` for every character outside quotes and escapes.
template <typename Visit>
void ForEachPatternChar(std::string_view s, Visit visit) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') {
      const size_t end = s.find('"', i + 1);
      i = end == std::string_view::npos ? s.size() : end;
    } else if (s[i] == '\\') {
      ++i;
    } else {
      visit(i, s[i]);
    }
  }
}

bool Flag(Tristate t, bool fallback) {
  return t == Tristate::UseDefault ? fallback : t == Tristate::True;
}

// |value| with `digits_after` decimals in the invariant locale.
std::string FixedText(double value, int digits_after, bool leading_digit, bool group,
                      std::string_view suffix) {
  if (digits_after < -1) Fail(ErrorNumber::InvalidProcedureCall);
  const int decimals = digits_after == -1 ? 2 : digits_after;
  std::string pattern = group ? "#,##" : "";
  pattern += leading_digit ? "0" : "#";
  if (decimals > 0) pattern += "." + std::string(static_cast<size_t>(decimals), '0');
  pattern += suffix;
  return FormatMagnitude(std::fabs(value), pattern);
}

std::string Signed(double value, std::string text, bool parens) {
  if (value >= 0) return text;
  return parens ? "(" + text + ")" : "-" + text;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::vector<std::string_view> PatternSections(std::string_view pattern) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  ForEachPatternChar(pattern, [&](size_t i, char c) {
    if (c != ';') return;
    sections.push_back(pattern.substr(start, i - start));
    start = i + 1;
  });
  sections.push_back(pattern.substr(start));
  return sections;
}

bool IsDatePattern(std::string_view section) {
  bool digits = false;
  bool date = false;
  ForEachPatternChar(section, [&](size_t, char c) {
    const char l = AsciiLower(c);
    if (c == '0' || c == '#') digits = true;
    if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's' || l == 'w' ||
        l == 'q' || l == 't')
      date = true;
  });
  return date && !digits;
}

bool FormatNamedNumber(double value, std::string_view name, std::string& out) {
  const auto is = [&](std::string_view n) { return EqualsIgnoringCase(name, n); };
  if (is("General Number")) {
    out = DoubleToText(value);
  } else if (is("Currency")) {
    out = FormatCurrency(value);
  } else if (is("Fixed")) {
    out = Signed(value, FormatMagnitude(std::fabs(value), "0.00"), false);
  } else if (is("Standard")) {
    out = Signed(value, FormatMagnitude(std::fabs(value), "#,##0.00"), false);
  } else if (is("Percent")) {
    out = Signed(value, FormatMagnitude(std::fabs(value), "0.00%"), false);
  } else if (is("Scientific")) {
    out = Signed(value, FormatMagnitude(std::fabs(value), "0.00E+00"), false);
  } else if (is("Yes/No")) {
    out = value != 0 ? "Yes" : "No";
  } else if (is("True/False")) {
    out = value != 0 ? "True" : "False";
  } else if (is("On/Off")) {
    out = value != 0 ? "On" : "Off";
  } else {
    return false;
  }
  return true;
}

std::string FormatNumber(double value, int digits_after, Tristate leading_digit, Tristate parens,
                         Tristate group) {
  return Signed(value,
                FixedText(value, digits_after, Flag(leading_digit, true), Flag(group, true), ""),
                Flag(parens, false));
}

std::string FormatPercent(double value, int digits_after, Tristate leading_digit, Tristate parens,
                          Tristate group) {
  return Signed(value,
                FixedText(value, digits_after, Flag(leading_digit, true), Flag(group, true), "%"),
                Flag(parens, false));
}

std::string FormatCurrency(double value, int digits_after, Tristate leading_digit, Tristate parens,
                           Tristate group) {
  // The invariant locale writes negative amounts in parentheses: ($1.50).
  const std::string text =
      "$" + FixedText(value, digits_after, Flag(leading_digit, true), Flag(group, true), "");
  return Signed(value, text, Flag(parens, true));
}

namespace {

// A text pattern: placeholders ('@' a character or a space, '&' a character or nothing) and
// literals, a case change ('<' or '>') and the fill direction ('!' left to right).
struct TextPattern {
  struct Item {
    char placeholder;  // 0 for literal text
    std::string literal;
  };
  std::vector<Item> items;
  char case_mode = 0;
  bool left_to_right = false;
  size_t placeholders = 0;
};

TextPattern ParseTextPattern(std::string_view section) {
  TextPattern p;
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '"') {
      const size_t end = section.find('"', i + 1);
      const size_t stop = end == std::string_view::npos ? section.size() : end;
      p.items.push_back({0, std::string(section.substr(i + 1, stop - i - 1))});
      i = stop;
    } else if (c == '\\') {
      if (i + 1 < section.size()) p.items.push_back({0, std::string(1, section[++i])});
    } else if (c == '@' || c == '&') {
      p.items.push_back({c, ""});
      ++p.placeholders;
    } else if (c == '<' || c == '>') {
      p.case_mode = c;
    } else if (c == '!') {
      p.left_to_right = true;
    } else {
      p.items.push_back({0, std::string(1, c)});
    }
  }
  return p;
}

}  // namespace

bool IsTextPattern(std::string_view pattern) {
  const std::vector<std::string_view> sections = PatternSections(pattern);
  if (sections.empty()) return false;
  for (const TextPattern::Item& item : ParseTextPattern(sections[0]).items)
    if (item.placeholder != 0) return true;
  return false;
}

std::string FormatText(std::string_view text, std::string_view pattern) {
  const std::vector<std::string_view> sections = PatternSections(pattern);
  const TextPattern p =
      ParseTextPattern(text.empty() && sections.size() > 1 ? sections[1] : sections[0]);
  std::u32string chars = DecodeUtf8(text);
  for (char32_t& ch : chars)
    ch = p.case_mode == '<' ? LowerOf(ch) : p.case_mode == '>' ? UpperOf(ch) : ch;
  const std::u32string_view all(chars);
  std::string out;
  if (p.placeholders == 0) {
    for (const auto& item : p.items) out += item.literal;
    return out + EncodeUtf8(all);
  }
  // Right to left by default: the last placeholder takes the last character and characters
  // beyond the placeholders come first.
  const auto n = static_cast<std::ptrdiff_t>(chars.size());
  const std::ptrdiff_t shift =
      p.left_to_right ? 0 : n - static_cast<std::ptrdiff_t>(p.placeholders);
  std::ptrdiff_t k = 0;
  for (const auto& item : p.items) {
    if (item.placeholder == 0) {
      out += item.literal;
      continue;
    }
    if (k == 0 && shift > 0) out += EncodeUtf8(all.substr(0, static_cast<size_t>(shift)));
    const std::ptrdiff_t at = k++ + shift;
    if (at >= 0 && at < n)
      AppendUtf8(out, chars[static_cast<size_t>(at)]);
    else if (item.placeholder == '@')
      out.push_back(' ');
  }
  if (p.left_to_right && chars.size() > p.placeholders)
    out += EncodeUtf8(all.substr(p.placeholders));
  return out;
}

}  // namespace zuv::basic::rt
