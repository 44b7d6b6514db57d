#include "runtime/lib/byte_text.h"

#include "runtime/lib/errors.h"
#include "runtime/lib/utf8.h"

namespace zuv::basic::rt {
namespace {

void AppendUnit(std::string& out, char32_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>(unit >> 8);
}

}  // namespace

std::string Utf16Bytes(std::string_view text) {
  std::string out;
  for (char32_t c : DecodeUtf8(text)) {
    if (c < 0x10000) {
      AppendUnit(out, c);
    } else {
      c -= 0x10000;
      AppendUnit(out, 0xD800 + (c >> 10));
      AppendUnit(out, 0xDC00 + (c & 0x3FF));
    }
  }
  return out;
}

std::string TextOfUtf16Bytes(std::string_view bytes) {
  std::string out;
  const auto byte = [&](size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]));
  };
  for (size_t i = 0; i < bytes.size(); i += 2) {
    char32_t unit = i + 1 < bytes.size() ? byte(i) | byte(i + 1) << 8 : byte(i);
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = byte(i + 2) | byte(i + 3) << 8;
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    if (unit >= 0xD800 && unit < 0xE000) unit = 0xFFFD;  // half of a pair has no character
    AppendUtf8(out, unit);
  }
  return out;
}

std::string AnsiBytes(std::string_view text) {
  std::string out;
  for (char32_t c : DecodeUtf8(text)) {
    const int b = ByteOf1252(c);
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

std::string TextOfAnsiBytes(std::string_view bytes) {
  std::string out;
  for (char b : bytes) AppendUtf8(out, CodePointOf1252(static_cast<unsigned char>(b)));
  return out;
}

std::string MidBytes(std::string_view bytes, int64_t start, int64_t length) {
  if (start < 1) Fail(ErrorNumber::InvalidProcedureCall);
  const size_t from = static_cast<size_t>(start) - 1;
  if (from >= bytes.size()) return "";
  return std::string(
      bytes.substr(from, length < 0 ? std::string_view::npos : static_cast<size_t>(length)));
}

}  // namespace zuv::basic::rt
