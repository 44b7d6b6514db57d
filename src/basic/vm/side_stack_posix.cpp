#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <new>

#include "vm/side_stack.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZUV_BASIC_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUV_BASIC_ASAN 1
#endif
#endif
#ifdef ZUV_BASIC_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace zuv::basic {

struct SideStack::Context {
  void* mapping = nullptr;  // a guard page below the stack
  size_t mapped = 0;
  void* low = nullptr;
  ucontext_t self{};  // where the stack waits for its next task
  ucontext_t back{};  // where Run waits for the task to end
  Task task = nullptr;
  void* arg = nullptr;
  // The address sanitizer is told of every switch, so that it checks the right stack.
  void* fake_stack = nullptr;
  const void* back_low = nullptr;
  size_t back_bytes = 0;
};

namespace {

void StartSwitch([[maybe_unused]] void** fake_stack, [[maybe_unused]] const void* low,
                 [[maybe_unused]] size_t bytes) {
#ifdef ZUV_BASIC_ASAN
  __sanitizer_start_switch_fiber(fake_stack, low, bytes);
#endif
}

void FinishSwitch([[maybe_unused]] void* fake_stack, [[maybe_unused]] const void** low_before,
                  [[maybe_unused]] size_t* bytes_before) {
#ifdef ZUV_BASIC_ASAN
  __sanitizer_finish_switch_fiber(fake_stack, low_before, bytes_before);
#endif
}

// makecontext passes int arguments only: the context's address travels in two halves.
void Loop(unsigned high, unsigned low) {
  auto* c = reinterpret_cast<SideStack::Context*>((uintptr_t{high} << 32) | low);
  FinishSwitch(nullptr, &c->back_low, &c->back_bytes);
  for (;;) {
    c->task(c->arg);
    StartSwitch(&c->fake_stack, c->back_low, c->back_bytes);
    swapcontext(&c->self, &c->back);
    FinishSwitch(c->fake_stack, &c->back_low, &c->back_bytes);
  }
}

}  // namespace

SideStack::SideStack(size_t bytes) : context_(std::make_unique<Context>()), bytes_(bytes) {
  Context& c = *context_;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  c.mapped = bytes + page;
  c.mapping = mmap(nullptr, c.mapped, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (c.mapping == MAP_FAILED) throw std::bad_alloc();
  mprotect(c.mapping, page, PROT_NONE);  // an overflow faults instead of writing on
  c.low = static_cast<char*>(c.mapping) + page;
  if (getcontext(&c.self) != 0) {
    munmap(c.mapping, c.mapped);
    throw std::bad_alloc();
  }
  c.self.uc_stack.ss_sp = c.low;
  c.self.uc_stack.ss_size = bytes;
  c.self.uc_link = nullptr;
  const auto address = reinterpret_cast<uintptr_t>(&c);
  makecontext(&c.self, reinterpret_cast<void (*)()>(Loop), 2, static_cast<unsigned>(address >> 32),
              static_cast<unsigned>(address));
}

SideStack::~SideStack() {
#ifdef ZUV_BASIC_ASAN
  // The frames left waiting on the stack keep their poisoning; the next mapping there must not.
  ASAN_UNPOISON_MEMORY_REGION(context_->low, bytes_);
#endif
  munmap(context_->mapping, context_->mapped);
}

void SideStack::Run(Task task, void* arg) {
  Context& c = *context_;
  c.task = task;
  c.arg = arg;
  void* fake_stack = nullptr;
  StartSwitch(&fake_stack, c.low, bytes_);
  swapcontext(&c.back, &c.self);
  FinishSwitch(fake_stack, nullptr, nullptr);
}

}  // namespace zuv::basic
