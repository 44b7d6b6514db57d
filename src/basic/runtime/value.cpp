#include "zuvbasic/value.h"

#include <atomic>

namespace zuv::basic {

uint64_t ValueArray::NextLayout() {
  // Shared by the engines of every thread; 64 bits never run out.
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Value::Release() {
  str_.clear();
  obj_.reset();
  arr_.reset();
}

}  // namespace zuv::basic
