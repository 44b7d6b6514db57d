#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zuv::basic {

// Lowers the letters beyond ASCII of a name, in place.
void FoldNonAsciiLetters(std::string& key);

// The form in which names compare: lower case by the mapping LCase uses, so "Größe" and
// "GRÖSSE" differ but "Größe" and "größe" are one name, as are "Абв" and "абв".
inline std::string NameKey(std::string_view name) {
  std::string key(name);
  unsigned bits = 0;
  for (char& c : key) {
    bits |= static_cast<unsigned char>(c);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (bits & 0x80) FoldNonAsciiLetters(key);
  return key;
}

// Tables keyed by name key, looked up with a token's view without making a string of it.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
template <typename T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

}  // namespace zuv::basic
