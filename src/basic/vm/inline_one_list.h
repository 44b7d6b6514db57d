#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace zuv::basic {

// A list with the interface of a vector, for the code and slot types of a procedure. Most
// procedures of a loaded program are generated accessors of one instruction and one slot:
// that one item is held in place, where a vector would take a heap block of its own. On the
// heap the list holds the power of two at or above its size, so that no capacity is stored
// and the list takes no more room than a vector. Not movable: the pointer may point inside.
template <typename T>
class InlineOneList {
 public:
  InlineOneList() = default;
  InlineOneList(const InlineOneList&) = delete;
  InlineOneList& operator=(const InlineOneList&) = delete;
  ~InlineOneList() {
    if (!Inline()) delete[] data_;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

  void push_back(T item) {
    if (Full()) Grow();
    data_[size_++] = std::move(item);
  }
  void insert(T* at, T item) {
    const size_t index = static_cast<size_t>(at - data_);
    push_back(T());
    std::move_backward(data_ + index, data_ + size_ - 1, data_ + size_);
    data_[index] = std::move(item);
  }

 private:
  bool Inline() const { return data_ == &one_; }
  bool Full() const { return Inline() ? size_ == 1 : (size_ & (size_ - 1)) == 0; }
  void Grow() {
    T* fresh = new T[size_ * 2];
    std::move(data_, data_ + size_, fresh);
    if (!Inline()) delete[] data_;
    data_ = fresh;
  }

  T* data_ = &one_;
  uint32_t size_ = 0;
  T one_{};
};

}  // namespace zuv::basic
