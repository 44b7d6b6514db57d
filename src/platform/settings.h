#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zuv {

// The settings file's bare name; on Windows the system looks it up in its Windows folder.
inline constexpr char kSettingsFileName[] = "tamselw.ini";

// One value of the settings file, whole however long it is; `fallback` when the file, the
// section or the key is missing. A settings file that is there but cannot be read raises as
// ReadSettingsText does, rather than silently giving the fallback. A key that is present with
// nothing after "=" gives "". Texts are UTF-8.
std::string ReadSetting(std::string_view section, std::string_view key, std::string_view fallback);

// The value of `key` in `section` of INI text: sections and keys compare without regard to
// letter case, the first match wins, lines starting with ';' or '#' are comments, values are
// trimmed and lose one surrounding pair of quotes. Nothing when there is no such key.
std::optional<std::string> FindSetting(std::string_view ini_text, std::string_view section,
                                       std::string_view key);

// The whole text of a settings file; nothing when there is no file at `path`. A directory, a
// FIFO, a device or any other non-regular file raises 75, a file that cannot be read 70 (or
// the file error), with a description that names the file and says why; nothing ever waits.
std::optional<std::string> ReadSettingsText(const std::filesystem::path& path);

// Where the POSIX reader looks: $ZUVEZA_SETTINGS, else $XDG_CONFIG_HOME/tamselw.ini (default
// ~/.config/tamselw.ini) when that file exists, else /etc/tamselw.ini.
std::filesystem::path SettingsFilePath();

}  // namespace zuv
