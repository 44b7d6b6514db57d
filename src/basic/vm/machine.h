#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/lib/errors.h"
#include "sema/types.h"
#include "vm/inline_one_list.h"
#include "vm/node_kinds.h"
#include "vm/side_stack.h"
#include "zuvbasic/diagnostic.h"
#include "zuvbasic/host.h"
#include "zuvbasic/value.h"

namespace zuv::basic {

struct BlockProgram;
struct ElementNode;
struct Frame;
struct Proc;

// An expression compiled to a node specialised by operand types. The typed entry points let a
// Double expression run without boxing; every node answers all of them.
struct Expr {
  VarType type;
  explicit Expr(ExprKind k) : kind_(k) {}
  virtual ~Expr() = default;
  ExprKind Kind() const { return kind_; }
  virtual Value Eval(Frame& f) = 0;
  virtual double EvalD(Frame& f);
  virtual int64_t EvalI(Frame& f);  // rounded to a Long with Basic's rules
  virtual bool EvalB(Frame& f);
  // The storage behind a variable or element, when the expression is one.
  virtual Value* Address(Frame&) { return nullptr; }
  virtual double* AddressD(Frame&) { return nullptr; }
  virtual bool IsConstant() const { return false; }
  // Reads only slots and constants: no calls, no side effects, nothing that can re-enter.
  virtual bool Pure() const { return false; }
  // Cannot re-dimension, erase or replace an array, nor run anything that could; adds the
  // elements it reads that a loop may locate through their arrays taken once (ElementNode::Arm).
  virtual bool KeepsArrays(std::vector<ElementNode*>&) { return Pure(); }
  // Appends this Double expression's steps for a kernel over many loop turns; false when it
  // has a part that the kernel cannot take.
  virtual bool EmitBlock(BlockProgram&) const { return false; }

