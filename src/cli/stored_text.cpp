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

std::string Unstorable(std::string_view text, size_t at, const std::string& what) {
  return what + " holds " + ShowCharacterAt(text, at) +
         ", which a program file (Windows-1252) cannot hold";
}

}  // namespace

void RequireStorable(std::string_view text, const std::string& what) {
  if (std::optional<size_t> at = FirstOutsideAnsi(text)) {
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
  if (std::optional<size_t> at = FirstOutsideAnsi(code)) {
    const auto line =
        std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(*at), '\n');
    throw HostFailure(Unstorable(code, *at, path + " line " + std::to_string(line + 1)));
  }
  return code;
}

}  // namespace zuv::cli
