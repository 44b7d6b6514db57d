#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <random>

#include "platform/file_errors.h"
#include "platform/files.h"
#include "zuveza/error.h"

namespace zuv {

namespace {

[[noreturn]] void RaiseErrno(int number) {
  RaiseFileError(std::error_code(number, std::generic_category()));
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and answers errno, or 0: a failed close can mean that data was not written.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// ".<file name>.<random>.tmp": hidden, and no "*.ucx" pattern matches it.
std::filesystem::path TemporarySibling(const std::filesystem::path& path) {
  static std::random_device seed;
  static std::mt19937_64 random(seed());
  std::string stem = path.filename().string();
  if (stem.size() > 200) stem.resize(200);  // room for the decoration within a name's limit
  char suffix[20];
  std::snprintf(suffix, sizeof suffix, "%012llx",
                static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
  return FolderOf(path) / ("." + stem + "." + suffix + ".tmp");
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

// Creates, writes, flushes and closes the temporary file; errno of the first failure, or 0.
// `created` tells whether the file now exists and is ours to remove.
int FillTemporary(const std::filesystem::path& temporary, const std::filesystem::path& target,
                  std::string_view bytes, bool& created) {
  Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  created = fd.get() >= 0;
  if (!created) return errno;
  struct stat old_file;
  if (::stat(target.c_str(), &old_file) == 0 && S_ISREG(old_file.st_mode)) {
    (void)::fchmod(fd.get(), old_file.st_mode & 07777);  // a replaced file keeps its mode
  }
  if (int error = WriteAll(fd.get(), bytes)) return error;
  if (::fsync(fd.get()) != 0) return errno;
  return fd.Close();
}

void SyncFolder(const std::filesystem::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) (void)::fsync(fd.get());
}

// errno of a failed open or unlink; a missing folder is told apart from a missing file, as the
// Windows calls do.
int PathErrno(const std::filesystem::path& path) {
  const int error = errno;
  struct stat folder;
  if (error == ENOENT && ::stat(FolderOf(path).c_str(), &folder) != 0) return ENOTDIR;
  return error;
}

}  // namespace

int32_t RuntimeNumberOf(const std::error_code& error) {
  switch (error.value()) {
    case ENOENT:
      return errFileNotFound;
    case ENOTDIR:
      return errPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return errPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return errDiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return errBadFileNameOrNumber;
    default:
      return errPathFileAccess;
  }
}

void RaiseFileError(const std::error_code& error) {
  RaiseRuntime(RuntimeNumberOf(error));
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) RaiseErrno(PathErrno(path));
  struct stat info;
  if (::fstat(fd.get(), &info) != 0) RaiseErrno(errno);
  if (!S_ISREG(info.st_mode)) RaiseRuntime(errPathFileAccess);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      RaiseErrno(errno);
    }
    if (got == 0) return bytes;
    bytes.append(chunk, static_cast<size_t>(got));
  }
}

namespace {

// Moves the temporary to `path`; without `replace` an existing `path` is left alone and EEXIST
// answered. renameat2 makes that one step; where the file system lacks it, link does the same.
int Publish(const std::filesystem::path& temporary, const std::filesystem::path& path,
            bool replace) {
  if (replace) return ::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  if (::link(temporary.c_str(), path.c_str()) != 0) return errno;
  ::unlink(temporary.c_str());
  return 0;
}

// Writes `bytes` to a fresh temporary sibling and publishes it as `path`.
int WriteThroughTemporary(const std::filesystem::path& path, std::string_view bytes, bool replace) {
  const std::filesystem::path folder = FolderOf(path);
  struct stat folder_info;
  if (::stat(folder.c_str(), &folder_info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) RaiseRuntime(errPathNotFound);
    RaiseErrno(errno);
  }
  if (!S_ISDIR(folder_info.st_mode)) RaiseRuntime(errPathNotFound);

  std::filesystem::path temporary;
  bool created = false;
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST && !created; ++attempt) {
    temporary = TemporarySibling(path);
    error = FillTemporary(temporary, path, bytes, created);
  }
  if (error == 0) error = Publish(temporary, path, replace);
  if (error != 0) {
    if (created) ::unlink(temporary.c_str());
    return error;
  }
  SyncFolder(folder);
  return 0;
}

}  // namespace

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  if (int error = WriteThroughTemporary(path, bytes, true)) RaiseErrno(error);
}

bool CreateFileExclusively(const std::filesystem::path& path, std::string_view bytes) {
  const int error = WriteThroughTemporary(path, bytes, false);
  if (error == EEXIST) return false;
  if (error != 0) RaiseErrno(error);
  return true;
}

std::optional<double> SecondsSinceChange(const std::filesystem::path& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec - info.st_mtim.tv_sec) +
         static_cast<double>(now.tv_nsec - info.st_mtim.tv_nsec) / 1e9;
}

void RemoveFile(const std::filesystem::path& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) RaiseRuntime(errPathFileAccess);
  if (::unlink(path.c_str()) != 0) RaiseErrno(PathErrno(path));
}

}  // namespace zuv
