#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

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

// s = s + x(..) of a Double element and a Double local s: a step of a sum.
struct SumStep {
  int32_t sum = -1;
  ElementNode* x = nullptr;
};

// The turns of a loop a line kernel may run at once from loop value n: those the loop has left,
// and no more than the polls they stand for leave quiet, so that a budget or Stop still fires
// at its own turn.
struct LoopTurns {
  int32_t counter = -1;  // the loop variable
  int64_t step = 0, limit = 0;
  size_t From(const Frame& f, int64_t n) const {
    // No more than the quiet polls, a few hundred: a size on 32-bit builds too.
    return static_cast<size_t>(std::min<uint64_t>(Left(n), uint64_t{f.m->QuietPolls()} + 1));
  }
  // The turns the loop has left from n, however many polls they stand for.
  uint64_t Left(int64_t n) const {
    // Steps of one, nearly every loop, need no division: kernels ask at each entry and block.
    if (step == 1) return static_cast<uint64_t>(limit - n) + 1;
    if (step == -1) return static_cast<uint64_t>(n - limit) + 1;
    if (step == 0) return 1;
    return static_cast<uint64_t>((step > 0 ? limit - n : n - limit) / (step > 0 ? step : -step)) +
           1;
  }
  // Leaves the loop as `done` turns from n, one at least, leave it: the counter at the last.
  void Done(Frame& f, int64_t n, size_t done) const {
    f.L[counter].SetInt(ValueKind::Long, n + static_cast<int64_t>(done - 1) * step);
    f.m->TakeQuietPolls(static_cast<uint32_t>(done - 1));
  }
  // For a kernel that has worked out `done` turns from n without writing anything: stores them
  // through `store(first, count)`, turns first .. first + count - 1 counted from n, in runs
  // between the polls that look at the budgets and the stop flag. Each such poll comes after
  // the turn whose Next takes it, with that turn's counter, so a budget or Stop fires at its
  // own turn. The loop takes the poll after the last.
  // For a kernel that carries a Double `*sum` through the turns from n, `next(s, k)` its value
  // after turn k: stops before the first value that is not finite, whose turn is left to the
  // statement. False, with nothing changed, when that is the first.
  template <typename Next>
  [[gnu::always_inline]] bool Accumulate(Frame& f, int64_t n, double* sum, const Next& next) const {
    const size_t count = From(f, n);
    double s = *sum;
    size_t done = 0;
    for (; done < count; ++done) {
      const double r = next(s, done);
      if (!std::isfinite(r)) [[unlikely]]
        break;
      s = r;
    }
    if (done == 0) return false;
    *sum = s;
    Done(f, n, done);
    return true;
  }
  template <typename Store>
  void StoreAcrossPolls(Frame& f, int64_t n, size_t done, const Store& store) const {
    for (size_t first = 0;;) {
      const size_t count = std::min<size_t>(done - first, size_t{f.m->QuietPolls()} + 1);
      store(first, count);
      Done(f, n + static_cast<int64_t>(first) * step, count);
      first += count;
      if (first == done) return;
      f.m->Poll();
    }
  }
};

// The same three with every element in bounds for the whole loop (ElementNode::LineOver), taken
// without arming and run turn after turn in one C++ loop: only a result that is not finite
// stops it, and that turn is left to the statement.
struct LineCopy {
  ElementNode::Line to, from;
  LoopTurns turns;
  bool Take(const Frame& f, const ElementNode::LoopRange& loop, const LoopTurns& t,
            const ElementCopy& copy) {
    turns = t;
    return copy.to->LineOver(f, loop, to) && copy.from->LineOver(f, loop, from);
  }
  [[gnu::always_inline]] bool operator()(Frame& f, int64_t n) const {
    const size_t count = turns.From(f, n);
    int64_t at_to = to.start + n * to.per_turn, at_from = from.start + n * from.per_turn;
    const int64_t by_to = to.per_turn * turns.step, by_from = from.per_turn * turns.step;
    for (size_t k = 0; k < count; ++k, at_to += by_to, at_from += by_from)
      to.data[at_to] = from.data[at_from];
    turns.Done(f, n, count);
    return true;
  }
};

struct LineRowUpdate {
  ElementNode::Line target, minuend, by;
  double factor = 0;  // the statement writes no local
  LoopTurns turns;
  bool Take(const Frame& f, const ElementNode::LoopRange& loop, const LoopTurns& t,
            const RowUpdate& update) {
    turns = t;
    factor = f.L[update.factor].RawReal();
    if (!update.target->LineOver(f, loop, target)) return false;
    // a(i, j) = a(i, j) - ...: the element written is the one read, on the same line.
    if (update.minuend->SameElementAs(*update.target))
      minuend = target;
    else if (!update.minuend->LineOver(f, loop, minuend))
      return false;
    return update.by->LineOver(f, loop, by);
  }
  [[gnu::always_inline]] bool operator()(Frame& f, int64_t n) const {
    const size_t count = turns.From(f, n);
    // Locals, so that no store into the row makes the compiler read them again.
    double* const t = target.data + (target.start + n * target.per_turn);
    const double* const u = minuend.data + (minuend.start + n * minuend.per_turn);
    const double* const v = by.data + (by.start + n * by.per_turn);
    const int64_t by_t = target.per_turn * turns.step, by_u = minuend.per_turn * turns.step,
                  by_v = by.per_turn * turns.step;
    const double c = factor;
    size_t done = 0;
    // Turn by turn, each reading what the turns before it wrote, as the statement would.
    if (by_t == by_u && by_t == by_v) {
      for (int64_t at = 0; done < count; ++done, at += by_t) {
        const double r = u[at] - c * v[at];
        if (!std::isfinite(r)) [[unlikely]]
          break;
        t[at] = r;
      }
    } else {
      for (int64_t at_t = 0, at_u = 0, at_v = 0; done < count;
           ++done, at_t += by_t, at_u += by_u, at_v += by_v) {
        const double r = u[at_u] - c * v[at_v];
        if (!std::isfinite(r)) [[unlikely]]
          break;
        t[at_t] = r;
      }
    }
    if (done == 0) return false;
    turns.Done(f, n, done);
    return true;
  }
};

