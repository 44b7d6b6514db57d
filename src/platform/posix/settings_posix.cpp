#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/file_errors.h"
#include "platform/settings.h"
#include "zuveza/error.h"

namespace zuv {

namespace {

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

[[noreturn]] void Refuse(const std::filesystem::path& path, int32_t number,
                         const std::string& why) {
  Raise(number, "", "The settings file " + path.string() + " " + why + ".");
}

}  // namespace

std::optional<std::string> ReadSettingsText(const std::filesystem::path& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    Refuse(path, RuntimeNumberOf(std::error_code(errno, std::generic_category())),
           std::string("cannot be reached: ") + std::strerror(errno));
  }
  if (!S_ISREG(info.st_mode))
    Refuse(path, errPathFileAccess, std::string("is ") + KindOf(info.st_mode) + ", not a file");
  // Non-blocking, so that a FIFO put there after the test above cannot hold the reader.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    Refuse(path, RuntimeNumberOf(std::error_code(error, std::generic_category())),
           std::string("cannot be read: ") + std::strerror(error));
  }
  std::string text;
  struct stat opened;
  int error = ::fstat(fd, &opened) != 0 ? errno : 0;
  if (error == 0 && !S_ISREG(opened.st_mode)) {
    ::close(fd);
    Refuse(path, errPathFileAccess, std::string("is ") + KindOf(opened.st_mode) + ", not a file");
  }
  char chunk[65536];
  while (error == 0) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    text.append(chunk, static_cast<size_t>(got));
  }
  ::close(fd);
  if (error != 0) {
    Refuse(path, RuntimeNumberOf(std::error_code(error, std::generic_category())),
           std::string("cannot be read: ") + std::strerror(error));
  }
  return text;
}

std::filesystem::path SettingsFilePath() {
  if (const char* explicit_path = NonEmptyEnv("ZUVEZA_SETTINGS")) return explicit_path;
  std::filesystem::path config;
  if (const char* xdg = NonEmptyEnv("XDG_CONFIG_HOME")) {
    config = xdg;
  } else if (const char* home = NonEmptyEnv("HOME")) {
    config = std::filesystem::path(home) / ".config";
  }
  if (!config.empty()) {
    std::error_code ignored;
    std::filesystem::path candidate = config / kSettingsFileName;
    if (std::filesystem::exists(candidate, ignored)) return candidate;
  }
  return std::filesystem::path("/etc") / kSettingsFileName;
}

std::string ReadSetting(std::string_view section, std::string_view key, std::string_view fallback) {
  const std::optional<std::string> text = ReadSettingsText(SettingsFilePath());
  if (!text) return std::string(fallback);
  return FindSetting(*text, section, key).value_or(std::string(fallback));
}

}  // namespace zuv
