#include "runtime/lib/strings.h"

#include <algorithm>

#include "runtime/lib/errors.h"
#include "runtime/lib/utf8.h"

namespace zuv::basic::rt {
namespace {

std::u32string Keys(std::string_view s, bool text_compare) {
  return text_compare ? Folded(s) : DecodeUtf8(s);
}

// First match of `find` in `text` at or after `from` (0-based), npos when none.
size_t FindFrom(const std::u32string& text, const std::u32string& find, size_t from) {
  if (from > text.size()) return std::u32string::npos;
  return text.find(find, from);
}

size_t ToSize(int64_t n) {
  return static_cast<size_t>(n);
}

}  // namespace

int64_t InStr(int64_t start, std::string_view s1, std::string_view s2, bool text_compare) {
  if (start < 1) Fail(ErrorNumber::InvalidProcedureCall);
  const std::u32string text = Keys(s1, text_compare);
  if (text.empty() || ToSize(start) > text.size()) return 0;
  if (s2.empty()) return start;
  const size_t at = FindFrom(text, Keys(s2, text_compare), ToSize(start - 1));
  return at == std::u32string::npos ? 0 : static_cast<int64_t>(at) + 1;
}

int64_t InStrRev(std::string_view s1, std::string_view s2, int64_t start, bool text_compare) {
  if (start == 0 || start < -1) Fail(ErrorNumber::InvalidProcedureCall);
  const std::u32string text = Keys(s1, text_compare);
  if (text.empty()) return 0;
  if (start == -1) start = static_cast<int64_t>(text.size());
  if (ToSize(start) > text.size()) return 0;
  if (s2.empty()) return start;
  const std::u32string find = Keys(s2, text_compare);
  if (find.size() > ToSize(start)) return 0;
  const size_t at = text.rfind(find, ToSize(start) - find.size());
  return at == std::u32string::npos ? 0 : static_cast<int64_t>(at) + 1;
}

std::string Replace(std::string_view expr, std::string_view find, std::string_view replacement,
                    int64_t start, int64_t count, bool text_compare) {
  if (start < 1 || count < -1) Fail(ErrorNumber::InvalidProcedureCall);
  const std::u32string chars = DecodeUtf8(expr);
  if (ToSize(start) > chars.size()) return "";
  const std::u32string tail = chars.substr(ToSize(start - 1));
  if (find.empty() || count == 0) return EncodeUtf8(tail);
  const std::u32string keys = text_compare ? Folded(EncodeUtf8(tail)) : tail;
  const std::u32string find_keys = Keys(find, text_compare);
  const std::u32string with = DecodeUtf8(replacement);
  std::u32string out;
  size_t pos = 0;
  for (int64_t done = 0; count == -1 || done < count; ++done) {
    const size_t at = keys.find(find_keys, pos);
    if (at == std::u32string::npos) break;
    out.append(tail, pos, at - pos).append(with);
    pos = at + find_keys.size();
  }
  out.append(tail, pos, std::u32string::npos);
  return EncodeUtf8(out);
}

int CompareText(std::string_view a, std::string_view b, bool text_compare) {
  const auto sign = [](int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); };
  // UTF-8 byte order is code point order, so binary compare needs no decoding.
  if (!text_compare) return sign(a.compare(b));
  // Text order: letters first by their base letter ("e" < "é" < "f"), then by accent.
  const std::u32string fa = Folded(a);
  const std::u32string fb = Folded(b);
  std::u32string ba = fa;
  std::u32string bb = fb;
  for (char32_t& c : ba) c = CollationBaseOf(c);
  for (char32_t& c : bb) c = CollationBaseOf(c);
  const int primary = ba.compare(bb);
  return sign(primary != 0 ? primary : fa.compare(fb));
}

int StrComp(std::string_view a, std::string_view b, bool text_compare) {
  return CompareText(a, b, text_compare);
}

std::string LCase(std::string_view s) {
  std::u32string chars = DecodeUtf8(s);
  for (char32_t& c : chars) c = LowerOf(c);
  return EncodeUtf8(chars);
}

std::string UCase(std::string_view s) {
  std::u32string chars = DecodeUtf8(s);
  for (char32_t& c : chars) c = UpperOf(c);
  return EncodeUtf8(chars);
}

std::string ProperCase(std::string_view s) {
  std::u32string chars = DecodeUtf8(s);
  bool word_start = true;
  for (char32_t& c : chars) {
    c = word_start ? UpperOf(c) : LowerOf(c);
    word_start = c == U' ' || c == 0 || (c >= 9 && c <= 13);
  }
  return EncodeUtf8(chars);
}

std::string StrConv(std::string_view s, int64_t conversion) {
  switch (conversion) {
    case 1:
      return UCase(s);
    case 2:
      return LCase(s);
    case 3:
      return ProperCase(s);
    default:
      // Wide, narrow, kana and the byte conversions have no meaning for our text.
      Fail(ErrorNumber::InvalidProcedureCall);
  }
}

std::string LTrim(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? "" : std::string(s.substr(first));
}