struct LineDotStep {
  double* sum = nullptr;
  ElementNode::Line u, v;
  LoopTurns turns;
  bool Take(Frame& f, const ElementNode::LoopRange& loop, const LoopTurns& t, const DotStep& step) {
    turns = t;
    sum = f.L[step.sum].RealSlot();
    return step.u->LineOver(f, loop, u) && step.v->LineOver(f, loop, v);
  }
  [[gnu::always_inline]] bool operator()(Frame& f, int64_t n) const {
    const double *x = u.At(n), *y = v.At(n);
    const int64_t by_u = u.per_turn * turns.step, by_v = v.per_turn * turns.step;
    return turns.Accumulate(f, n, sum, [&](double s, size_t k) {
      const auto turn = static_cast<int64_t>(k);
      return s - x[turn * by_u] * y[turn * by_v];
    });
  }
};

// A sum along a line, in turn order: each step the IEEE addition the statement makes.
struct LineSum {
  double* sum = nullptr;
  ElementNode::Line x;
  LoopTurns turns;
  bool Take(Frame& f, const ElementNode::LoopRange& loop, const LoopTurns& t, const SumStep& step) {
    turns = t;
    sum = f.L[step.sum].RealSlot();
    return step.x->LineOver(f, loop, x);
  }
  [[gnu::always_inline]] bool operator()(Frame& f, int64_t n) const {
    const double* p = x.At(n);
    const int64_t by = x.per_turn * turns.step;
    return turns.Accumulate(
        f, n, sum, [&](double s, size_t k) { return s + p[static_cast<int64_t>(k) * by]; });
  }
};

// x(i + a) = <Long expression> into an element of a Long array in bounds for every turn, the
// expression keeping its arrays: turn by turn in one C++ loop, each value put straight into its
// element. The expression may still fail (6, 11): it then fails as the statement does, on the
// statement's line, with the counter at its turn and the turns before it done and polled.
struct LongLineStore {
  ElementNode::ValueLine to;
  Expr* value = nullptr;
  int32_t body_at = -1;
  LoopTurns turns;
  // `at`: the statement's place in its procedure.
  bool Take(const Frame& f, const ElementNode::LoopRange& loop, const LoopTurns& t,
            const ElementNode& target, Expr& v, int32_t at) {
    turns = t;
    value = &v;
    body_at = at;
    return t.step != 0 && target.ValueLineOver(f, loop, to);
  }
  [[gnu::always_inline]] bool operator()(Frame& f, int64_t n) const {
    if (auto* program = As<LongBinary>(value)) [[likely]]
      return Turns(f, n, [&] { return program->EvalInPlace(f); });
    return Turns(f, n, [&] { return value->EvalI(f); });
  }

 private:
  template <typename Evaluate>
  [[gnu::always_inline]] bool Turns(Frame& f, int64_t n, const Evaluate& evaluate) const {
    const size_t count = turns.From(f, n);
    Value* t = to.data + (to.start + n * to.per_turn);
    const int64_t by = to.per_turn * turns.step;
    Value& counter = f.L[turns.counter];
    // Where the statement stands while it runs, should its value fail.
    f.cur = body_at;
    f.pc = body_at + 1;
    size_t k = 0;
    try {
      for (; k < count; ++k, t += by) {
        counter.SetInt(ValueKind::Long, n + static_cast<int64_t>(k) * turns.step);
        t->SetInt(ValueKind::Long, evaluate());
      }
    } catch (...) {
      f.m->TakeQuietPolls(static_cast<uint32_t>(k));  // the Next of each turn done
      throw;
    }
    f.cur = body_at + 1;
    f.pc = body_at + 2;
    turns.Done(f, n, count);
    return true;
  }
};

// The kernel that `body`, the statement of a loop over `loop_slot` that keeps its arrays,
// matches; one whose first member is null when it matches none.
ElementCopy ElementCopyOf(Instr& body, int32_t loop_slot);
RowUpdate RowUpdateOf(Instr& body);
DotStep DotStepOf(Instr& body);
SumStep SumStepOf(Instr& body);
// The store of a Long expression into a Long element that LongLineStore takes, or null.
struct AssignValue;
AssignValue* LongStoreOf(Instr& body);

}  // namespace zuv::basic
