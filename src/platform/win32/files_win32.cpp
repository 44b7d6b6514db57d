#include <windows.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/file_errors.h"
#include "platform/files.h"
#include "zuveza/error.h"

namespace zuv {

namespace {

[[noreturn]] void RaiseLastError() {
  RaiseFileError(std::error_code(static_cast<int>(GetLastError()), std::system_category()));
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes now; false when closing failed.
  bool Close() {
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(L".") : folder;
}

// ".<file name>.<random>.tmp": hidden, and no "*.ucx" pattern matches it.
std::filesystem::path TemporarySibling(const std::filesystem::path& path) {
  static std::random_device seed;
  static std::mt19937_64 random(seed());
  std::wstring stem = path.filename().wstring();
  if (stem.size() > 200) stem.resize(200);  // room for the decoration within a name's limit
  wchar_t suffix[20];
  swprintf(suffix, 20, L"%012llx", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
  return FolderOf(path) / (L"." + stem + L"." + suffix + L".tmp");
}

// Creates, writes, flushes and closes the temporary file; the Windows error, or 0.
DWORD FillTemporary(const std::filesystem::path& temporary, std::string_view bytes, bool& created) {
  Handle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  created = file.valid();
  if (!created) return GetLastError();
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), chunk, &written, nullptr)) return GetLastError();
    bytes.remove_prefix(written);
  }
  if (!FlushFileBuffers(file.get())) return GetLastError();
  return file.Close() ? 0 : GetLastError();
}

// The checks the file calls answer differently from one Windows version to the next.
void CheckPath(const std::filesystem::path& path) {
  if (path.filename().wstring().size() > 255) RaiseRuntime(errBadFileNameOrNumber);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    RaiseRuntime(errPathFileAccess);
  }
}

}  // namespace

int32_t RuntimeNumberOf(const std::error_code& error) {
  switch (error.value()) {
    case ERROR_FILE_NOT_FOUND:
      return errFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
      return errPathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return errPermissionDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return errDiskFull;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
      return errBadFileNameOrNumber;
    default:
      return errPathFileAccess;
  }
}

void RaiseFileError(const std::error_code& error) {
  RaiseRuntime(RuntimeNumberOf(error));
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  CheckPath(path);
  Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) RaiseLastError();
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size)) RaiseLastError();
  std::string bytes;
  bytes.reserve(static_cast<size_t>(size.QuadPart));
  char chunk[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) RaiseLastError();
    if (got == 0) return bytes;
    bytes.append(chunk, got);
  }
}

namespace {

// Writes `bytes` to a fresh temporary sibling and moves it to `path`; without `replace` the
// move fails with ERROR_ALREADY_EXISTS when `path` exists. The Windows error, or 0.
DWORD WriteThroughTemporary(const std::filesystem::path& path, std::string_view bytes,
                            bool replace) {
  CheckPath(path);
  const DWORD attributes = GetFileAttributesW(FolderOf(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    RaiseRuntime(errPathNotFound);
  }
  std::filesystem::path temporary;
  bool created = false;
  DWORD error = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS && !created; ++attempt) {
    temporary = TemporarySibling(path);
    error = FillTemporary(temporary, bytes, created);
  }
  const DWORD move = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (error == 0 && !MoveFileExW(temporary.c_str(), path.c_str(), move)) error = GetLastError();
  if (error != 0 && created) DeleteFileW(temporary.c_str());
  return error;
}

}  // namespace

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  if (DWORD error = WriteThroughTemporary(path, bytes, true)) {
    RaiseFileError(std::error_code(static_cast<int>(error), std::system_category()));
  }
}

bool CreateFileExclusively(const std::filesystem::path& path, std::string_view bytes) {
  const DWORD error = WriteThroughTemporary(path, bytes, false);
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
  if (error != 0) RaiseFileError(std::error_code(static_cast<int>(error), std::system_category()));
  return true;
}

std::optional<double> SecondsSinceChange(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return (static_cast<double>(ticks(now)) - static_cast<double>(ticks(data.ftLastWriteTime))) / 1e7;
}

void RemoveFile(const std::filesystem::path& path) {
  CheckPath(path);
  if (!DeleteFileW(path.c_str())) RaiseLastError();
}

}  // namespace zuv
