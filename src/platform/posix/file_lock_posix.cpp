#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/file_errors.h"
#include "platform/file_lock.h"

namespace zuv {

struct FileLock::Handle {
  std::filesystem::path path;
  int fd = -1;
};

namespace {

// flock on a freshly opened descriptor of the lock file. The lock counts only while the path
// still names the very file locked: a holder that let go has removed it, and a waiter that got
// the lock of a removed file tries again on the new one. -1 with errno on failure; with
// `wait` false, EWOULDBLOCK when someone else holds it.
int LockPath(const std::filesystem::path& path, bool wait) {
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return -1;
    int locked;
    do {
      locked = ::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return -1;
    }
    struct stat held, named;
    if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      return fd;
    }
    ::close(fd);
  }
}

}  // namespace

FileLock::FileLock(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

FileLock::~FileLock() {
  // Removed while still locked, so that nobody can lock this file after it is gone.
  ::unlink(handle_->path.c_str());
  ::close(handle_->fd);
}

std::unique_ptr<FileLock> FileLock::Acquire(const std::filesystem::path& lock_file) {
  const int fd = LockPath(lock_file, true);
  // The file is created if missing, so ENOENT means that its folder is missing.
  if (fd < 0)
    RaiseFileError(std::error_code(errno == ENOENT ? ENOTDIR : errno, std::generic_category()));
  return std::unique_ptr<FileLock>(new FileLock(std::make_unique<Handle>(Handle{lock_file, fd})));
}

std::unique_ptr<FileLock> FileLock::TryAcquire(const std::filesystem::path& lock_file) {
  const int fd = LockPath(lock_file, false);
  if (fd < 0) return nullptr;
  return std::unique_ptr<FileLock>(new FileLock(std::make_unique<Handle>(Handle{lock_file, fd})));
}

}  // namespace zuv
