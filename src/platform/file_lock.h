#pragma once

#include <filesystem>
#include <memory>

namespace zuv {

// An exclusive lock between processes, held on a lock file that stands for something else (a
// program file). The operating system drops the lock when its holder dies, so a killed process
// never leaves a blocker behind. On POSIX the holder removes the lock file when it lets go; a
// waiter that finds its file removed or replaced meanwhile locks the new one instead.
class FileLock {
 public:
  // Waits until the lock is ours. Raises the file error when the lock file cannot be made.
  static std::unique_ptr<FileLock> Acquire(const std::filesystem::path& lock_file);
  // The lock when nobody holds it now, else null (also when the lock file cannot be made).
  static std::unique_ptr<FileLock> TryAcquire(const std::filesystem::path& lock_file);

  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  struct Handle;

 private:
  explicit FileLock(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
};

}  // namespace zuv
