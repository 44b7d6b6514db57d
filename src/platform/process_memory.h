#pragma once

#include <cstdint>

namespace zuv {

// The memory the process holds now (resident set on POSIX, private bytes on Windows); 0 when
// the system does not tell.
uint64_t ProcessMemoryBytes();

}  // namespace zuv