 private:
  ExprKind kind_;  // set by ExprOf
};
using ExprP = std::unique_ptr<Expr>;

// The base of a node class whose instances all have kind K.
template <ExprKind K>
struct ExprOf : Expr {
  static constexpr bool Holds(ExprKind k) {
    static_assert(!IsSharedKind(K), "several classes share this kind");
    return k == K;
  }
  ExprOf() : Expr(K) {}
};

// One step of a procedure's flat code. Jumps set f.pc.
struct Instr {
  int line = 0;
  int column = 0;
  CodePart part = CodePart::Visible;
  virtual ~Instr() = default;
  virtual void Run(Frame& f) = 0;
  // Answered by InstrOf or JumpOf. Virtual: the base has no spare byte to store it in, a field
  // would enlarge most instructions, and only compile-time passes ask.
  virtual InstrKind Kind() const = 0;
};
using InstrP = std::unique_ptr<Instr>;

// The base of an instruction class that is not a jump.
template <InstrKind K>
struct InstrOf : Instr {
  static_assert(!IsJumpKind(K), "a jump derives from JumpOf");
  static constexpr bool Holds(InstrKind k) { return k == K; }
  InstrKind Kind() const final { return K; }
};

struct Param {
  std::string name;
  VarType type;
  bool by_ref = true;
  bool optional = false;
  bool param_array = false;
  int32_t slot = -1;  // local slot (the value itself, or the copy a ByRef binds to)
  int32_t ref = -1;   // ref slot for ByRef parameters
  // Optional x = 1: held apart, as a Value is large and most parameters have no default.
  std::unique_ptr<const Value> default_value;
};

enum class ProcKind : uint8_t { Sub, Function, PropertyGet, PropertyLet, PropertySet };

// A module holds one for every procedure, the generated accessors included: the small fields
// sit together behind the large ones, so that a record fills a 144-byte heap block.
struct Proc {
  std::string lower;
  std::vector<Param> params;
  InlineOneList<VarType> slot_types;  // initial type of every local slot
  InlineOneList<InstrP> code;
  // A procedure that is nothing but a fused transfer loop over its one array parameter.
  const struct TransferCopy* transfer = nullptr;
  // A Function of Double parameters whose body is one pure assignment to its result: calls
  // evaluate this expression in a small frame of their own.
  Expr* inline_body = nullptr;
  int32_t result_slot = -1;  // a Function's or Get's result: its type is the slot's
  int32_t ref_count = 0;
  // A Get returning a module Double or a Let storing its Double argument into one: call
  // sites read or write the module slot directly.
  int32_t trivial_global = -1;
  // When every slot is a Double, Long or Integer scalar (no array, text or object): a frame
  // starts them at zero without looking at their types, and leaves them without clearing, as
  // nothing in them needs releasing (plain_slots). The kinds of the first kPackedKinds slots
  // are packed here, two bits each; the frame reads those of any further slots from slot_types.
  uint16_t plain_slot_kinds = 0;
  static constexpr size_t kPackedKinds = 8;
  ProcKind kind = ProcKind::Sub;
  bool all_static : 1 = false;  // Static Sub/Function: every local keeps its value
  bool defined : 1 = false;     // its body was compiled
  bool plain_slots : 1 = false;
  bool inline_by_ref : 1 = false;  // every parameter of the inline body is ByRef
  size_t MinArgs() const;
  // Variant for a Sub or Let.
  VarType Result() const {
    return result_slot < 0 ? VarType{} : slot_types[static_cast<size_t>(result_slot)];
  }
};
static_assert(sizeof(void*) != 8 || sizeof(Proc) <= 136, "a Proc outgrows its heap block");

// Storage for frames: chunks that never move, so ByRef pointers stay valid while a call runs,
// and that are kept between calls, so a call in steady state allocates nothing.
template <typename T>
class ChunkStack {
 public:
  T* Push(size_t n) {
    if (n == 0) return nullptr;
    for (;;) {
      if (current_ < chunks_.size()) {
        Chunk& c = chunks_[current_];
        if (c.size - c.used >= n) {
          T* p = c.data.get() + c.used;
          c.used += n;
          return p;
        }
        if (current_ + 1 < chunks_.size()) {
          ++current_;
          continue;
        }
      }
      // Small at first, as most runs need a few slots; each further chunk twice the last.
      size_t size = chunks_.empty() ? kFirstChunk : std::min(chunks_.back().size * 2, kMaxChunk);
      if (size < n) size = n;
      chunks_.push_back(Chunk{std::make_unique<T[]>(size), size, 0});
      current_ = chunks_.size() - 1;
    }
  }
  // Frames leave in the reverse order of Push.
  void Pop(size_t n) {
    if (n == 0) return;
    chunks_[current_].used -= n;
    while (current_ > 0 && chunks_[current_].used == 0) --current_;
  }

 private:
  static constexpr size_t kFirstChunk = 32, kMaxChunk = 1024;
  struct Chunk {
    std::unique_ptr<T[]> data;
    size_t size = 0;
    size_t used = 0;
  };
  std::vector<Chunk> chunks_;
  size_t current_ = 0;
};

struct ErrState {
  int32_t number = 0;
  std::string description;
  std::string source;
  int line = 0;
  void Clear() {
    number = 0;
    description.clear();
    source.clear();
    line = 0;
  }
};

struct Module;

// Everything a running macro reaches: the module's storage, Err, the host and the stop flag.
struct Machine {
  Module* module = nullptr;
  std::vector<Value> globals;
  ChunkStack<Value> values;
  ChunkStack<void*> refs;
  ErrState err;
  std::shared_ptr<Host> host;
  RunObserver* observer = nullptr;
  std::atomic<bool> running{false};
  std::atomic<bool> stop_requested{false};
  std::chrono::nanoseconds time_budget{0};
  uint64_t step_budget = 0;
  uint64_t steps = 0;
  std::chrono::steady_clock::time_point deadline;
  int depth = 0;
  // A call made below this address moves onto the next side stack.
  uintptr_t stack_floor = 0;
  std::vector<std::unique_ptr<SideStack>> side_stacks;  // kept until the outermost call ends
  size_t side_stacks_used = 0;
  std::string print_line;      // Debug.Print text waiting for its line end
  std::vector<int32_t> gosub;  // return points of GoSub, all frames
  bool text_compare = false;

