#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "lex/text_arena.h"
#include "lex/token.h"

namespace zuv::basic {

// The tokens of one compile and the texts they point into besides the source. Tokens sit in
// fixed blocks: the list grows without copying what it holds, and a large module's tokens
// never form one allocation that the allocator maps and unmaps afresh on every compile.
class TokenList {
 public:
  size_t size() const { return size_; }
  const Token& operator[](size_t i) const { return blocks_[i >> kShift][i & kMask]; }
  const Token& back() const { return (*this)[size_ - 1]; }
  Token& emplace_back() {
    if ((size_ & kMask) == 0 && (size_ >> kShift) == blocks_.size())
      blocks_.push_back(std::make_unique<Token[]>(kBlockTokens));
    Token& t = blocks_[size_ >> kShift][size_ & kMask];
    t = Token{};
    ++size_;
    return t;
  }
  void pop_back() { --size_; }
  // Frees the blocks wholly before token `index`, which are read no more: their memory goes
  // to what the parse builds next.
  void ReleaseBefore(size_t index) {
    for (size_t b = released_; b < (index >> kShift); ++b) blocks_[b].reset();
    if ((index >> kShift) > released_) released_ = index >> kShift;
  }

  TextArena texts;

 private:
  static constexpr size_t kShift = 9;
  static constexpr size_t kBlockTokens = size_t{1} << kShift;
  static constexpr size_t kMask = kBlockTokens - 1;

  std::vector<std::unique_ptr<Token[]>> blocks_;
  size_t size_ = 0;
  size_t released_ = 0;  // blocks before this one are freed
};

}  // namespace zuv::basic