std::string RTrim(std::string_view s) {
  const size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? "" : std::string(s.substr(0, last + 1));
}

std::string Trim(std::string_view s) {
  return LTrim(RTrim(s));
}

std::string Space(int64_t n) {
  if (n < 0) Fail(ErrorNumber::InvalidProcedureCall);
  if (n > kMaxStringLength) Fail(ErrorNumber::OutOfStringSpace);
  return std::string(ToSize(n), ' ');
}

std::string StringOf(int64_t n, std::string_view first_char) {
  if (n < 0 || first_char.empty()) Fail(ErrorNumber::InvalidProcedureCall);
  if (n > kMaxStringLength) Fail(ErrorNumber::OutOfStringSpace);
  const std::string one(first_char.substr(0, ByteOffsetOfChar(first_char, 1)));
  std::string out;
  out.reserve(one.size() * ToSize(n));
  for (int64_t i = 0; i < n; ++i) out += one;
  return out;
}

std::string StringOfCode(int64_t n, int64_t char_code) {
  if (char_code < 0) Fail(ErrorNumber::InvalidProcedureCall);
  return StringOf(n, Chr(char_code % 256));
}

std::string StrReverse(std::string_view s) {
  std::u32string chars = DecodeUtf8(s);
  std::reverse(chars.begin(), chars.end());
  return EncodeUtf8(chars);
}

std::vector<std::string> Split(std::string_view expr, std::string_view delimiter, int64_t limit,
                               bool text_compare) {
  if (limit < -1) Fail(ErrorNumber::InvalidProcedureCall);
  if (expr.empty() || limit == 0) return {};
  if (delimiter.empty()) return {std::string(expr)};
  const std::u32string chars = DecodeUtf8(expr);
  const std::u32string keys = text_compare ? Folded(expr) : chars;
  const std::u32string delim = Keys(delimiter, text_compare);
  std::vector<std::string> parts;
  size_t pos = 0;
  while (limit == -1 || static_cast<int64_t>(parts.size()) < limit - 1) {
    const size_t at = keys.find(delim, pos);
    if (at == std::u32string::npos) break;
    parts.push_back(EncodeUtf8(std::u32string_view(chars).substr(pos, at - pos)));
    pos = at + delim.size();
  }
  parts.push_back(EncodeUtf8(std::u32string_view(chars).substr(pos)));
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += delimiter;
    out += parts[i];
  }
  return out;
}

int64_t Len(std::string_view s) {
  return static_cast<int64_t>(CharCount(s));
}

std::string FixedLength(std::string_view s, int64_t length) {
  const size_t n = static_cast<size_t>(length);
  const size_t have = CharCount(s);
  if (have >= n) return std::string(s.substr(0, ByteOffsetOfChar(s, n)));
  std::string out(s);
  out.append(n - have, ' ');
  return out;
}

std::string Left(std::string_view s, int64_t length) {
  if (length < 0) Fail(ErrorNumber::InvalidProcedureCall);
  return std::string(s.substr(0, ByteOffsetOfChar(s, ToSize(length))));
}

std::string Right(std::string_view s, int64_t length) {
  if (length < 0) Fail(ErrorNumber::InvalidProcedureCall);
  const size_t count = CharCount(s);
  if (ToSize(length) >= count) return std::string(s);
  return std::string(s.substr(ByteOffsetOfChar(s, count - ToSize(length))));
}

std::string Mid(std::string_view s, int64_t start, int64_t length) {
  if (start < 1 || length < -1) Fail(ErrorNumber::InvalidProcedureCall);
  const size_t begin = ByteOffsetOfChar(s, ToSize(start - 1));
  const std::string_view rest = s.substr(begin);
  if (length == -1) return std::string(rest);
  return std::string(rest.substr(0, ByteOffsetOfChar(rest, ToSize(length))));
}

int32_t Asc(std::string_view s) {
  if (s.empty()) Fail(ErrorNumber::InvalidProcedureCall);
  const char32_t c = DecodeUtf8(s.substr(0, ByteOffsetOfChar(s, 1)))[0];
  const int byte = ByteOf1252(c);
  return byte < 0 ? '?' : byte;  // the code page has no byte for it
}

int32_t AscW(std::string_view s) {
  if (s.empty()) Fail(ErrorNumber::InvalidProcedureCall);
  return static_cast<int32_t>(DecodeUtf8(s.substr(0, ByteOffsetOfChar(s, 1)))[0]);
}

std::string Chr(int64_t code) {
  if (code < 0 || code > 255) Fail(ErrorNumber::InvalidProcedureCall);
  std::string out;
  AppendUtf8(out, CodePointOf1252(static_cast<unsigned char>(code)));
  return out;
}

std::string ChrW(int64_t code) {
  if (code < -32768 || code > 0x10FFFF) Fail(ErrorNumber::InvalidProcedureCall);
  if (code < 0) code += 65536;
  std::string out;
  AppendUtf8(out, static_cast<char32_t>(code));
  return out;
}

}  // namespace zuv::basic::rt
