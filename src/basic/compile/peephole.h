#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "compile/block_kernels.h"
#include "compile/instrs.h"
#include "compile/loop_kernels.h"
#include "vm/machine.h"

namespace zuv::basic {

struct AccumulateLocalDouble;
struct AssignDouble;
struct AssignLocalDouble;

// The transfer loops of the generated code:
//   k = 1
//   dblA = arr(k)  |  arr(k) = dblA
//   k = k + 1
//   ...
// or the same with constant indexes 1, 2, 3, ... and no k.
// The fused step sets k, checks every index at once and copies; when anything is unusual it
// leaves the original statements, which follow it, to do the work.
struct TransferCopy final : InstrOf<InstrKind::TransferCopy> {
  int32_t counter = -1;  // the generated form's index variable; -1 for constant indexes
  int32_t array_ref = -1;
  bool to_array = false;
  // Where each step's module slot starts, in bytes from the first slot: the copies index with
  // no multiply by the slot size.
  std::vector<uint32_t> slot_offsets;
  int32_t after = 0;  // first instruction past the sequence
  void Run(Frame& f) override;
  size_t Steps() const { return slot_offsets.size(); }
  void AddStep(int32_t global) {
    slot_offsets.push_back(static_cast<uint32_t>(static_cast<size_t>(global) * sizeof(Value)));
  }
  // Copies between the module slots and a Double array with these bounds; false (and no
  // copy) when the array is too short. Inline: the host's transfer calls come straight here.
  bool Copy(std::vector<Value>& g, double* data, int64_t lower, int64_t upper) const {
    const size_t n = slot_offsets.size();
    if (lower > 1 || upper < static_cast<int64_t>(n)) return false;
    double* d = data + (1 - lower);
    char* module_slots = reinterpret_cast<char*>(g.data());
    const uint32_t* at = slot_offsets.data();
    if (to_array) {
      for (size_t i = 0; i < n; ++i)
        d[i] = reinterpret_cast<Value*>(module_slots + at[i])->RawReal();
    } else {
      for (size_t i = 0; i < n; ++i)
        *reinterpret_cast<Value*>(module_slots + at[i])->RealSlot() = d[i];
    }
    return true;
  }
};

// The Next of a Long For loop whose body is one statement: it runs the further passes itself,
// so they cost no trip through the dispatch loop. A body that jumps (Exit For, GoTo) or fails
// leaves the loop to the dispatch loop, with pc and cur as an unfused loop has them.
struct ForNextOneStatement final : InstrOf<InstrKind::ForNextOneStatement>, LoopEntry {
  int32_t slot, limit_slot, step_slot;
  int32_t body_at;  // the body is the instruction just before this one
  Instr* body;
  std::vector<ElementNode*> armed;  // ArmableElements of the body
  // Kernels of a body that keeps its arrays, run in place of its nodes.
  ElementCopy copy;
  RowUpdate update;
  DotStep dot;
  SumStep sum;
  std::unique_ptr<BlockAssign> block;  // any other element assignment that blocks of turns take
  std::unique_ptr<BlockAssignKernel::Lines> block_lines;  // with `block`
  // The body when it is s = s + expr: called directly, as it never jumps.
  AccumulateLocalDouble* accumulate = nullptr;
  AssignLocalDouble* assign = nullptr;  // or x = expr, called directly too
  AssignDouble* assign_element = nullptr;
  AssignValue* long_store = nullptr;  // LongStoreOf the body
  void Run(Frame& f) override { Passes(f, false); }
  void Enter(Frame& f) override { Passes(f, true); }

