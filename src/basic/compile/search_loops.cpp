#include "compile/search_loops.h"

#include "compile/fast_double.h"
#include "compile/peephole.h"

namespace zuv::basic {
namespace {

// The element of Abs(x) or of x, for a Double element x read in place; null for anything else.
ElementNode* SearchedElement(Expr* e, bool& absolute) {
  absolute = false;
  if (auto* abs = As<AbsOfElement>(e)) {
    absolute = true;
    e = abs->a.e.get();
  }
  auto* element = As<ElementNode>(e);
  return element && element->type == VarType{Type::Double} ? element : nullptr;
}

bool IsLocal(const Expr* e, int32_t slot, Type type) {
  auto* l = As<LocalNode>(e);
  return l && l->slot == slot && l->type == VarType{type};
}

bool IsIntegerScalar(const Expr& e) {
  return IsIntegerType(e.type.type) && !e.type.array;
}

// An index the loop cannot change: a constant, or an integer variable that is neither the loop
// variable nor `place`, which the body writes. (The body writes only locals of its own frame,
// which no ByRef parameter and no module variable can stand for.)
bool IsSteadyIndex(const Expr& e, int32_t loop, int32_t place) {
  if (auto* c = As<ConstNode>(&e)) return c->integral;
  if (auto* l = As<LocalNode>(&e)) return IsIntegerScalar(e) && l->slot != loop && l->slot != place;
  return (As<RefValueNode>(&e) || As<GlobalNode>(&e)) && IsIntegerScalar(e);
}

// The same variable or constant, read the same way.
bool SameLeaf(const Expr& a, const Expr& b) {
  if (a.Kind() != b.Kind() || !(a.type == b.type)) return false;
  if (auto* c = As<ConstNode>(&a)) return c->integral && c->i == As<ConstNode>(&b)->i;
  if (auto* l = As<LocalNode>(&a)) return l->slot == As<LocalNode>(&b)->slot;
  if (auto* r = As<RefValueNode>(&a)) return r->ref == As<RefValueNode>(&b)->ref;
  if (auto* g = As<GlobalNode>(&a)) return g->slot == As<GlobalNode>(&b)->slot;
  return false;
}

bool IsArrayVariable(const Expr& e) {
  return e.type.array && (As<LocalNode>(&e) || As<RefValueNode>(&e) || As<GlobalNode>(&e));
}

bool SameElement(const ElementNode& a, const ElementNode& b) {
  if (!SameLeaf(*a.array, *b.array) || a.index.size() != b.index.size()) return false;
  for (size_t k = 0; k < a.index.size(); ++k)
    if (!SameLeaf(*a.index[k], *b.index[k])) return false;
  return true;
}

bool JumpsInto(const Proc& proc, int32_t from, int32_t to) {
  for (const InstrP& in : proc.code)
    if (auto* j = As<JumpInstr>(in.get()))
      if (j->target > from && j->target < to) return true;
  return false;
}

std::unique_ptr<ForNextSearch> SearchLoop(const Proc& proc, const ForNextLocalLong& next,
                                          size_t at) {
  const auto first = static_cast<size_t>(next.target);
  if (next.target < 0 || at - first != 3) return nullptr;
  auto* test = As<JumpIf>(proc.code[first].get());
  auto* take = As<AssignLocalDouble>(proc.code[first + 1].get());
  auto* mark = As<AssignLocalLong>(proc.code[first + 2].get());
  if (!test || test->when || test->poll || test->target != static_cast<int32_t>(at) || !take ||
      take->then_jump >= 0 || !mark || !IsLocal(mark->value.get(), next.slot, Type::Long) ||
      mark->slot == next.slot)
    return nullptr;
  auto* compare = As<NumericCompare>(test->cond.get());
  if (!compare || compare->integers || compare->op == CmpOp::Eq || compare->op == CmpOp::Ne ||
      !IsLocal(compare->b.get(), take->slot, Type::Double))
    return nullptr;
  bool absolute = false, taken_absolute = false;
  ElementNode* element = SearchedElement(compare->a.get(), absolute);
  ElementNode* taken = SearchedElement(take->value.get(), taken_absolute);
  // The value kept is the one tested, and the line stays put while the body writes its locals.
  if (!element || !taken || absolute != taken_absolute || !SameElement(*element, *taken) ||
      !IsArrayVariable(*element->array))
    return nullptr;
  for (const ExprP& k : element->index)
    if (!IsLocal(k.get(), next.slot, Type::Long) && !IsSteadyIndex(*k, next.slot, mark->slot))
      return nullptr;
  if (JumpsInto(proc, next.target, static_cast<int32_t>(at))) return nullptr;
  auto fused = std::make_unique<ForNextSearch>();
  TakeLoopOf(*fused, next);
  fused->body_at = next.target;
  fused->element = element;
  fused->absolute = absolute;
  fused->op = compare->op;
  fused->extreme = take->slot;
  fused->place = mark->slot;
  return fused;
}

// `count` passes from loop value n along `line`, each a step of `step` on; false when no value
// passed the test.
template <CmpOp kOp, bool kAbsolute>
bool Search(const ElementNode::Line& line, int64_t n, int64_t step, size_t count, double& extreme,
            int64_t& place) {
  const double* at = line.At(n);
  const int64_t by = line.per_turn * step;
  double kept = extreme;
  size_t found = count;
  for (size_t k = 0; k < count; ++k, at += by) {
    const double v = kAbsolute ? std::fabs(*at) : *at;
    if (CompareWith(kOp, v, kept)) {
      kept = v;
      found = k;
    }
  }
  if (found == count) return false;
  extreme = kept;
  place = n + static_cast<int64_t>(found) * step;
  return true;
}

template <bool kAbsolute>
bool SearchBy(CmpOp op, const ElementNode::Line& line, int64_t n, int64_t step, size_t count,
              double& extreme, int64_t& place) {
  switch (op) {
    case CmpOp::Gt:
      return Search<CmpOp::Gt, kAbsolute>(line, n, step, count, extreme, place);
    case CmpOp::Ge:
      return Search<CmpOp::Ge, kAbsolute>(line, n, step, count, extreme, place);
    case CmpOp::Lt:
      return Search<CmpOp::Lt, kAbsolute>(line, n, step, count, extreme, place);
    default:
      return Search<CmpOp::Le, kAbsolute>(line, n, step, count, extreme, place);
  }
}

}  // namespace

void FuseSearchLoops(Proc& proc) {
  ReplaceLoops(proc, [&](ForNextLocalLong& next, size_t at) { return SearchLoop(proc, next, at); });
}

bool ForNextSearch::LineOver(Frame& f, const ElementNode::LoopRange& loop,
                             ElementNode::Line& out) const {
  Value* holder = element->array->Address(f);
  if (!holder || !holder->IsArray()) return false;
  ValueArray& a = *holder->Array();
  const auto& bounds = a.Bounds();
  if (!a.IsDoubleArray() || bounds.size() != element->index.size()) return false;
  int64_t stride = 1;
  out.start = 0;
  out.per_turn = 0;
  for (size_t k = 0; k < bounds.size(); ++k) {
    const ValueArray::Bound& b = bounds[k];
    Expr& index = *element->index[k];
    const bool by_loop = IsLocal(&index, slot, Type::Long);
    const int64_t value = by_loop ? 0 : index.EvalI(f);
    if ((by_loop ? loop.first : value) < b.lower || (by_loop ? loop.last : value) > b.upper)
      return false;
    out.start += (value - b.lower) * stride;
    out.per_turn += by_loop ? stride : 0;
    stride *= b.Count();
  }
  out.data = a.Doubles();
  return true;
}

void ForNextSearch::Passes(Frame& f, bool first) {
  Machine& m = *f.m;
  Value& counter = f.L[slot];
  // Hidden slots: the body writes none of them.
  const int64_t step = f.L[step_slot].RawInt(), limit = f.L[limit_slot].RawInt();
  int64_t n = counter.RawInt() + (first ? 0 : step);
  const ElementNode::LoopRange loop{slot, step >= 0 ? n : limit, step >= 0 ? limit : n};
  ElementNode::Line along;
  const bool in_bounds = LineOver(f, loop, along);
  // The statements run the first pass, from where the For left pc.
  if (first && !in_bounds) return;
  const int32_t at = body_at + 3;
  if (first) {
    // From here on the loop stands where its Next would have left it.
    f.cur = at;
    f.pc = at + 1;
  }
  const LoopTurns turns{slot, step, limit};
  for (;; first = false) {
    if (!first) {
      m.Poll();
      n = counter.RawInt() + step;
      if (n < INT32_MIN || n > INT32_MAX) [[unlikely]]
        Fail(ErrorNumber::Overflow);
      counter.SetInt(ValueKind::Long, n);
      if (step >= 0 ? n > limit : n < limit) return;  // pc is already past this instruction
      if (!in_bounds) {
        f.pc = body_at;
        return;
      }
    }
    const size_t count = turns.From(f, n);
    double kept = f.L[extreme].RawReal();
    int64_t where = 0;
    const bool found = absolute ? SearchBy<true>(op, along, n, step, count, kept, where)
                                : SearchBy<false>(op, along, n, step, count, kept, where);
    if (found) {
      *f.L[extreme].RealSlot() = kept;
      f.L[place].SetInt(ValueKind::Long, where);
    }
    turns.Done(f, n, count);
  }
}

}  // namespace zuv::basic
