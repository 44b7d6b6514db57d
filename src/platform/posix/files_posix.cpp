#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "zuveza/error.h"
#include "platform/file_errors.h"
#include "platform/files.h"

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

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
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
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    if (created) ::unlink(temporary.c_str());
    RaiseErrno(error);
  }
  SyncFolder(folder);
}

void RemoveFile(const std::filesystem::path& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) RaiseRuntime(errPathFileAccess);
  if (::unlink(path.c_str()) != 0) RaiseErrno(PathErrno(path));
}

}  // namespace zuv
