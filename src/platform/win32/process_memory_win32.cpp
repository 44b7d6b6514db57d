#define PSAPI_VERSION 2  // K32GetProcessMemoryInfo of kernel32: no psapi.dll to link
#include <windows.h>
// after windows.h, whose types it uses
#include <psapi.h>

#include "platform/process_memory.h"

namespace zuv {

uint64_t ProcessMemoryBytes() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(),
                            reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof counters)) {
    return 0;
  }
  return counters.PrivateUsage;
}

}  // namespace zuv
