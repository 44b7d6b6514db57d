#pragma once

#include <vector>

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
  std::vector<int32_t> globals;
  int32_t after = 0;  // first instruction past the sequence
  void Run(Frame& f) override;
  // Copies between the module slots and a Double array with these bounds; false (and no
  // copy) when the array is too short. Inline: the host's transfer calls come straight here.
  bool Copy(std::vector<Value>& g, double* data, int64_t lower, int64_t upper) const {
    const size_t n = globals.size();
    if (lower > 1 || upper < static_cast<int64_t>(n)) return false;
    double* d = data + (1 - lower);
    Value* module_slots = g.data();
    const int32_t* index = globals.data();
    if (to_array) {
      for (size_t i = 0; i < n; ++i) d[i] = module_slots[index[i]].RawReal();
    } else {
      for (size_t i = 0; i < n; ++i) *module_slots[index[i]].RealSlot() = d[i];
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
  // The body when it is s = s + expr: called directly, as it never jumps.
  AccumulateLocalDouble* accumulate = nullptr;
  AssignLocalDouble* assign = nullptr;  // or x = expr, called directly too
  AssignDouble* assign_element = nullptr;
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
// step without expression nodes: a module holds four accessors for every variable.
struct ReadGlobalDouble final : InstrOf<InstrKind::ReadGlobalDouble> {
  int32_t slot, global;
  ReadGlobalDouble(int32_t s, int32_t g) : slot(s), global(g) {}
  void Run(Frame& f) override {
    *f.L[slot].RealSlot() = f.m->globals[static_cast<size_t>(global)].RawReal();
  }
};

struct StoreGlobalDoubleFromRef final : InstrOf<InstrKind::StoreGlobalDoubleFromRef> {
  int32_t global, ref;
  StoreGlobalDoubleFromRef(int32_t g, int32_t r) : global(g), ref(r) {}
  void Run(Frame& f) override {
    *f.m->globals[static_cast<size_t>(global)].RealSlot() = *static_cast<double*>(f.R[ref]);
  }
};

// The ForStart of the loop whose Next, at `at`, is `next`, when it sets up that loop's variable
// and hidden slots and jumps past the Next; null otherwise.
ForStart* StartOf(Proc& proc, const ForNextLocalLong& next, size_t at);

// Rewrites known statement sequences of a finished procedure into faster equivalents.
void Peephole(Proc& proc);

}  // namespace zuv::basic
