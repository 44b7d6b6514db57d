#include "cli/stored_text.h"

#include <algorithm>
#include <optional>

#include "cli/command.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "zuveza/error.h"

namespace zuv::cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Byte offset of the first character that does not survive the trip through the code page.
std::optional<size_t> FirstUnstorable(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t length =
        std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    const std::string_view character = text.substr(i, length);
    if (AnsiToUtf8(Utf8ToAnsi(character)) != character) return i;
    i += length;
  }
  return std::nullopt;
}

std::string Unstorable(std::string_view text, size_t at, const std::string& what) {
  const std::string_view character =
      text.substr(at, SequenceLength(static_cast<unsigned char>(text[at])));
  const std::string shown =
      IsValidUtf8(character) ? "\"" + std::string(character) + "\"" : "a byte that is not UTF-8";
  return what + " holds " + shown + ", which a program file (Windows-1252) cannot hold";
}

}  // namespace

void RequireStorable(std::string_view text, const std::string& what) {
  if (std::optional<size_t> at = FirstUnstorable(text)) {
    throw HostFailure(Unstorable(text, *at, what));
  }
}

std::string ReadCodeFile(const std::string& path) {
  std::string bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const Error& e) {
    throw HostFailure("cannot read " + path + ": " + e.Description());
  }
  if (bytes.starts_with(kByteOrderMark)) bytes.erase(0, kByteOrderMark.size());
  if (!IsValidUtf8(bytes)) bytes = AnsiToUtf8(bytes);
  std::string code;
  code.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) code += '\r';
    code += bytes[i];
  }
  if (std::optional<size_t> at = FirstUnstorable(code)) {
    const auto line =
        std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(*at), '\n');
    throw HostFailure(Unstorable(code, *at, path + " line " + std::to_string(line + 1)));
  }
  return code;
}

}  // namespace zuv::cli
