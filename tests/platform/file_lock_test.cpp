#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace zuv {
namespace {

using testing::TempFolder;

TEST(FileLock, ExcludesOtherHoldersAndLeavesNoFileBehind) {
  TempFolder temp;
  const std::filesystem::path lock_file = temp.Path() / ".P.ucx.lock";
  {
    std::unique_ptr<FileLock> held = FileLock::Acquire(lock_file);
    EXPECT_EQ(FileLock::TryAcquire(lock_file), nullptr);
  }
  EXPECT_FALSE(std::filesystem::exists(lock_file));
  EXPECT_NE(FileLock::TryAcquire(lock_file), nullptr);
}

// The system drops the lock of a holder that dies: a killed save blocks nobody.
TEST(FileLock, AKilledHolderBlocksNobody) {
  TempFolder temp;
  const std::filesystem::path lock_file = temp.Path() / ".P.ucx.lock";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    std::unique_ptr<FileLock> held = FileLock::Acquire(lock_file);
    char byte = 1;
    (void)!::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(FileLock::TryAcquire(lock_file), nullptr);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_NE(FileLock::Acquire(lock_file), nullptr);
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace zuv
