#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace zuv {

namespace {

bool HasDrivePrefix(std::string_view text) {
  return text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

// The components of a path on a drive, with "." dropped and ".." going up no further than the
// drive's root, as on Windows.
std::string DriveRelative(std::string_view rest) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find('/', start);
    if (end == std::string_view::npos) end = rest.size();
    const std::string_view part = rest.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string joined;
  for (std::string_view part : parts) {
    joined += '/';
    joined += part;
  }
  if (!rest.empty() && rest.back() == '/') joined += '/';
  return joined;
}

}  // namespace

std::filesystem::path DriveRoot() {
  if (const char* drives = std::getenv("ZUVEZA_DRIVES"); drives && *drives) return drives;
  return HomeFolder() / ".local/share/zuveza/drives";
}

bool MapsIntoDriveRoot(std::string_view text) {
  return HasDrivePrefix(text);
}

std::filesystem::path NativePath(std::string_view text) {
  std::string slashed(text);
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  // A settings file written by hand says "~/macros/" as a shell would; the shell is not there.
  if (slashed == "~" || slashed.starts_with("~/")) return HomeFolder().string() + slashed.substr(1);
  if (!HasDrivePrefix(slashed)) return slashed;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(slashed[0])));
  return DriveRoot().string() + '/' + letter + DriveRelative(std::string_view(slashed).substr(2));
}

}  // namespace zuv
