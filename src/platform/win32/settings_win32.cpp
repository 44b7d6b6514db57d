#include <windows.h>

#include <vector>

#include "platform/files.h"
#include "platform/settings.h"
#include "zuveza/error.h"

namespace zuv {

namespace {

// Between UTF-8 and the system's ANSI code page, in which the A functions take and give text.
std::string Recode(std::string_view text, UINT from, UINT to) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int wide_length = MultiByteToWideChar(from, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<size_t>(wide_length), L'\0');
  MultiByteToWideChar(from, 0, text.data(), length, wide.data(), wide_length);
  const int out_length =
      WideCharToMultiByte(to, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(out_length), '\0');
  WideCharToMultiByte(to, 0, wide.data(), wide_length, out.data(), out_length, nullptr, nullptr);
  return out;
}

// ZUVEZA_SETTINGS names another settings file (the host's --settings, test folders); else the
// bare name, which the system looks up in the Windows folder.
std::string SettingsFileText() {
  const DWORD needed = GetEnvironmentVariableA("ZUVEZA_SETTINGS", nullptr, 0);
  if (needed <= 1) return kSettingsFileName;
  std::string path(needed, '\0');
  const DWORD length = GetEnvironmentVariableA("ZUVEZA_SETTINGS", path.data(), needed);
  path.resize(length);
  return path;
}

}  // namespace

std::optional<std::string> ReadSettingsText(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    Raise(errPathFileAccess, "",
          "The settings file " + path.string() + " is a directory, not a file.");
  }
  return ReadWholeFile(path);
}

std::filesystem::path SettingsFilePath() {
  return SettingsFileText();
}

std::string ReadSetting(std::string_view section, std::string_view key, std::string_view fallback) {
  const std::string ansi_section = Recode(section, CP_UTF8, CP_ACP);
  const std::string ansi_key = Recode(key, CP_UTF8, CP_ACP);
  const std::string ansi_fallback = Recode(fallback, CP_UTF8, CP_ACP);
  // The reader cuts a value to the buffer; grow it until the whole value fits.
  const std::string file = SettingsFileText();
  (void)ReadSettingsText(file);  // refuses a directory, which the reader would take for no file
  std::vector<char> buffer(256);
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD length =
        GetPrivateProfileStringA(ansi_section.c_str(), ansi_key.c_str(), ansi_fallback.c_str(),
                                 buffer.data(), size, file.c_str());
    if (length + 1 < size || buffer.size() >= (1u << 24)) {
      return Recode(std::string_view(buffer.data(), length), CP_ACP, CP_UTF8);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace zuv
