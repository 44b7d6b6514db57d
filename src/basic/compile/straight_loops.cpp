#include "compile/straight_loops.h"

#include "compile/armed_elements.h"
#include "compile/peephole.h"

namespace zuv::basic {
namespace {

// Bodies longer than this gain little more from the fusion.
constexpr size_t kMaxStatements = 8;

// Adds the elements of `statement` when it is an assignment that keeps its arrays; answers the
// integer local it writes through `writes` (-1 for none). False for any other statement.
bool AddStatement(Instr& statement, std::vector<ElementNode*>& elements, int32_t& writes) {
  writes = -1;
  if (auto* a = As<AssignDouble>(&statement))
    return a->value->KeepsArrays(elements) && a->target->KeepsArrays(elements);
  if (auto* l = As<AssignLocalDouble>(&statement))
    return l->then_jump < 0 && l->value->KeepsArrays(elements);
  if (auto* s = As<AccumulateLocalDouble>(&statement)) return s->value->KeepsArrays(elements);
  if (auto* g = As<AssignGlobalDouble>(&statement))
    return g->then_jump < 0 && g->value->KeepsArrays(elements);
  if (auto* n = As<AssignLocalLong>(&statement)) {
    writes = n->slot;
    return n->value->KeepsArrays(elements);
  }
  return false;
}

std::unique_ptr<ForNextStraight> StraightLoop(Proc& proc, const ForNextLocalLong& next, size_t at) {
  const auto first = static_cast<size_t>(next.target);
  if (next.target < 0 || at - first < 2 || at - first > kMaxStatements) return nullptr;
  auto fused = std::make_unique<ForNextStraight>();
  std::vector<int32_t> written;
  for (size_t k = first; k < at; ++k) {
    int32_t writes = -1;
    if (!AddStatement(*proc.code[k], fused->armed, writes)) return nullptr;
    // Arming holds the index locals still, and only Next may move the loop variable.
    if (writes == next.slot) return nullptr;
    if (writes >= 0) written.push_back(writes);
    Instr* in = proc.code[k].get();
    auto* store = As<AssignDouble>(in);
    using Way = ForNextStraight::Way;
    const Way way = As<AssignLocalLong>(in)         ? Way::LongStore
                    : store && store->element       ? Way::ElementStore
                    : As<AccumulateLocalDouble>(in) ? Way::Accumulate
                                                    : Way::Run;
    fused->body.push_back({in, way});
  }
  for (const ElementNode* e : fused->armed)
    for (int32_t slot : written)
      if (e->IndexMayRead(slot)) return nullptr;
  TakeLoopOf(*fused, next);
  fused->body_at = next.target;
  return fused;
}

}  // namespace

void FuseStraightLoops(Proc& proc) {
  ReplaceLoops(proc,
               [&](ForNextLocalLong& next, size_t at) { return StraightLoop(proc, next, at); });
}

void ForNextStraight::Passes(Frame& f, bool first) {
  Machine& m = *f.m;
  Value& counter = f.L[slot];
  // Hidden slots: no statement of the body writes them.
  const int64_t step = f.L[step_slot].RawInt(), limit = f.L[limit_slot].RawInt();
  const int64_t next0 = counter.RawInt() + (first ? 0 : step);
  const ElementNode::LoopRange loop{slot, step >= 0 ? next0 : limit, step >= 0 ? limit : next0};
  const size_t statements = body.size();
  // An element target in bounds for every turn is stored by its line (found before arming,
  // which hides the element's plain form).
  ElementNode::Line lines[kMaxStatements];
  for (size_t s = 0; s < statements; ++s)
    if (body[s].way == Way::ElementStore &&
        !static_cast<const ElementNode&>(*static_cast<AssignDouble*>(body[s].instr)->target)
             .LineOver(f, loop, lines[s]))
      lines[s].data = nullptr;
  const ArmedElements arrays_taken_once(armed, f, loop);
  const auto after_body = body_at + static_cast<int32_t>(statements);
  size_t k = statements;  // the statement running; `statements` between passes
  try {
    for (;; first = false) {
      if (!first) {
        k = statements;
        m.Poll();
        const int64_t n = counter.RawInt() + step;
        if (n < INT32_MIN || n > INT32_MAX) [[unlikely]]
          Fail(ErrorNumber::Overflow);
        counter.SetInt(ValueKind::Long, n);
        if (step >= 0 ? n > limit : n < limit) {
          // Where the Next leaves the loop after a pass of its own.
          f.cur = after_body;
          f.pc = after_body + 1;
          return;
        }
      }
      for (k = 0; k < statements; ++k) {
        Instr* in = body[k].instr;
        switch (body[k].way) {
          case Way::LongStore:
            static_cast<AssignLocalLong*>(in)->RunInPlace(f);
            break;
          case Way::ElementStore:
            if (lines[k].data) {
              const double d = static_cast<AssignDouble*>(in)->value->EvalD(f);
              *lines[k].At(counter.RawInt()) = d;
              break;
            }
            in->Run(f);
            break;
          case Way::Accumulate:
            static_cast<AccumulateLocalDouble*>(in)->RunInPlace(f);
            break;
          case Way::Run:
            in->Run(f);
            break;
        }
      }
    }
  } catch (...) {
    f.cur = body_at + static_cast<int32_t>(k);
    f.pc = f.cur + 1;
    throw;
  }
}

}  // namespace zuv::basic
