#pragma once

#include <filesystem>
#include <string_view>

namespace zuv {

// Turns a Windows-style path text into a native path. On POSIX backslashes act as separators
// and a drive prefix "x:" maps to the folder "x" of the per-user drive root ($ZUVEZA_DRIVES,
// default ~/.local/share/zuveza/drives); a leading "~/" is the home folder. On Windows the text
// is used as it stands.
std::filesystem::path NativePath(std::string_view text);

// True when `text` starts with a drive prefix that NativePath maps into the drive root: such a
// folder is ours to create. Always false on Windows.
bool MapsIntoDriveRoot(std::string_view text);

// The per-user drive root (POSIX).
std::filesystem::path DriveRoot();

}  // namespace zuv
