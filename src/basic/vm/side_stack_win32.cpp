#include <windows.h>

#include <new>

#include "vm/side_stack.h"

namespace zuv::basic {

// A fiber: Windows switches the thread's stack bounds with it, which its exception dispatch
// checks.
struct SideStack::Context {
  void* fiber = nullptr;
  void* back = nullptr;
  Task task = nullptr;
  void* arg = nullptr;
};

namespace {

VOID WINAPI Loop(LPVOID parameter) {
  auto* c = static_cast<SideStack::Context*>(parameter);
  for (;;) {  // a fiber that returned would end its thread
    c->task(c->arg);
    SwitchToFiber(c->back);
  }
}

// GCC reads the thread-block access through gs as an access out of bounds of address zero.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
void* CurrentFiber() {
  return GetCurrentFiber();
}
#pragma GCC diagnostic pop

}  // namespace

SideStack::SideStack(size_t bytes) : context_(std::make_unique<Context>()), bytes_(bytes) {
  context_->fiber = CreateFiberEx(0, bytes, FIBER_FLAG_FLOAT_SWITCH, Loop, context_.get());
  if (!context_->fiber) throw std::bad_alloc();
}

SideStack::~SideStack() {
  DeleteFiber(context_->fiber);
}

void SideStack::Run(Task task, void* arg) {
  // The host's thread becomes a fiber only while it lends itself to the first side stack.
  const bool convert = !IsThreadAFiber();
  if (convert && !ConvertThreadToFiberEx(nullptr, FIBER_FLAG_FLOAT_SWITCH)) throw std::bad_alloc();
  Context& c = *context_;
  c.back = CurrentFiber();
  c.task = task;
  c.arg = arg;
  SwitchToFiber(c.fiber);
  if (convert) ConvertFiberToThread();
}

}  // namespace zuv::basic
