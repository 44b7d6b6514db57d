#pragma once

#include <cstddef>
#include <memory>

namespace zuv::basic {

// A call stack of the engine's own: deep Basic calls move onto one when the stack they run on
// gets low, so recursion depth does not depend on the stack the host gave its thread.
class SideStack {
 public:
  using Task = void (*)(void*) noexcept;
  struct Context;  // each platform's own: the stack and what switching to it needs

  // Reserves `bytes` of stack; std::bad_alloc when the system has none to give.
  explicit SideStack(size_t bytes);
  ~SideStack();
  SideStack(const SideStack&) = delete;
  SideStack& operator=(const SideStack&) = delete;

  // Runs task(arg) on this stack and returns when it ends. Stacks are entered and left in
  // nested order, as calls are.
  void Run(Task task, void* arg);
  size_t Bytes() const { return bytes_; }

 private:
  std::unique_ptr<Context> context_;
  size_t bytes_;
};

}  // namespace zuv::basic
