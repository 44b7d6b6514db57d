#include <windows.h>

#include <system_error>

#include "platform/file_errors.h"
#include "platform/file_lock.h"

namespace zuv {

// The lock file stays in the folder: a file that others may hold open cannot be removed safely
// on Windows, and an unlocked one blocks nobody.
struct FileLock::Handle {
  HANDLE file = INVALID_HANDLE_VALUE;
};

namespace {

HANDLE LockPath(const std::filesystem::path& path, bool wait) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return file;
  OVERLAPPED whole{};
  const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
  if (!LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &whole)) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

}  // namespace

FileLock::FileLock(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

FileLock::~FileLock() {
  OVERLAPPED whole{};
  UnlockFileEx(handle_->file, 0, MAXDWORD, MAXDWORD, &whole);
  CloseHandle(handle_->file);
}

std::unique_ptr<FileLock> FileLock::Acquire(const std::filesystem::path& lock_file) {
  HANDLE file = LockPath(lock_file, true);
  if (file == INVALID_HANDLE_VALUE) {
    RaiseFileError(std::error_code(static_cast<int>(GetLastError()), std::system_category()));
  }
  return std::unique_ptr<FileLock>(new FileLock(std::make_unique<Handle>(Handle{file})));
}

std::unique_ptr<FileLock> FileLock::TryAcquire(const std::filesystem::path& lock_file) {
  HANDLE file = LockPath(lock_file, false);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  return std::unique_ptr<FileLock>(new FileLock(std::make_unique<Handle>(Handle{file})));
}

}  // namespace zuv
