#pragma once

// The bytes of text, as the String/Byte() conversions and the B functions see them: a
// String's bytes are its UTF-16LE code units; ANSI bytes are those of code page 1252.

#include <string>
#include <string_view>

namespace zuv::basic::rt {

std::string Utf16Bytes(std::string_view text);
// An odd last byte reads as the character of that code, as ChrB gives it.
std::string TextOfUtf16Bytes(std::string_view bytes);
// A character the code page has no byte for becomes "?".
std::string AnsiBytes(std::string_view text);
std::string TextOfAnsiBytes(std::string_view bytes);
// MidB: `length` < 0 for the rest; 5 for a start below 1.
std::string MidBytes(std::string_view bytes, int64_t start, int64_t length);

}  // namespace zuv::basic::rt
