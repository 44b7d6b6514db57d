#pragma once

#include <vector>

#include "vm/machine.h"

namespace zuv::basic {

struct AccumulateLocalDouble;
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
  // copy) when the array is too short.
  bool Copy(std::vector<Value>& g, double* data, int64_t lower, int64_t upper) const;
};

// The Next of a Long For loop whose body is one statement: it runs the further passes itself,
// so they cost no trip through the dispatch loop. A body that jumps (Exit For, GoTo) or fails
// leaves the loop to the dispatch loop, with pc and cur as an unfused loop has them.
struct ForNextOneStatement final : InstrOf<InstrKind::ForNextOneStatement> {
  int32_t slot, limit_slot, step_slot;
  int32_t body_at;  // the body is the instruction just before this one
  Instr* body;
  // The body when it is s = s + expr: called directly, as it never jumps.
  AccumulateLocalDouble* accumulate = nullptr;
  AssignLocalDouble* assign = nullptr;  // or x = expr, called directly too
  void Run(Frame& f) override;

 private:
  template <typename Body>
  void Loop(Frame& f, Body& b);
};

// Rewrites known statement sequences of a finished procedure into faster equivalents.
void Peephole(Proc& proc);

}  // namespace zuv::basic