 private:
  void Passes(Frame& f, bool first);
  template <typename Body, typename Kernel>
  void Loop(Frame& f, Body& b, const Kernel& kernel, bool first);
};

// The Next of a Long For loop whose body swaps two Double elements through a local:
//   t = x(..): x(..) = y(..): y(..) = t
// When both elements stay in bounds for every further pass it runs those passes itself;
// otherwise it is the plain Next, and the statements do the work.
struct ForNextSwap final : JumpOf<InstrKind::ForNextSwap> {
  int32_t slot, limit_slot, step_slot;
  int32_t body_at;  // the first of the three statements
  int32_t temp;     // t
  ElementNode* first;
  ElementNode* second;
  void Run(Frame& f) override;
};

// The one statement of a generated accessor, `Name = dblName` or `dblName = NewValue`, as one
// step without expression nodes: a module holds four accessors for every variable. The result
// or the argument is the procedure's first slot or reference, so that the step fits the
// smallest heap block.
struct ReadGlobalDouble final : InstrOf<InstrKind::ReadGlobalDouble> {
  int32_t global;
  explicit ReadGlobalDouble(int32_t g) : global(g) {}
  void Run(Frame& f) override {
    *f.L[0].RealSlot() = f.m->globals[static_cast<size_t>(global)].RawReal();
  }
};

struct StoreGlobalDoubleFromRef final : InstrOf<InstrKind::StoreGlobalDoubleFromRef> {
  int32_t global;
  explicit StoreGlobalDoubleFromRef(int32_t g) : global(g) {}
  void Run(Frame& f) override {
    *f.m->globals[static_cast<size_t>(global)].RealSlot() = *static_cast<double*>(f.R[0]);
  }
};

// k = k + 1 on a Long local, as one step without expression nodes: the generated transfers
// hold one for every variable. Fails as the statement does, with 6 past the Long range.
struct IncrementLocalLong final : InstrOf<InstrKind::IncrementLocalLong> {
  int32_t slot;
  explicit IncrementLocalLong(int32_t s) : slot(s) {}
  void Run(Frame& f) override {
    const int64_t n = f.L[slot].RawInt() + 1;
    if (n > INT32_MAX) [[unlikely]]
      Fail(ErrorNumber::Overflow);
    f.L[slot].SetInt(ValueKind::Long, n);
  }
};

// A step of a transfer's statements after the first, dblA = arr(k) or arr(k) = dblA: it reads
// or writes through the element node of the first step, which is the same expression, as a
// program holds one step for every variable. Runs as the statement it stands for.
struct TransferStepFromArray final : InstrOf<InstrKind::TransferStepFromArray> {
  int32_t global;
  ElementNode* element;  // owned by the first step
  TransferStepFromArray(int32_t g, ElementNode* e) : global(g), element(e) {}
  void Run(Frame& f) override {
    const double d = element->EvalD(f);
    *f.m->globals[static_cast<size_t>(global)].RealSlot() = d;
  }
};

struct TransferStepToArray final : InstrOf<InstrKind::TransferStepToArray> {
  int32_t global;
  ElementNode* element;  // owned by the first step
  TransferStepToArray(int32_t g, ElementNode* e) : global(g), element(e) {}
  void Run(Frame& f) override;
};

// A loop instruction that takes the place of `next`: its place in the code, its counter and
// the hidden slots of its limit and step.
template <class Loop>
void TakeLoopOf(Loop& fused, const ForNextLocalLong& next) {
  fused.line = next.line;
  fused.column = next.column;
  fused.part = next.part;
  fused.slot = next.slot;
  fused.limit_slot = next.limit_slot;
  fused.step_slot = next.step_slot;
}

// The ForStart of the loop whose Next, at `at`, is `next`, when it sets up that loop's variable
// and hidden slots and jumps past the Next; null otherwise.
ForStart* StartOf(Proc& proc, const ForNextLocalLong& next, size_t at);

// Puts in place of each Next of a Long local the loop that `build(next, at)` makes of it, when
// it makes one, and lets the loop's For enter it directly.
template <class Build>
void ReplaceLoops(Proc& proc, Build build) {
  for (size_t i = 0; i < proc.code.size(); ++i) {
    auto* next = As<ForNextLocalLong>(proc.code[i].get());
    if (!next) continue;
    auto fused = build(*next, i);
    if (!fused) continue;
    if (ForStart* start = StartOf(proc, *next, i)) start->entry = fused.get();
    proc.code[i] = std::move(fused);
  }
}

// Rewrites known statement sequences of a finished procedure into faster equivalents.
void Peephole(Proc& proc);

}  // namespace zuv::basic
