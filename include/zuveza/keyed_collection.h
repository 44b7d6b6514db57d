#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zuveza/error.h"
#include "zuveza/ref.h"

namespace zuv {

// The form under which two keys are the same key: ASCII letters and the letters of
// Windows-1252 compare without regard to letter case (keys end up in program files).
std::string FoldKey(std::string_view key);

// An ordered collection of counted references, each under a unique text key. Positions run
// from 1 to Count in the order of addition; removing an entry moves every later one down.
// Failures raise runtime errors: 9 for a position outside 1..Count, 5 for a key that is taken
// (Add) or missing (At by key).
template <class T>
class KeyedCollection {
 public:
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }

  void Add(std::string key, Ref<T> item) {
    std::string folded = FoldKey(key);
    if (index_.count(folded) != 0) RaiseRuntime(errInvalidCall);
    entries_.push_back(Entry{std::move(key), std::move(item)});
    index_.emplace(std::move(folded), entries_.size() - 1);
  }

  // 0 when no entry has this key.
  int32_t PositionOf(std::string_view key) const {
    auto found = index_.find(FoldKey(key));
    return found == index_.end() ? 0 : static_cast<int32_t>(found->second + 1);
  }
  bool Contains(std::string_view key) const { return PositionOf(key) != 0; }

  const Ref<T>& At(int32_t position) const { return entries_[Slot(position)].item; }
  const Ref<T>& At(std::string_view key) const {
    const int32_t position = PositionOf(key);
    if (position == 0) RaiseRuntime(errInvalidCall);
    return At(position);
  }
  const std::string& KeyAt(int32_t position) const { return entries_[Slot(position)].key; }

  void RemoveAt(int32_t position) {
    const size_t slot = Slot(position);
    index_.erase(FoldKey(entries_[slot].key));
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(slot));
    for (auto& [folded, i] : index_) {
      if (i > slot) --i;
    }
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

 private:
  struct Entry {
    std::string key;
    Ref<T> item;
  };

  size_t Slot(int32_t position) const {
    if (position < 1 || position > Count()) RaiseRuntime(errSubscriptOutOfRange);
    return static_cast<size_t>(position - 1);
  }

  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;  // folded key -> slot
};

}  // namespace zuv
