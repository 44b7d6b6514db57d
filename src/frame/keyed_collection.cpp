#include "zuveza/keyed_collection.h"

namespace zuv {

namespace {

void AppendTwoByteUtf8(std::string& out, unsigned code_point) {
  out += static_cast<char>(0xC0 | (code_point >> 6));
  out += static_cast<char>(0x80 | (code_point & 0x3F));
}

// The small letter of a Windows-1252 capital outside ASCII; the code point itself otherwise.
unsigned LowerLatin(unsigned c) {
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  switch (c) {
    case 0x152:  // OE ligature
    case 0x160:  // S caron
    case 0x17D:  // Z caron
      return c + 1;
    case 0x178:  // Y diaeresis
      return 0xFF;
    default:
      return c;
  }
}

}  // namespace

std::string FoldKey(std::string_view key) {
  std::string folded;
  folded.reserve(key.size());
  for (size_t i = 0; i < key.size(); ++i) {
    const auto lead = static_cast<unsigned char>(key[i]);
    if (lead >= 'A' && lead <= 'Z') {
      folded += static_cast<char>(lead + ('a' - 'A'));
      continue;
    }
    const bool latin_pair = (lead == 0xC3 || lead == 0xC5) && i + 1 < key.size() &&
                            (static_cast<unsigned char>(key[i + 1]) & 0xC0) == 0x80;
    if (!latin_pair) {
      folded += key[i];
      continue;
    }
    const unsigned code_point =
        ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(key[i + 1]) & 0x3Fu);
    AppendTwoByteUtf8(folded, LowerLatin(code_point));
    ++i;
  }
  return folded;
}

}  // namespace zuv
