#pragma once

#include <vector>

#include "compile/expr_nodes.h"

namespace zuv::basic {

// The elements a loop's one statement reads and writes, when that statement keeps its arrays
// (no call, no ReDim, nothing that can replace an array); empty for any other statement.
std::vector<ElementNode*> ArmableElements(Instr& statement);

// Takes the arrays of `elements` once for as long as it lives, so that each pass of the loop
// checks only the indexes; an error or a jump out of the loop ends it like any other exit.
class ArmedElements {
 public:
  ArmedElements(const std::vector<ElementNode*>& elements, Frame& f,
                const ElementNode::LoopRange& loop)
      : elements_(elements) {
    for (ElementNode* e : elements_) e->Arm(f, loop);
  }
  ~ArmedElements() {
    for (ElementNode* e : elements_) e->Disarm();
  }
  ArmedElements(const ArmedElements&) = delete;
  ArmedElements& operator=(const ArmedElements&) = delete;

 private:
  const std::vector<ElementNode*>& elements_;
};

}  // namespace zuv::basic
