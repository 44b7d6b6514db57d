#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace zuv::basic {

// Keeps the texts of one compile in blocks that never move, so views into it stay valid
// while the arena lives (and after it moves). Blocks stay below the size the allocator maps
// on its own, so a large compile does not map and unmap its texts afresh each time.
class TextArena {
 public:
  // Room for `n` characters, to be filled by the caller.
  char* Grab(size_t n) {
    if (n > left_) NewBlock(n);
    char* p = next_;
    next_ += n;
    left_ -= n;
    return p;
  }
  std::string_view Keep(std::string_view s) {
    char* p = Grab(s.size());
    s.copy(p, s.size());
    return {p, s.size()};
  }

 private:
  static constexpr size_t kBlockSize = 32 * 1024;
  void NewBlock(size_t at_least) {
    size_t size = at_least > kBlockSize ? at_least : kBlockSize;
    blocks_.push_back(std::make_unique<char[]>(size));
    next_ = blocks_.back().get();
    left_ = size;
  }

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  size_t left_ = 0;
};

}  // namespace zuv::basic
