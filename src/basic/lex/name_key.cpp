#include "lex/name_key.h"

#include "runtime/lib/utf8.h"

namespace zuv::basic {
namespace {
constexpr char32_t kNoCharacter = 0xFFFD;
}  // namespace

std::string NameKey(std::string_view name) {
  std::string key(name);
  bool ascii = true;
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  }
  if (ascii) return key;
  std::u32string code_points = rt::DecodeUtf8(name);
  for (char32_t& c : code_points) {
    // Bytes that are no UTF-8 keep their own identity rather than all reading as U+FFFD.
    if (c == kNoCharacter) return key;
    c = rt::LowerOf(c);
  }
  return rt::EncodeUtf8(code_points);
}

}  // namespace zuv::basic
