#pragma once

#include "compile/instrs.h"

namespace zuv::basic {

// The Next of a Long For loop that looks along a line of Double elements for the largest or
// smallest value, or absolute value, and where it lies:
//   If Abs(m(i, k)) > big Then big = Abs(m(i, k)): best = i
// with big a Double local, best a Long local, any of > >= < <=, and indexes that are the loop
// variable or values the loop cannot change. While the element stays in
// bounds for every pass it runs the passes in one C++ loop, as many as the quiet polls allow;
// otherwise it is the plain Next and the statements do the work.
struct ForNextSearch final : InstrOf<InstrKind::ForNextSearch>, LoopEntry {
  int32_t slot, limit_slot, step_slot;
  int32_t body_at;  // the If's test; its two assignments follow, then this instruction
  ElementNode* element = nullptr;
  bool absolute = false;
  CmpOp op = CmpOp::Gt;
  int32_t extreme = -1;  // big
  int32_t place = -1;    // best
  void Run(Frame& f) override { Passes(f, false); }
  void Enter(Frame& f) override { Passes(f, true); }

 private:
  void Passes(Frame& f, bool first);
  // The element at loop value v is out.At(v) for every value of `loop`; false when an index
  // leaves its bounds or the array is not one of Doubles of the element's rank.
  bool LineOver(Frame& f, const ElementNode::LoopRange& loop, ElementNode::Line& out) const;
};

// Makes the Next of every such loop of a finished procedure a ForNextSearch.
void FuseSearchLoops(Proc& proc);

}  // namespace zuv::basic
