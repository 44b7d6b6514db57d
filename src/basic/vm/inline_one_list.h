#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace zuv::basic {

// The flat code of one procedure, with the interface of a vector. Most procedures of a loaded
// program are generated accessors of one instruction: that one is held in place, where a
// vector would take a heap block of its own. Not movable, as the pointer may point inside.
template <typename P>
class InlineOneList {
 public:
  InlineOneList() = default;
  InlineOneList(const InlineOneList&) = delete;
  InlineOneList& operator=(const InlineOneList&) = delete;
  ~InlineOneList() { Release(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  P& operator[](size_t i) { return data_[i]; }
  const P& operator[](size_t i) const { return data_[i]; }
  P* begin() { return data_; }
  P* end() { return data_ + size_; }
  const P* begin() const { return data_; }
  const P* end() const { return data_ + size_; }

  void push_back(P item) {
    if (size_ == capacity_) Reallocate(capacity_ * 2);
    data_[size_++] = std::move(item);
  }
  void insert(P* at, P item) {
    const size_t index = static_cast<size_t>(at - data_);
    push_back(P());
    std::move_backward(data_ + index, data_ + size_ - 1, data_ + size_);
    data_[index] = std::move(item);
  }
  void shrink_to_fit() {
    if (capacity_ > size_ && capacity_ > 1) Reallocate(size_);
  }

 private:
  bool Inline() const { return data_ == &one_; }
  // To the one place in line for `capacity` 1 or less.
  void Reallocate(size_t capacity) {
    P* fresh = capacity <= 1 ? &one_ : new P[capacity];
    if (fresh == data_) return;
    std::move(data_, data_ + size_, fresh);
    Release();
    data_ = fresh;
    capacity_ = static_cast<uint32_t>(std::max<size_t>(capacity, 1));
  }
  void Release() {
    if (!Inline()) delete[] data_;
  }

  P one_;
  P* data_ = &one_;
  uint32_t size_ = 0;
  uint32_t capacity_ = 1;
};

}  // namespace zuv::basic
