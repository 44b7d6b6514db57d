#include "lex/name_key.h"

#include "runtime/lib/utf8.h"

namespace zuv::basic {
namespace {
constexpr char32_t kNoCharacter = 0xFFFD;
}  // namespace

void FoldNonAsciiLetters(std::string& key) {
  std::u32string code_points = rt::DecodeUtf8(key);
  for (char32_t& c : code_points) {
    // Bytes that are no UTF-8 keep their own identity rather than all reading as U+FFFD.
    if (c == kNoCharacter) return;
    c = rt::LowerOf(c);
  }
  key = rt::EncodeUtf8(code_points);
}

}  // namespace zuv::basic
