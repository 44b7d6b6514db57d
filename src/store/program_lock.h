#pragma once

#include <string>

namespace zuv {

// Holds the lock of one program of the user-program folder while it lives: every read, change
// and write of that program's file by this component happens under it, so that two processes
// never interleave a read-change-write of one program. The lock file is ".NAME.ucx.lock"
// beside the program file; the operating system drops a dead holder's lock. Within a process
// the lock is re-entrant on the thread that holds it (a host that locks a program for a
// command can call Save, which locks it too); another thread waits.
class ProgramLock {
 public:
  explicit ProgramLock(const std::string& name);
  ProgramLock(const ProgramLock&) = delete;
  ProgramLock& operator=(const ProgramLock&) = delete;
  ~ProgramLock();

  // Whether the lock of `name` is free at this moment, in no process (this one included).
  static bool IsFree(const std::string& name);

 private:
  std::string key_;
};

}  // namespace zuv
