#include "store/program_lock.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "store/program_file.h"
#include "store/user_program_folder.h"

namespace zuv {

namespace {

struct Held {
  std::thread::id owner;
  int depth = 0;
  std::unique_ptr<FileLock> lock;  // null while the owner waits for the other processes
};

std::mutex held_mutex;
std::condition_variable held_changed;
std::map<std::string, Held> held;  // by lock file path

std::string LockPathOf(const std::string& name) {
  return GetUserProgramFolder(kStoreFolderBuffer) + "." + name + kProgramFileExtension + ".lock";
}

}  // namespace

ProgramLock::ProgramLock(const std::string& name) {
  CheckProgramName(name);
  const std::string folder = GetUserProgramFolder(kStoreFolderBuffer);
  if (MapsIntoDriveRoot(folder)) CreateFolders(NativePath(folder + "x").parent_path());
  key_ = LockPathOf(name);
  const std::thread::id me = std::this_thread::get_id();
  std::unique_lock<std::mutex> guard(held_mutex);
  held_changed.wait(guard, [&] {
    auto found = held.find(key_);
    return found == held.end() || found->second.owner == me;
  });
  Held& entry = held[key_];
  if (entry.depth++ > 0) return;
  entry.owner = me;
  guard.unlock();
  std::unique_ptr<FileLock> lock;
  try {
    lock = FileLock::Acquire(NativePath(key_));
  } catch (...) {
    guard.lock();
    held.erase(key_);
    held_changed.notify_all();
    throw;
  }
  guard.lock();
  held[key_].lock = std::move(lock);
}

ProgramLock::~ProgramLock() {
  std::lock_guard<std::mutex> guard(held_mutex);
  auto found = held.find(key_);
  if (found == held.end() || --found->second.depth > 0) return;
  held.erase(found);  // the file lock goes with the entry
  held_changed.notify_all();
}

bool ProgramLock::IsFree(const std::string& name) {
  const std::string key = LockPathOf(name);
  {
    std::lock_guard<std::mutex> guard(held_mutex);
    if (held.count(key) != 0) return false;
  }
  return FileLock::TryAcquire(NativePath(key)) != nullptr;
}

}  // namespace zuv
