#pragma once

#include <cstdint>
#include <utility>

namespace zuv {

// Intrusive reference count with the AddRef/Release semantics of Automation. Single-threaded:
// every object lives on the host's thread, so the counters are plain integers.
class RefCounted {
 public:
  RefCounted() { ++live_objects_; }
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  uint32_t AddRef() { return ++refs_; }
  uint32_t Release() {
    const uint32_t left = --refs_;
    if (left == 0) Destroy();
    return left;
  }
  uint32_t RefCount() const { return refs_; }

  // The Automation wrapper of this object, if one exists; it keeps object identity across
  // calls (one wrapper per object). Cleared by the wrapper when it goes.
  void* Peer() const { return peer_; }
  void SetPeer(void* peer) { peer_ = peer; }

  // Objects of the component alive in this process (the unload check needs it).
  static int64_t LiveObjects() { return live_objects_; }

 protected:
  virtual ~RefCounted() { --live_objects_; }

 private:
  // Out of line on purpose: inlined, GCC follows the delete into paths that a live Ref's count
  // rules out and reports the next Release of that object as a use after free.
  [[gnu::noinline]] void Destroy() { delete this; }

  uint32_t refs_ = 0;
  void* peer_ = nullptr;
  static inline int64_t live_objects_ = 0;
};

// Counted pointer to a RefCounted object. A raw T* elsewhere is a non-owning back-pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  Ref(const Ref& other) : Ref(other.p_) {}
  Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  ~Ref() { reset(); }

  Ref& operator=(Ref other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }

  void reset() {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }

  // Adopts a pointer whose count the caller already holds (no AddRef).
  static Ref Adopt(T* p) {
    Ref r;
    r.p_ = p;
    return r;
  }
  // Gives up ownership without releasing; the caller now owns one count.
  T* Detach() { return std::exchange(p_, nullptr); }

 private:
  T* p_ = nullptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace zuv
