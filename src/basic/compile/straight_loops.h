#pragma once

#include <vector>

#include "compile/instrs.h"

namespace zuv::basic {

// The Next of a Long For loop whose body is a few assignments that keep their arrays (no call,
// no ReDim) and write no integer local that an index reads: it runs the further passes itself,
// with the body's arrays taken once, so that each element checks only its indexes. A statement
// that fails leaves the loop to the dispatch loop, with pc and cur as an unfused loop has them:
// they are set on the way out, as no statement of such a body reads them.
struct ForNextStraight final : InstrOf<InstrKind::ForNextStraight>, LoopEntry {
  int32_t slot, limit_slot, step_slot;
  int32_t body_at;  // the first statement; the last is just before this instruction
  // Each statement, with the kinds that a pass runs in place.
  enum class Way : uint8_t { Run, LongStore, ElementStore, Accumulate };
  struct Statement {
    Instr* instr;
    Way way;
  };
  std::vector<Statement> body;
  std::vector<ElementNode*> armed;  // the elements of every statement
  void Run(Frame& f) override { Passes(f, false); }
  void Enter(Frame& f) override { Passes(f, true); }

 private:
  void Passes(Frame& f, bool first);
};

// Makes the Next of every such loop of a finished procedure a ForNextStraight.
void FuseStraightLoops(Proc& proc);

}  // namespace zuv::basic
