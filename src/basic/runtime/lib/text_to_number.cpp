#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "runtime/lib/errors.h"
#include "runtime/lib/number_text.h"

namespace zuv::basic::rt {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Reads the digits of an &H / &O number from `pos`; a value that fits 16 or 32 bits is read as
// a signed number of that width (32 with a "&" suffix), as Basic reads its literals.
std::optional<double> ReadRadix(std::string_view s, size_t& pos, int radix) {
  uint64_t bits = 0;
  int count = 0;
  const int bits_per_digit = radix == 16 ? 4 : 3;
  while (pos < s.size() && DigitValue(s[pos]) < radix) {
    if (bits >> (64 - bits_per_digit) != 0) Fail(ErrorNumber::Overflow);
    bits = bits * static_cast<uint64_t>(radix) + static_cast<uint64_t>(DigitValue(s[pos]));
    ++pos;
    ++count;
  }
  if (count == 0) return std::nullopt;
  // A "&" suffix reads the digits as a Long, as in the literal &HFFFF&.
  const bool long_suffix = pos < s.size() && s[pos] == '&';
  if (long_suffix) ++pos;
  if (bits <= 0xFFFF && !long_suffix) return static_cast<double>(static_cast<int16_t>(bits));
  if (bits <= 0xFFFFFFFF) return static_cast<double>(static_cast<int32_t>(bits));
  return static_cast<double>(static_cast<int64_t>(bits));
}

// "&H1F", "&O17", "&17" at `pos`; nothing when there is no radix prefix.
std::optional<double> ReadRadixLiteral(std::string_view s, size_t& pos) {
  if (pos + 1 >= s.size() || s[pos] != '&') return std::nullopt;
  const char kind = s[pos + 1];
  if (kind == 'h' || kind == 'H') {
    pos += 2;
    return ReadRadix(s, pos, 16);
  }
  if (kind == 'o' || kind == 'O') {
    pos += 2;
    return ReadRadix(s, pos, 8);
  }
  if (IsDigit(kind)) {
    ++pos;
    return ReadRadix(s, pos, 8);
  }
  return std::nullopt;
}

// The decimal exponent of the leading digit of "123.45e6"-shaped text.
long LeadingExponent(const std::string& clean) {
  const size_t e = clean.find('e');
  const std::string mantissa = clean.substr(0, e);
  const long exponent =
      e == std::string::npos ? 0 : std::strtol(clean.c_str() + e + 1, nullptr, 10);
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string::npos) return 0;
  const long lead =
      first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
  return lead + exponent;
}

double ParseClean(const std::string& clean) {
  double value = 0;
  const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (LeadingExponent(clean) < 0) return 0;  // underflow reads as zero
    Fail(ErrorNumber::Overflow);
  }
  if (!std::isfinite(value)) Fail(ErrorNumber::Overflow);
  return value;
}

// Digits, an optional point and fraction, an optional exponent (E or D), appended to `clean`
// from `s` at `pos`; commas between integer digits are skipped when `allow_groups`.
bool ReadDecimal(std::string_view s, size_t& pos, bool allow_groups, std::string& clean) {
  bool any = false;
  while (pos < s.size()) {
    if (IsDigit(s[pos])) {
      clean.push_back(s[pos++]);
      any = true;
    } else if (allow_groups && any && s[pos] == ',') {
      ++pos;
    } else {
      break;
    }
  }
  if (pos < s.size() && s[pos] == '.') {
    clean.push_back('.');
    ++pos;
    while (pos < s.size() && IsDigit(s[pos])) {
      clean.push_back(s[pos++]);
      any = true;
    }
  }
  if (!any) return false;
  if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E' || s[pos] == 'd' || s[pos] == 'D')) {
    size_t p = pos + 1;
    std::string exponent = "e";
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) exponent.push_back(s[p++]);
    if (p < s.size() && IsDigit(s[p])) {
      while (p < s.size() && IsDigit(s[p])) exponent.push_back(s[p++]);
      clean += exponent;
      pos = p;
    }
  }
  return true;
}

}  // namespace

namespace {

// A numeric text read for implicit conversion: a radix literal's value, or a sign and the
// digits in the form ReadDecimal leaves them.
struct NumberParts {
  std::optional<double> radix;
  bool negative = false;
  std::string plain;
};

std::optional<NumberParts> ScanNumber(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  std::string_view s = text.substr(begin, end - begin);
  size_t pos = 0;
  NumberParts parts;
  if (auto radix = ReadRadixLiteral(s, pos)) {
    if (pos != s.size()) return std::nullopt;
    parts.radix = radix;
    return parts;
  }
  bool parens = false;
  if (pos < s.size() && s[pos] == '(') {
    parens = parts.negative = true;
    ++pos;
  }
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
    parts.negative = (s[pos++] == '-') != parens;
  if (pos < s.size() && s[pos] == '$') ++pos;
  if (!ReadDecimal(s, pos, true, parts.plain)) return std::nullopt;
  if (parens) {
    if (pos >= s.size() || s[pos] != ')') return std::nullopt;
    ++pos;
  }
  if (pos != s.size()) return std::nullopt;
  return parts;
}

}  // namespace

std::optional<double> TextToNumber(std::string_view text) {
  std::optional<NumberParts> parts = ScanNumber(text);
  if (!parts) return std::nullopt;
  if (parts->radix) return parts->radix;
  const double value = ParseClean(parts->plain);
  return parts->negative ? -value : value;
}

std::optional<Decimal> TextToDecimal(std::string_view text) {
  std::optional<NumberParts> parts = ScanNumber(text);
  if (!parts) return std::nullopt;
  if (parts->radix) return DecimalFromInt(static_cast<int64_t>(*parts->radix));
  return DecimalFromPlain(parts->plain, parts->negative);
}

double Val(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s.push_back(c);
  size_t pos = 0;
  if (s.size() > 1 && s[0] == '&') {
    auto radix = ReadRadixLiteral(s, pos);
    return radix ? *radix : 0;
  }
  bool negative = false;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) negative = s[pos++] == '-';
  std::string clean;
  if (!ReadDecimal(s, pos, false, clean)) return 0;
  const double value = ParseClean(clean);
  return negative ? -value : value;
}

}  // namespace zuv::basic::rt
