#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zuv {

// Program and export files are Windows-1252; text in memory is UTF-8.

// UTF-8 to Windows-1252: a character the code page lacks, or a byte that is not UTF-8, becomes
// "?".
std::string Utf8ToAnsi(std::string_view text);

// Windows-1252 to UTF-8. Never fails: the five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become U+0081 and so on, so reading and writing back keeps every byte.
std::string AnsiToUtf8(std::string_view bytes);

// The byte offset of the first character of `text` that Windows-1252 cannot hold, or of the
// first byte that is not UTF-8; nothing when all of it fits.
std::optional<size_t> FirstOutsideAnsi(std::string_view text);

// The character at `at` in quotes ("\"日\""), or "a byte that is not UTF-8".
std::string ShowCharacterAt(std::string_view text, size_t at);

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

}  // namespace zuv
