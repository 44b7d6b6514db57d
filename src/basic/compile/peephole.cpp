/*
 * Rewrites the finished instruction list of a procedure in place, so that common statement
 * patterns run as one step. Peephole drives the passes in a fixed order: single-statement
 * accessors and inline bodies first, then array transfers, whose insertion shifts positions, and
 * then the passes that copy or rely on positions. Most rewrites match the shape of the expression
 * nodes and replace or precede an instruction; the loop forms borrow raw pointers to body
 * statements that stay in the code. At run time a fused step tests its conditions first and
 * otherwise lets the original statements do the work.
 */
#include "compile/peephole.h"

#include <type_traits>

#include "compile/armed_elements.h"
#include "compile/instrs.h"
#include "compile/search_loops.h"
#include "compile/straight_loops.h"

namespace zuv::basic {
namespace {

bool IsCounterRead(const Expr* e, int32_t counter) {
  auto* l = As<LocalNode>(e);
  return l && l->slot == counter && l->type == VarType{Type::Long};
}

// arr(k) for a ByRef Double array parameter and an index that `is_index` accepts; answers the
// ref slot or -1.
template <typename IsIndex>
int32_t ArrayElementRef(const Expr* e, IsIndex is_index) {
  // One dimension only: an element with two indexes does not match, whatever they are.
  auto* el = As<ElementNode>(e);
  if (!el || el->index.size() != 1 || !is_index(el->index[0].get())) return -1;
  auto* ref = As<RefValueNode>(el->array.get());
  if (!ref || !(ref->type == VarType{Type::Double, true})) return -1;
  return ref->ref;
}

int32_t ArrayOfCounter(const Expr* e, int32_t counter) {
  return ArrayElementRef(e, [&](const Expr* i) { return IsCounterRead(i, counter); });
}

int32_t ArrayAtConstant(const Expr* e, int64_t index) {
  return ArrayElementRef(e, [&](const Expr* i) {
    auto* c = As<ConstNode>(i);
    return c && c->integral && c->i == index;
  });
}

// Matches k = k + 1 with the constant on the right; k = 1 + k or k = j + 1 is left alone.
bool IsIncrement(const Instr* in, int32_t counter) {
  auto* a = As<AssignLocalLong>(in);
  if (!a || a->slot != counter) return false;
  auto* add = As<LongBinary>(a->value.get());
  if (!add || add->op != BinOp::Add || !IsCounterRead(add->a.get(), counter)) return false;
  auto* one = As<ConstNode>(add->b.get());
  return one && one->integral && one->i == 1;
}

// Both ends are excluded: with from 4 and to 7 it looks for targets 5 and 6. A jump to `from`
// enters the sequence at its start, and one to `to` skips it. Reading JumpInstr is enough after
// TakeJumps too, since the Jump whose target was copied stays in the code.
bool Targeted(const Proc& proc, int32_t from, int32_t to) {
  for (const InstrP& in : proc.code)
    if (auto* j = As<JumpInstr>(in.get()))
      if (j->target > from && j->target < to) return true;
  return false;
}

// One step of a transfer: a module Double from an array element or the other way round.
// `element_ref` answers the array's ref slot for the element this step must use, or -1.
template <typename ElementRef>
bool AddTransferStep(TransferCopy& fused, const Instr* in, ElementRef element_ref) {
  // Both stay -1 unless the instruction has the right shape, and `fused` is not touched until
  // every test has passed, so a refused step leaves the sequence as it was.
  int32_t ref = -1, global = -1;
  bool to_array = false;
  if (auto* get = As<AssignGlobalDouble>(in)) {
    ref = element_ref(get->value.get());
    global = get->slot;
  } else if (auto* put = As<AssignDouble>(in)) {
    auto* g = As<GlobalNode>(put->value.get());
    ref = element_ref(put->target.get());
    global = g && g->type == VarType{Type::Double} ? g->slot : -1;
    to_array = true;
  }
  if (ref < 0 || global < 0) return false;
  // The first step fixes the array and the direction; a later step on another array or the other
  // way round ends the sequence.
  if (fused.array_ref >= 0 && (ref != fused.array_ref || to_array != fused.to_array)) return false;
  fused.array_ref = ref;
  fused.to_array = to_array;
  fused.AddStep(global);
  return true;
}

// The generated form: a counter set to 1, then element and increment by turns.
std::unique_ptr<TransferCopy> CounterTransfer(const Proc& proc, size_t start) {
  auto* init = As<AssignLocalLong>(proc.code[start].get());
  auto* one = init ? As<ConstNode>(init->value.get()) : nullptr;
  if (!one || !one->integral || one->i != 1) return nullptr;
  const int32_t k = init->slot;
  auto fused = std::make_unique<TransferCopy>();
  fused->counter = k;
  size_t at = start + 1;
  // The increment is tested before the element because AddTransferStep records the step: an
  // element without its increment must not be counted. With k = 1 at 0 and three pairs behind it,
  // `at` goes 1, 3, 5, 7, so there are 3 steps and `after` is 7.
  while (at + 1 < proc.code.size() && IsIncrement(proc.code[at + 1].get(), k) &&
         AddTransferStep(*fused, proc.code[at].get(),
                         [&](const Expr* e) { return ArrayOfCounter(e, k); }))
    at += 2;
  fused->after = static_cast<int32_t>(at);
  return fused;
}

// The hand-written form: elements 1, 2, 3, ... one statement each.
std::unique_ptr<TransferCopy> ConstantTransfer(const Proc& proc, size_t start) {
  auto fused = std::make_unique<TransferCopy>();
  size_t at = start;
  while (at < proc.code.size() && AddTransferStep(*fused, proc.code[at].get(), [&](const Expr* e) {
           // The expected index grows with the steps taken: arr(1) for the first, arr(2) once that
           // is recorded. A gap or a repeated index ends the sequence.
           return ArrayAtConstant(e, static_cast<int64_t>(fused->Steps()) + 1);
         }))
    ++at;
  fused->after = static_cast<int32_t>(at);
  return fused;
}

// Inserts at most one copy before `start`. Its `after` still counts positions from before the
// insertion; Peephole, which sees the code grow, corrects it along with the jumps.
void FuseTransfer(Proc& proc, size_t start) {
  std::unique_ptr<TransferCopy> fused = CounterTransfer(proc, start);
  if (!fused || fused->Steps() == 0) fused = ConstantTransfer(proc, start);
  if (fused->Steps() == 0) return;
  if (Targeted(proc, static_cast<int32_t>(start), fused->after)) return;
  const Instr& first = *proc.code[start];
  fused->line = first.line;
  fused->column = first.column;
  fused->part = first.part;
  // The original steps stay as the fallback.
  proc.code.insert(proc.code.begin() + static_cast<std::ptrdiff_t>(start), std::move(fused));
}

}  // namespace

// As AssignDouble runs arr(k) = dblA.
void TransferStepToArray::Run(Frame& f) {
  // The value is read before the element is located, in the order the plain assignment uses.
  const double d = f.m->globals[static_cast<size_t>(global)].RawReal();
  size_t flat = 0;
  if (ValueArray* a = element->FastLocateDirect(f, flat)) [[likely]] {
    a->Doubles()[flat] = d;
    return;
  }
  // Whatever the quick lookup declines goes through the general store.
  StoreIntoTarget(f, *element, Value(d));
}

// Every early return leaves pc on the first original statement just behind this step. Copy checks
// the bounds before it moves anything, so those statements start from unchanged data, and in the
// counter form they set the counter to 1 again themselves.
void TransferCopy::Run(Frame& f) {
  if (counter >= 0) f.L[counter].SetInt(ValueKind::Long, 1);
  const Value* holder = static_cast<const Value*>(f.R[array_ref]);
  if (!holder->IsArray()) return;
  ValueArray& a = *holder->Array();
  const auto& b = a.Bounds();
  if (!a.IsDoubleArray() || b.size() != 1) return;
  if (!Copy(f.m->globals, a.Doubles(), b[0].lower, b[0].upper)) return;
  // The counter ends where the last increment would leave it: three steps end with 4.
  if (counter >= 0) f.L[counter].SetInt(ValueKind::Long, static_cast<int64_t>(Steps()) + 1);
  f.pc = after;
}

namespace {

// Before FindInlineBody: a compacted Get has no expression left to inline, and needs none, as
// its calls read the module variable directly.
void CompactAccessor(Proc& proc) {
  // Needs a body of exactly one statement, since the compact step stands for the whole procedure.
  if (proc.trivial_global < 0 || proc.code.size() != 1) return;
  InstrP& only = proc.code[0];
  InstrP compact;
  // ReadGlobalDouble writes to local slot 0 without storing a slot number, so the result must live
  // there. A statement that also jumps is refused because the compact step has no jump.
  if (auto* get = As<AssignLocalDouble>(only.get());
      get && get->slot == proc.result_slot && get->slot == 0 && get->then_jump < 0) {
    auto* read = As<GlobalNode>(get->value.get());
    if (!read || read->slot != proc.trivial_global || !(read->type == VarType{Type::Double}))
      return;
    compact = std::make_unique<ReadGlobalDouble>(read->slot);
  } else if (auto* let = As<AssignGlobalDouble>(only.get());
             let && let->slot == proc.trivial_global && let->then_jump < 0) {
    // StoreGlobalDoubleFromRef reads reference 0 in the same fixed way, so the argument must be
    // that reference.
    auto* arg = As<RefDoubleNode>(let->value.get());
    if (!arg || arg->ref != 0) return;
    compact = std::make_unique<StoreGlobalDoubleFromRef>(let->slot);
  } else {
    return;
  }
  // The source position is copied before the assignment below destroys the old statement.
  compact->line = only->line;
  compact->column = only->column;
  compact->part = only->part;
  only = std::move(compact);
}

// The element a step of a counter transfer reads or writes, when `in` is one; the global in
// `global`.
ElementNode* TransferStepElement(const Instr* in, const TransferCopy& t, int32_t& global) {
  if (auto* get = As<AssignGlobalDouble>(in); get && !t.to_array && get->then_jump < 0) {
    global = get->slot;
    // A mismatch gives -1, which cannot equal array_ref, as an inserted transfer has at least one
    // step and so a valid reference. Equality therefore also proves that the node is an
    // ElementNode, which makes the cast sound.
    return ArrayOfCounter(get->value.get(), t.counter) == t.array_ref
               ? static_cast<ElementNode*>(get->value.get())
               : nullptr;
  }
  if (auto* put = As<AssignDouble>(in); put && t.to_array) {
    auto* g = As<GlobalNode>(put->value.get());
    if (!g || !(g->type == VarType{Type::Double})) return nullptr;
    global = g->slot;
    return ArrayOfCounter(put->target.get(), t.counter) == t.array_ref
               ? static_cast<ElementNode*>(put->target.get())
               : nullptr;
  }
  return nullptr;
}

// The fallback steps of a counter transfer share the first step's element node.
void ShareTransferElements(Proc& proc) {
  for (size_t i = 0; i < proc.code.size(); ++i) {
    auto* t = As<TransferCopy>(proc.code[i].get());
    // Constant indexes differ from step to step, so only the counter form has equal element nodes
    // to share.
    if (!t || t->counter < 0) continue;
    ElementNode* first = nullptr;
    for (size_t j = i + 1; j < static_cast<size_t>(t->after); ++j) {
      int32_t global = -1;
      ElementNode* element = TransferStepElement(proc.code[j].get(), *t, global);
      if (!element) continue;
      if (!first) {
        // The first step keeps its long form because it owns the node that the later steps point
        // to; it must stay in the code as long as they do.
        first = element;
        continue;
      }
      InstrP step;
      if (t->to_array)
        step = std::make_unique<TransferStepToArray>(global, first);
      else
        step = std::make_unique<TransferStepFromArray>(global, first);
      step->line = proc.code[j]->line;
      step->column = proc.code[j]->column;
      step->part = proc.code[j]->part;
      // Replaced in place, so jump targets and `after` stay valid. The step's own copy of the
      // element node is freed here.
      proc.code[j] = std::move(step);
    }
  }
}

// After the transfers are fused, as their fallback steps are matched by the long form.
void CompactIncrements(Proc& proc) {
  for (InstrP& in : proc.code) {
    auto* a = As<AssignLocalLong>(in.get());
    if (!a || !IsIncrement(a, a->slot)) continue;
    auto compact = std::make_unique<IncrementLocalLong>(a->slot);
    compact->line = a->line;
    compact->column = a->column;
    compact->part = a->part;
    in = std::move(compact);
  }
}

// Records the expression of a one-statement Double function so that a call can evaluate it without
// running the procedure. The pointer borrows from that statement, which must stay in the code.
void FindInlineBody(Proc& proc) {
  if (proc.kind != ProcKind::Function && proc.kind != ProcKind::PropertyGet) return;
  if (!(proc.Result() == VarType{Type::Double}) || proc.code.size() != 1) return;
  // One slot for each parameter plus the result means there are no other locals for the expression
  // to depend on.
  if (proc.params.size() > CallNode::kMaxInlineArgs ||
      proc.slot_types.size() != proc.params.size() + 1)
    return;
  for (const Param& p : proc.params)
    if (!(p.type == VarType{Type::Double}) || p.optional || p.param_array) return;
  auto* body = As<AssignLocalDouble>(proc.code[0].get());
  if (!body || body->slot != proc.result_slot || !body->value->Pure()) return;
  proc.inline_body = body->value.get();
  // Holds when parameter i is reference i throughout, for example two parameters with references 0
  // and 1. A single parameter with any other reference clears it.
  proc.inline_by_ref = true;
  for (size_t i = 0; i < proc.params.size(); ++i)
    if (proc.params[i].ref != static_cast<int32_t>(i)) proc.inline_by_ref = false;
}

// An assignment followed by a Jump takes the jump itself.
void TakeJumps(Proc& proc) {
  // The Jump itself stays, so positions do not move and other jumps to it still work. Runs after
  // the transfers are inserted because that step shifts JumpInstr targets but not then_jump.
  for (size_t i = 0; i + 1 < proc.code.size(); ++i) {
    auto* jump = As<Jump>(proc.code[i + 1].get());
    if (!jump) continue;
    if (auto* a = As<AssignGlobalDouble>(proc.code[i].get())) a->then_jump = jump->target;
    if (auto* a = As<AssignLocalDouble>(proc.code[i].get())) a->then_jump = jump->target;
  }
}

// Select Case on a Double module variable with constant tests only: the tests read the
// variable and the copy into the hidden slot goes.
void ReadSelectorInPlace(Proc& proc) {
  for (size_t i = 0; i + 1 < proc.code.size(); ++i) {
    auto* copy = As<AssignLocalDouble>(proc.code[i].get());
    if (!copy || copy->then_jump >= 0) continue;
    auto* g = As<GlobalNode>(copy->value.get());
    if (!g || !(g->type == VarType{Type::Double})) continue;
    std::vector<CaseConst*> tests;
    bool others = false;
    // Scans the whole procedure, as one CaseJump on the slot is enough to make the copy necessary.
    for (const InstrP& in : proc.code) {
      if (auto* c = As<CaseConst>(in.get()); c && c->slot == copy->slot)
        tests.push_back(c);
      else if (auto* cj = As<CaseJump>(in.get()); cj && cj->slot == copy->slot)
        others = true;
    }
    if (others || tests.empty()) continue;
    for (CaseConst* c : tests) c->global = g->slot;
    // Nothing reads the slot now: jumps to the copy go past it.
    const int32_t at = static_cast<int32_t>(i);
    // The copy is not erased, which would shift every later position. With the copy at 5, targets
    // of 5 become 6, in jump instructions and in the then_jump of both Double assignments alike.
    for (InstrP& in : proc.code) {
      if (auto* j = As<JumpInstr>(in.get()); j && j->target == at) j->target = at + 1;
      if (auto* a = As<AssignGlobalDouble>(in.get()); a && a->then_jump == at)
        a->then_jump = at + 1;
      if (auto* a = As<AssignLocalDouble>(in.get()); a && a->then_jump == at) a->then_jump = at + 1;
    }
  }
}

// A constant Case test that misses lands on the next test of the same selector: link the two.
// Run last, once no pass moves instructions.
void ChainCaseTests(Proc& proc) {
  for (InstrP& in : proc.code) {
    auto* c = As<CaseConst>(in.get());
    // `target` is where a missed test goes, and it may lie past the last instruction. The link is
    // a raw pointer to the next test, made only when both read the same slot and the same module
    // variable.
    if (!c || c->target < 0 || static_cast<size_t>(c->target) >= proc.code.size()) continue;
    auto* n = As<CaseConst>(proc.code[static_cast<size_t>(c->target)].get());
    if (n && n->slot == c->slot && n->global == c->global) c->next = n;
  }
}

}  // namespace

ForStart* StartOf(Proc& proc, const ForNextLocalLong& next, size_t at) {
  // A body starting at 0 has no instruction before it that could be its For.
  if (next.target < 1) return nullptr;
  auto* start = As<ForStart>(proc.code[static_cast<size_t>(next.target) - 1].get());
  if (!start) return nullptr;
  auto* var = As<LocalNode>(start->var.get());
  // The last test ties the pair together by position: with the For at 3, a one-statement body at 4
  // and the Next at 5, next.target is 4 and start->target is 6.
  const bool same = var && var->slot == next.slot && var->type == VarType{Type::Long} &&
                    start->limit_slot == next.limit_slot && start->step_slot == next.step_slot &&
                    start->target == static_cast<int32_t>(at) + 1;
  return same ? start : nullptr;
}

namespace {

void FuseOneStatementLoops(Proc& proc) {
  for (size_t i = 1; i < proc.code.size(); ++i) {
    auto* next = As<ForNextLocalLong>(proc.code[i].get());
    // The Next jumps back to the instruction right before it, so that one is the whole body: a
    // Next at 5 with target 4.
    if (!next || next->target != static_cast<int32_t>(i) - 1) continue;
    auto fused = std::make_unique<ForNextOneStatement>();
    TakeLoopOf(*fused, *next);
    fused->body_at = next->target;
    // Borrowed: the body stays in the code at its place, where the dispatch loop can still run it,
    // and must not be replaced while this loop exists.
    fused->body = proc.code[i - 1].get();
    fused->armed = ArmableElements(*fused->body);
    if (!fused->armed.empty()) {
      fused->copy = ElementCopyOf(*fused->body, next->slot);
      fused->update = RowUpdateOf(*fused->body);
      fused->dot = DotStepOf(*fused->body);
      fused->sum = SumStepOf(*fused->body);
    }
    // Steps of + - * over elements call nothing, so they keep their arrays too.
    if (!fused->update.target && !fused->dot.u)
      fused->block = BlockAssignOf(*fused->body, next->slot);
    // The working space is made once and kept with the instruction, not on each run of the loop.
    if (fused->block) fused->block_lines = std::make_unique<BlockAssignKernel::Lines>();
    fused->accumulate = As<AccumulateLocalDouble>(fused->body);
    fused->assign = As<AssignLocalDouble>(fused->body);
    fused->assign_element = As<AssignDouble>(fused->body);
    fused->long_store = LongStoreOf(*fused->body);
    // Done before the replacement below, which destroys `next` and empties `fused`.
    if (ForStart* start = StartOf(proc, *next, i)) start->entry = fused.get();
    proc.code[i] = std::move(fused);
  }
}

// t = x: x = y: y = t of Double elements, x and y read in place, as the body of a loop.
void FuseSwapLoops(Proc& proc) {
  for (size_t i = 3; i < proc.code.size(); ++i) {
    auto* next = As<ForNextLocalLong>(proc.code[i].get());
    if (!next || next->target != static_cast<int32_t>(i) - 3) continue;
    auto* take = As<AssignLocalDouble>(proc.code[i - 3].get());
    auto* move = As<AssignDouble>(proc.code[i - 2].get());
    auto* put = As<AssignDouble>(proc.code[i - 1].get());
    // The first assignment must not jump away, and the second must take its value straight from an
    // element.
    if (!take || take->then_jump >= 0 || !move || !put || !move->value_element) continue;
    auto* x = As<ElementNode>(take->value.get());
    auto* moved_to = As<ElementNode>(move->target.get());
    auto* put_to = As<ElementNode>(put->target.get());
    auto* t = As<LocalNode>(put->value.get());
    // The three statements must close the circle: the local written first is the one read last, x
    // is overwritten after being saved, and y is both the source of the second statement and the
    // target of the third.
    if (!x || !moved_to || !put_to || !t || t->slot != take->slot ||
        !(t->type == VarType{Type::Double}) || !moved_to->SameElementAs(*x) ||
        !put_to->SameElementAs(*move->value_element))
      continue;
    // A jump to the second or third statement would run only part of the swap, so such loops are
    // left alone; a jump to the Next itself is fine.
    if (Targeted(proc, next->target, static_cast<int32_t>(i))) continue;
    auto fused = std::make_unique<ForNextSwap>();
    TakeLoopOf(*fused, *next);
    fused->target = next->target;
    fused->temp = take->slot;
    fused->first = x;
    fused->second = move->value_element;
    proc.code[i] = std::move(fused);
  }
}

}  // namespace

namespace {

// Declines each pass, which makes Loop run the body statement every time.
struct NoKernel {
  bool operator()(Frame&, int64_t) const { return false; }
};

}  // namespace

// Picks the quickest way to run the remaining passes. Kernels that can prove the whole range in
// bounds are tried first; when none takes the loop, the elements are armed and the passes go one
// by one. `first` means that the For entered directly, with the counter already at the value of
// the pass to run.
void ForNextOneStatement::Passes(Frame& f, bool first) {
  const int64_t step0 = f.L[step_slot].RawInt(), limit0 = f.L[limit_slot].RawInt();
  const int64_t next0 = f.L[slot].RawInt() + (first ? 0 : step0);
  // The range is ordered low to high whatever the sign of the step. Counter 1, step 1, limit 10
  // gives 2 to 10 from the Next and 1 to 10 from the For; counter 10, step -1, limit 1 gives 1 to
  // 9 from the Next.
  const ElementNode::LoopRange loop{slot, step0 >= 0 ? next0 : limit0, step0 >= 0 ? limit0 : next0};
  // In bounds for the whole loop: no arming, as the kernel reads no element node.
  const LoopTurns turns{slot, step0, limit0};
  if (dot.u)
    if (LineDotStep in_bounds; in_bounds.Take(f, loop, turns, dot))
      return Loop(f, *assign, in_bounds, first);
  if (sum.x)
    if (LineSum in_bounds; in_bounds.Take(f, loop, turns, sum))
      return Loop(f, *assign, in_bounds, first);
  if (update.target)
    if (LineRowUpdate in_bounds; in_bounds.Take(f, loop, turns, update))
      return Loop(f, *assign_element, in_bounds, first);
  if (block)
    if (BlockAssignKernel blocks; blocks.Take(f, loop, turns, *block, *block_lines))
      return Loop(f, *assign_element, blocks, first);
  if (copy.to)
    if (LineCopy in_bounds; in_bounds.Take(f, loop, turns, copy))
      return Loop(f, *assign_element, in_bounds, first);
  if (long_store)
    if (LongLineStore in_bounds;
        in_bounds.Take(f, loop, turns, static_cast<const ElementNode&>(*long_store->target),
                       *long_store->value, body_at))
      return Loop(f, *body, in_bounds, first);
  // Lives until this method returns, so it spans every pass of the Loop call below.
  const ArmedElements arrays_taken_once(armed, f, loop);
  if (accumulate) return Loop(f, *accumulate, NoKernel{}, first);
  // Tested before the plain assignment, because a dot step is also an assignment to a local and
  // would lose its kernel there.
  if (dot.u) return Loop(f, *assign, dot, first);
  if (assign) return Loop(f, *assign, NoKernel{}, first);
  if (copy.to) return Loop(f, *assign_element, copy, first);
  if (update.target) return Loop(f, *assign_element, update, first);
  Loop(f, *body, NoKernel{}, first);
}

// Runs passes until the limit is passed, the body jumps or something fails. A kernel that answers
// true has done the whole pass; on false the body statement runs instead, so the two can alternate
// from turn to turn.
template <typename Body, typename Kernel>
void ForNextOneStatement::Loop(Frame& f, Body& b, const Kernel& kernel, bool first) {
  const int32_t after_body = body_at + 1;
  // Copies the body cannot change, so that they stay in registers across its call.
  Machine& m = *f.m;
  Value& counter = f.L[slot];
  const Value& limit_value = f.L[limit_slot];
  const Value& step_value = f.L[step_slot];
  // One pass at n: false when the body jumped out of the loop. A kernel cannot fail: cur and pc
  // stay as the previous pass left them.
  const auto pass = [&](int64_t n) __attribute__((always_inline)) {
    if (kernel(f, n)) [[likely]]
      return true;
    // While the body runs, cur and pc are what the dispatch loop would have set, so a failure is
    // placed at the body and a changed pc shows that it jumped. On a jump they are left as they
    // are, for the dispatch loop to follow.
    f.cur = body_at;
    f.pc = after_body;
    b.Run(f);
    if (f.pc != after_body) return false;
    f.cur = after_body;
    f.pc = after_body + 1;
    return true;
  };
  // Entered from the For, cur and pc still belong to that instruction. The first pass is run
  // without a limit test, so the caller must have made sure that there is one.
  if (first) {
    // From here on the loop stands where its Next would have left it.
    f.cur = after_body;
    f.pc = after_body + 1;
    if (!pass(counter.RawInt())) return;
  }
  for (;;) {
    m.Poll();
    const int64_t step = step_value.RawInt();
    // The counter is read again on each turn because the body may assign to it. The sum is 64-bit,
    // so 2147483647 plus 1 is seen as out of range rather than wrapping, and the counter keeps its
    // old value when this fails.
    const int64_t n = counter.RawInt() + step;
    if (n < INT32_MIN || n > INT32_MAX) [[unlikely]]
      Fail(ErrorNumber::Overflow);
    counter.SetInt(ValueKind::Long, n);
    const int64_t limit = limit_value.RawInt();
    if (step >= 0 ? n > limit : n < limit) return;  // pc is already past this instruction
    if (!pass(n)) return;
  }
}

void ForNextSwap::Run(Frame& f) {
  Machine& m = *f.m;
  Value& counter = f.L[slot];
  const int64_t step = f.L[step_slot].RawInt(), limit = f.L[limit_slot].RawInt();
  const int64_t next0 = counter.RawInt() + step;
  // The pass for the current counter has already been run by the statements, so the range starts
  // one step on: counter 1, step 1, limit 4 covers 2 to 4.
  const ElementNode::LoopRange loop{slot, step >= 0 ? next0 : limit, step >= 0 ? limit : next0};
  ElementNode::Line x, y;
  const bool in_place = first->LineOver(f, loop, x) && second->LineOver(f, loop, y);
  double& t = *f.L[temp].RealSlot();
  for (;;) {
    m.Poll();
    const int64_t n = counter.RawInt() + step;
    if (n < INT32_MIN || n > INT32_MAX) [[unlikely]]
      Fail(ErrorNumber::Overflow);
    counter.SetInt(ValueKind::Long, n);
    if (step >= 0 ? n > limit : n < limit) return;
    // Reached on the first turn or not at all: the counter has moved on and the limit has been
    // tested, so jumping to the body is all that a plain Next has left to do.
    if (!in_place) {
      f.pc = target;
      return;
    }
    // Past the limit test, so a loop with no turns left touches no element. The local is written
    // on each pass and ends with the value it would have after the statements.
    double* a = x.At(n);
    double* b = y.At(n);
    t = *a;
    *a = *b;
    *b = t;
  }
}

void Peephole(Proc& proc) {
  CompactAccessor(proc);
  FindInlineBody(proc);
  for (size_t i = 0; i < proc.code.size(); ++i) {
    // A change of size is the sign that a copy was inserted at i.
    size_t before = proc.code.size();
    FuseTransfer(proc, i);
    if (proc.code.size() != before) {
      // Everything at or after i moved one place on.
      for (size_t j = 0; j < proc.code.size(); ++j) {
        // A target equal to i stays, so that a jump to the start of the sequence now reaches the
        // fused step.
        if (auto* jump = As<JumpInstr>(proc.code[j].get()))
          if (jump->target > static_cast<int32_t>(i)) ++jump->target;
        // Moves the end of an earlier transfer only when the insertion fell inside its statements;
        // an end equal to i must lead to the new copy.
        if (auto* t = As<TransferCopy>(proc.code[j].get()))
          if (j != i && t->after > static_cast<int32_t>(i)) ++t->after;
      }
      auto* t = static_cast<TransferCopy*>(proc.code[i].get());
      // The new copy's end was counted before its own insertion. Three counter steps starting at 0
      // gave 7; with the copy in front the end is 8.
      ++t->after;
      // Together with the loop's own increment this passes the first original statement, which
      // would otherwise match again and be fused without end.
      ++i;
    }
  }
  ShareTransferElements(proc);
  CompactIncrements(proc);
  TakeJumps(proc);
  ReadSelectorInPlace(proc);
  FuseOneStatementLoops(proc);
  FuseSwapLoops(proc);
  FuseSearchLoops(proc);
  FuseStraightLoops(proc);
  ChainCaseTests(proc);
  // When one transfer makes up the whole procedure and its array is the sole parameter, the
  // procedure points to it directly. A single instruction after the sequence rules this out, as
  // `after` must equal the code size.
  if (!proc.code.empty())
    if (auto* t = As<TransferCopy>(proc.code[0].get()))
      if (t->after == static_cast<int32_t>(proc.code.size()) && proc.params.size() == 1 &&
          proc.params[0].ref == t->array_ref)
        proc.transfer = t;
}

}  // namespace zuv::basic