  // How much of the host's stack a run takes before its calls move to side stacks.
  static constexpr uintptr_t kHostStackBytes = 256 * 1024;

  // Polled at back-edges and calls.
  // The stop flag and the budgets are looked at every kPollPeriod polls; under a time budget
  // at every poll while polls come more than kPollGap apart (each loop turn copies a long
  // text, say), so that the deadline holds however heavy one turn is.
  static constexpr uint32_t kPollPeriod = 256;
  static constexpr std::chrono::milliseconds kPollGap{1};
  void Poll() {
    if (--polls_left_ != 0) [[likely]]
      return;
    SlowPoll();
  }
  void SlowPoll();
  // Polls that may be taken at once, as a kernel running that many loop turns does, without
  // one of them reaching SlowPoll.
  uint32_t QuietPolls() const { return polls_left_ - 1; }
  void TakeQuietPolls(uint32_t n) { polls_left_ -= n; }
  uint32_t polls_left_ = kPollPeriod;
  uint32_t poll_period_ = kPollPeriod;
  bool announce_pending_ = false;  // the observer has not yet heard of this run
  uint32_t announce_polls_ = 1;    // the poll that tells it, counted from the run's start
  std::chrono::steady_clock::time_point last_poll_;
};

// What an error does in a procedure, as its last On Error statement left it.
enum class ErrorTrap : uint8_t { None, GoToHandler, ResumeNext };

struct Frame {
  Machine* m = nullptr;
  const Proc* proc = nullptr;
  Value* L = nullptr;  // locals
  void** R = nullptr;  // ByRef parameters: double* for Double, Value* for everything else
  int32_t pc = 0;
  int32_t cur = 0;
  // On Error state of this procedure.
  ErrorTrap on_error = ErrorTrap::None;
  bool in_handler = false;
  int32_t handler = 0;
  int32_t err_pc = 0;
  uint32_t gosub_base = 0;  // this frame's part of the machine's GoSub stack starts here
};

// Takes the failure being handled in the frame's code: its handler takes it and the code goes
// on from f.pc, or it leaves again.
void TakeFailure(Frame& f);

// Runs `proc` with the frame already bound; errors without a handler leave as RuntimeError.
// Inline: every run and call steps through this loop, and a short run pays for little else.
[[gnu::always_inline]] inline void Execute(Frame& f) {
  const InlineOneList<InstrP>& code = f.proc->code;
  const int32_t n = static_cast<int32_t>(code.size());
  for (;;) {
    try {
      while (f.pc < n) {
        f.cur = f.pc++;
        code[static_cast<size_t>(f.cur)]->Run(f);
      }
      break;
    } catch (...) {
      TakeFailure(f);
    }
  }
  if (f.in_handler) [[unlikely]]
    f.m->err.Clear();
}
// Works out how frames of the finished procedure start and end.
void PrepareFrames(Proc& p);
// Prepares the machine for an outermost call from the host; inline, as every run starts here.
inline void StartOutermost(Machine& m) {
  m.gosub.clear();
  m.stack_floor =
      reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) - Machine::kHostStackBytes;
  m.depth = 0;
  m.steps = 0;
  m.polls_left_ = m.poll_period_ = Machine::kPollPeriod;
  if (m.time_budget.count() != 0) [[unlikely]] {
    m.last_poll_ = std::chrono::steady_clock::now();
    m.deadline = m.last_poll_ + m.time_budget;
    m.polls_left_ = m.poll_period_ = 1;
  }
  // The first poll tells the observer; the budgets' schedule stays as it was.
  m.announce_pending_ = m.observer != nullptr;
  if (m.announce_pending_) m.polls_left_ = m.announce_polls_ = 1;
}

}  // namespace zuv::basic
