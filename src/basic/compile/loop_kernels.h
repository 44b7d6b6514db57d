#pragma once

#include <cmath>

#include "compile/expr_nodes.h"

namespace zuv::basic {

// Bodies of a one-statement loop run in place of the statement's own nodes. Each answers true
// when it has done the pass, or false with nothing changed when anything is unusual (an element
// out of bounds or not in place, a result that is not finite): the statement then runs as
// always and raises what it always raises.

// x(i + a) = y(i + b) of Double elements, i the loop variable.
struct ElementCopy {
  ElementNode* to = nullptr;
  ElementNode* from = nullptr;
  [[gnu::always_inline]] bool operator()(Frame&, int64_t n) const {
    double* source = from->ArmedAt(n);
    double* dest = to->ArmedAt(n);
    if (!source || !dest) [[unlikely]]
      return false;
    *dest = *source;
    return true;
  }
};

[[gnu::always_inline]] inline double* DoubleAt(Frame& f, ElementNode& e) {
  size_t flat = 0;
  ValueArray* a = e.FastLocateDirect(f, flat);
  return a ? a->Doubles() + flat : nullptr;
}

// t = u - c * v of Double elements and a Double local c: the row update of elimination.
struct RowUpdate {
  ElementNode* target = nullptr;
  ElementNode* minuend = nullptr;
  int32_t factor = -1;
  ElementNode* by = nullptr;
  [[gnu::always_inline]] bool operator()(Frame& f, int64_t) const {
    double* u = DoubleAt(f, *minuend);
    double* v = DoubleAt(f, *by);
    double* t = DoubleAt(f, *target);
    if (!u || !v || !t) [[unlikely]]
      return false;
    // A finite difference means that the product was finite too.
    const double r = *u - f.L[factor].RawReal() * *v;
    if (!std::isfinite(r)) [[unlikely]]
      return false;
    *t = r;
    return true;
  }
};

// s = s - u * v of Double elements and a Double local s: a step of a dot product.
struct DotStep {
  int32_t sum = -1;
  ElementNode* u = nullptr;
  ElementNode* v = nullptr;
  [[gnu::always_inline]] bool operator()(Frame& f, int64_t) const {
    double* x = DoubleAt(f, *u);
    double* y = DoubleAt(f, *v);
    if (!x || !y) [[unlikely]]
      return false;
    const double r = f.L[sum].RawReal() - *x * *y;
    if (!std::isfinite(r)) [[unlikely]]
      return false;
    *f.L[sum].RealSlot() = r;
    return true;
  }
};

// The same three with every element in bounds for the whole loop (ElementNode::LineOver), taken
// without arming: only a result that is not finite leaves the pass to the statement.
struct LineCopy {
  ElementNode::Line to, from;
  bool Take(const Frame& f, const ElementNode::LoopRange& loop, const ElementCopy& copy) {
    return copy.to->LineOver(f, loop, to) && copy.from->LineOver(f, loop, from);
  }
  [[gnu::always_inline]] bool operator()(Frame&, int64_t n) const {
    *to.At(n) = *from.At(n);
    return true;
  }
};

struct LineRowUpdate {
  ElementNode::Line target, minuend, by;
  double factor = 0;  // the statement writes no local
  bool Take(const Frame& f, const ElementNode::LoopRange& loop, const RowUpdate& update) {
    factor = f.L[update.factor].RawReal();
    if (!update.target->LineOver(f, loop, target)) return false;
    // a(i, j) = a(i, j) - ...: the element written is the one read, on the same line.
    if (update.minuend->SameElementAs(*update.target))
      minuend = target;
    else if (!update.minuend->LineOver(f, loop, minuend))
      return false;
    return update.by->LineOver(f, loop, by);
  }
  [[gnu::always_inline]] bool operator()(Frame&, int64_t n) const {
    const double r = *minuend.At(n) - factor * *by.At(n);
    if (!std::isfinite(r)) [[unlikely]]
      return false;
    *target.At(n) = r;
    return true;
  }
};

struct LineDotStep {
  double* sum = nullptr;
  ElementNode::Line u, v;
  bool Take(Frame& f, const ElementNode::LoopRange& loop, const DotStep& step) {
    sum = f.L[step.sum].RealSlot();
    return step.u->LineOver(f, loop, u) && step.v->LineOver(f, loop, v);
  }
  [[gnu::always_inline]] bool operator()(Frame&, int64_t n) const {
    const double r = *sum - *u.At(n) * *v.At(n);
    if (!std::isfinite(r)) [[unlikely]]
      return false;
    *sum = r;
    return true;
  }
};

// The kernel that `body`, the statement of a loop over `loop_slot` that keeps its arrays,
// matches; one whose first member is null when it matches none.
ElementCopy ElementCopyOf(Instr& body, int32_t loop_slot);
RowUpdate RowUpdateOf(Instr& body);
DotStep DotStepOf(Instr& body);

}  // namespace zuv::basic
