/*
 * Evaluates the nodes of a compiled expression against a Frame: array elements, record fields,
 * Long and Boolean operators, procedure calls and members of objects. Each element is classified
 * once, in the ElementNode constructor. Its evaluators then try FastLocate and, on null, start
 * again on a slow path that handles objects and raises the errors. Loop kernels use the same
 * classification through Arm, LineOver, ValueLineOver and GatherOver, which recheck the array's
 * shape and place the element over the loop's range. Address and AddressD give the place of a
 * value, which calls use to store arguments back once the callee has run.
 */
#include "compile/expr_nodes.h"

#include <array>

namespace zuv::basic {

double Expr::EvalD(Frame& f) {
  return ToDouble(Eval(f));
}
// Double and Single go through EvalD, so no Value is built by this function for them; other types
// are converted from the Value that Eval gives.
int64_t Expr::EvalI(Frame& f) {
  if (type.type == Type::Double || type.type == Type::Single)
    return RoundToType(EvalD(f), Type::LongLong);
  return ToIntegerType(Eval(f), Type::LongLong);
}
// Conditions: a Null condition counts as False in If, ElseIf, Do and While.
bool Expr::EvalB(Frame& f) {
  const Value v = Eval(f);
  return !v.IsNull() && ToBool(v);
}

// Works the constant out in advance in the forms the typed evaluators want. A Currency constant
// gets d but not i. A conversion to LongLong that raises an error is swallowed here and leaves
// integral unset, so the constant is simply not used as an integer.
ConstNode::ConstNode(Value value) : v(std::move(value)) {
  type = VarType{TypeOfKind(v.Kind())};
  numeric = v.IsNumeric() || v.Kind() == ValueKind::Boolean || v.IsEmpty();
  if (numeric) d = v.NumberOrZero();
  if (numeric && v.Kind() != ValueKind::Currency) {
    try {
      i = ToIntegerType(v, Type::LongLong);
      integral = true;
    } catch (const RuntimeError&) {
    }
  }
}

namespace {
[[noreturn]] void FailNotArray(const Value& holder) {
  Fail(holder.IsEmpty() ? ErrorNumber::SubscriptOutOfRange : ErrorNumber::TypeMismatch);
}
}  // namespace

namespace {
// Evaluating it twice is harmless, and it cannot re-dimension an array.
bool WithoutSideEffects(const Expr& e) {
  if (e.Pure()) return true;
  if (auto* r = As<RefValueNode>(&e)) return IsIntegerType(r->type.type) && !r->type.array;
  // An inner element was classified when it was built, before the node that holds it, so Fast()
  // already answers for its own indexes.
  auto* el = As<ElementNode>(&e);
  return el && el->Fast();
}
int32_t IntegerLocal(const Expr* e) {
  auto* l = As<LocalNode>(e);
  return l && IsIntegerType(l->type.type) && !l->type.array ? l->slot : -1;
}
// Restricting the constant to the Long range means FastIndexOf can negate it in 64 bits without
// overflow, even for -2147483648.
const ConstNode* IntegralConst(const Expr* e) {
  auto* c = As<ConstNode>(e);
  return c && c->integral && c->i >= INT32_MIN && c->i <= INT32_MAX ? c : nullptr;
}
bool IsTypedArrayElement(const VarType& t) {
  return t.type == Type::Double || (IsIntegerType(t.type) && t.type != Type::Boolean);
}
}  // namespace

// Reduces an index to a form that can be read without evaluating a tree. i gives its slot, i - 1
// gives the slot of i with offset -1, 5 gives kConstant with offset 5, and m(i) gives kElement. A
// sum must have the local on the left and the constant on the right, so 1 + i gets the empty
// answer.
ElementNode::FastIndexRead ElementNode::FastIndexOf(Expr& e) {
  if (int32_t l = IntegerLocal(&e); l >= 0) return {.local = l};
  // The inner array must hold integers and must not itself be indexed by an element, so k(m(i)) is
  // taken but a third level is not.
  if (auto* el = As<ElementNode>(&e);
      el && el->Fast() && el->fast_kind_ != ValueKind::Double && !el->ReadsElementIndex())
    return {.local = kElement, .element = el};
  if (auto* c = IntegralConst(&e)) return {.local = kConstant, .offset = c->i};
  auto* sum = As<LongBinary>(&e);
  if (!sum || (sum->op != BinOp::Add && sum->op != BinOp::Sub)) return {};
  const int32_t l = IntegerLocal(sum->a.get());
  const ConstNode* c = IntegralConst(sum->b.get());
  if (l < 0 || !c) return {};
  return {.local = l, .offset = sum->op == BinOp::Add ? c->i : -c->i};
}

// An early return leaves the node without a fast holder, so it is evaluated the general way. The
// first tests admit only typed arrays with one or two indexes; the holder must then be a local, a
// global or a reference. Only locals and references get a form_, so Arm and AffineOver pass global
// arrays by.
ElementNode::ElementNode(ExprP a, std::vector<ExprP> i, VarType t)
    : array(std::move(a)), index(std::move(i)) {
  type = t;
  if (index.empty() || index.size() > 2 || !array->type.array || t.array || !IsTypedArrayElement(t))
    return;
  // The slow path evaluates the indexes from the start after FastLocate gives up, so an index may
  // be read twice for one access.
  for (const ExprP& k : index)
    if (!WithoutSideEffects(*k)) return;
  if (auto* l = As<LocalNode>(array.get())) {
    fast_ = FastHolder::Local;
    fast_slot_ = l->slot;
  } else if (auto* g = As<GlobalNode>(array.get())) {
    fast_ = FastHolder::Global;
    fast_slot_ = g->slot;
  } else if (auto* r = As<RefValueNode>(array.get())) {
    fast_ = FastHolder::Ref;
    fast_slot_ = r->ref;
  } else {
    return;
  }
  fast_kind_ = KindOf(t.type);
  // The key combines element kind and number of indexes, so DirectArray checks both with one
  // comparison on each entry.
  fast_shape_ = ValueArray::ShapeKey(fast_kind_, index.size());
  bool local_indexes = true;
  for (size_t k = 0; k < index.size(); ++k) {
    fast_index_[k] = FastIndexOf(*index[k]);
    fast_index_[k].used = true;
    local_indexes = local_indexes && fast_index_[k].local >= 0;
  }
  if (fast_ == FastHolder::Local && index.size() == 1 && fast_index_[0].local == kElement)
    form_ = Form::Local1ByElement;
  if (!local_indexes) return;
  const bool two = index.size() == 2;
  if (fast_ == FastHolder::Local) form_ = two ? Form::Local2 : Form::Local1;
  if (fast_ == FastHolder::Ref) form_ = two ? Form::Ref2 : Form::Ref1;
}

// Only for Local and Ref holders, because anything that is not Local is looked up in f.R. Null
// means the variable holds no array now, or one of another kind or rank.
ValueArray* ElementNode::DirectArray(const Frame& f) const {
  const Value* h =
      fast_ == FastHolder::Local ? &f.L[fast_slot_] : static_cast<const Value*>(f.R[fast_slot_]);
  return h->IsArray() && h->Array()->Shape() == fast_shape_ ? h->Array().get() : nullptr;
}

// An index is a local plus a fixed offset, so it is enough to test the two ends of the range, with
// loop.first as the lower one. With i from 1 to 10, i - 1 covers 0 to 9 and fits bounds 0 to 9,
// but fails bounds 1 to 10. Other locals are read once here, so the answer holds only while they
// keep their values.
bool ElementNode::InBoundsOver(const Frame& f, const LoopRange& loop,
                               const ValueArray::Bound* bounds, size_t rank) const {
  for (size_t k = 0; k < rank; ++k) {
    const FastIndexRead& r = fast_index_[k];
    const bool by_loop = r.local == loop.slot;
    const int64_t value = f.L[r.local].RawInt();
    const int64_t lowest = (by_loop ? loop.first : value) + r.offset;
    const int64_t highest = (by_loop ? loop.last : value) + r.offset;
    if (lowest < bounds[k].lower || highest > bounds[k].upper) return false;
  }
  return true;
}

// Switches the node to a form that uses the array found now instead of looking it up on each
// access. armed_ is a plain pointer that keeps nothing alive, and the bounds are copies, so the
// array must not be replaced or re-dimensioned while the node is armed.
void ElementNode::Arm(Frame& f, const LoopRange& loop) {
  Form armed_form = Form::Other;
  if (form_ == Form::Local1 || form_ == Form::Ref1) armed_form = Form::Armed1;
  if (form_ == Form::Local2 || form_ == Form::Ref2) armed_form = Form::Armed2;
  if (form_ == Form::Local1ByElement) armed_form = Form::Armed1ByElement;
  // A node that is already armed also ends here, since its form_ matches none of the tests above.
  // That keeps unarmed_form_ from being overwritten with an armed form.
  if (armed_form == Form::Other) return;
  armed_ = DirectArray(f);
  if (!armed_) return;
  armed_bounds_[0] = armed_->Dimension(0);
  armed_bounds_[1] = armed_->Dimension(1);
  armed_stride_ = static_cast<size_t>(armed_bounds_[0].Count());
  unarmed_form_ = form_;
  form_ = armed_form;
  // The loop's range says nothing about the values stored in the index array, so k(m(i)) never
  // gets an in-bounds form.
  if (armed_form == Form::Armed1ByElement) return;
  const size_t rank = armed_form == Form::Armed2 ? 2 : 1;
  if (InBoundsOver(f, loop, armed_bounds_, rank))
    form_ = rank == 2 ? Form::InBounds2 : Form::InBounds1;
}

// Expresses the flat position as start + per_turn * v, where v is the loop variable's value. Take
// a(i, j - 1) with bounds 1 to 10 and 0 to 4, i = 3 and a loop over j: the first index adds 2 to
// start, the second adds -10 to start and 10 to per_turn. Position is then -8 + 10 * j, so j = 1
// lands on 2. start may thus be negative and means nothing without the loop value.
[[gnu::always_inline]] inline bool ElementNode::AffineOver(const Frame& f, const LoopRange& loop,
                                                           ValueArray*& a, int64_t& start,
                                                           int64_t& per_turn) const {
  const bool two = form_ == Form::Local2 || form_ == Form::Ref2;
  if (!two && form_ != Form::Local1 && form_ != Form::Ref1) return false;
  a = DirectArray(f);
  if (!a) return false;
  // Each index checked and placed without branches: inner loops enter this often.
  const auto place = [&](size_t k, int64_t scale, bool& in_bounds) __attribute__((always_inline)) {
    const ValueArray::Bound& b = a->Dimension(k);
    const FastIndexRead& r = fast_index_[k];
    const bool by_loop = r.local == loop.slot;
    // The loop variable counts as 0 here because its share goes into per_turn. In a(i, i) over i
    // both indexes add to it, giving 1 plus the length of the first dimension.
    const int64_t value = by_loop ? 0 : f.L[r.local].RawInt();
    const int64_t lowest = (by_loop ? loop.first : value) + r.offset;
    const int64_t highest = (by_loop ? loop.last : value) + r.offset;
    in_bounds &= lowest >= b.lower && highest <= b.upper;
    start += (value + r.offset - b.lower) * scale;
    per_turn += by_loop ? scale : 0;
  };
  start = 0;
  per_turn = 0;
  bool in_bounds = true;
  place(0, 1, in_bounds);
  if (two) place(1, a->Dimension(0).Count(), in_bounds);
  return in_bounds;
}

// For Double arrays, whose elements are bare doubles; ValueLineOver is the counterpart for integer
// arrays. When the answer is false, start and per_turn may already have been overwritten, so the
// line must not be used.
bool ElementNode::LineOver(const Frame& f, const LoopRange& loop, Line& line) const {
  ValueArray* a = nullptr;
  if (fast_kind_ != ValueKind::Double || !AffineOver(f, loop, a, line.start, line.per_turn))
    return false;
  line.data = a->Doubles();
  return true;
}

bool ElementNode::ValueLineOver(const Frame& f, const LoopRange& loop, ValueLine& line) const {
  ValueArray* a = nullptr;
  if (fast_kind_ == ValueKind::Double || !AffineOver(f, loop, a, line.start, line.per_turn))
    return false;
  line.data = a->Values();
  // The kind goes along so that the reader can tell which Values may be read in place.
  line.kind = fast_kind_;
  return true;
}

// Handles k(m(i)) with k a Double array. Only the positions read in m are proved in bounds here.
// The values found there are not, so k's bounds are handed on for a test at each turn.
bool ElementNode::GatherOver(const Frame& f, const LoopRange& loop, Gather& gather) const {
  if (fast_kind_ != ValueKind::Double || index.size() != 1 || fast_index_[0].local != kElement)
    return false;
  if (fast_ != FastHolder::Local && fast_ != FastHolder::Ref) return false;
  ValueArray* a = DirectArray(f);
  if (!a || !fast_index_[0].element->ValueLineOver(f, loop, gather.index)) return false;
  gather.data = a->Doubles();
  gather.lower = a->Dimension(0).lower;
  gather.upper = a->Dimension(0).upper;
  return true;
}

// Collects what the placing of an element depends on apart from the loop's range, which the caller
// must compare separately. Place 0 is this array and place 1 the index array of k(m(i)), each with
// two entries in local, so an index of m starts at local[2]. Locals that KeyedLocal turns down are
// entered as 0.
ElementNode::LineKey ElementNode::KeyOver(const Frame& f, int32_t loop_slot) const {
  LineKey key;
  const auto take = [&](const ElementNode& e, size_t at) {
    const bool direct = e.fast_ == FastHolder::Local || e.fast_ == FastHolder::Ref;
    const ValueArray* a = direct ? e.DirectArray(f) : nullptr;
    key.array[at] = a;
    key.layout[at] = a ? a->Layout() : 0;
    for (size_t k = 0; k < 2; ++k) {
      const FastIndexRead& r = e.fast_index_[k];
      key.local[2 * at + k] = KeyedLocal(r, loop_slot) ? f.L[r.local].RawInt() : 0;
    }
  };
  take(*this, 0);
  // k(m(i)): the index array and its indexes in the second places.
  if (fast_index_[0].local == kElement) take(*fast_index_[0].element, 1);
  return key;
}

// Indexes are visited first, so inner elements come before the one that uses them. On false the
// list may already contain elements from an earlier index, so it is of use only after true.
bool ElementNode::KeepsArrays(std::vector<ElementNode*>& elements) {
  // A typed array variable never holds an object, so no default member can run.
  if (!Fast()) return false;
  for (const ExprP& k : index)
    if (!k->KeepsArrays(elements)) return false;
  elements.push_back(this);
  return true;
}

// When the array expression has no address, its value is placed in the caller's keep and the
// answer points there. keep must therefore live as long as the pointer is used.
Value* ElementNode::Holder(Frame& f, Value& keep) {
  Value* holder = array->Address(f);
  if (holder) return holder;
  keep = array->Eval(f);
  return &keep;
}

// Unlike SlowEval, this runs no default member: a holder that is an object raises a type mismatch.
ValueArray& ElementNode::Target(Frame& f, size_t& flat, Value& keep) {
  Value* holder = Holder(f, keep);
  if (!holder->IsArray()) FailNotArray(*holder);
  return Locate(f, holder, flat);
}

Value ElementNode::NotArray(Frame& f, const Value& holder) {
  if (!holder.IsObject()) FailNotArray(holder);
  if (!holder.Object()) Fail(ErrorNumber::ObjectNotSet);
  // The object stays alive while its member runs, whatever the arguments do to the variable.
  std::shared_ptr<Dispatch> target = holder.Object();
  return InvokeMember(f, *target, "", index, {});
}

// Finds the flat position with the first index varying fastest. For bounds 1 to 10 and 0 to 4,
// element (3, 2) gives 2 * 1 + 2 * 10 = 22. The holder is compared again after the indexes have
// run, because evaluating them can execute code that changes the variable.
ValueArray& ElementNode::Locate(Frame& f, Value* holder, size_t& flat) {
  ValueArray& a = *holder->Array();
  const auto& bounds = a.Bounds();
  if (index.size() == 1 && bounds.size() == 1) {
    int64_t i = index[0]->EvalI(f);
    if (i < bounds[0].lower || i > bounds[0].upper) Fail(ErrorNumber::SubscriptOutOfRange);
    flat = static_cast<size_t>(i - bounds[0].lower);
    if (&a != holder->Array().get())
      Fail(ErrorNumber::SubscriptOutOfRange);  // the index expression re-dimensioned it
    return a;
  }
  // Tested before the loop, so with the wrong number of indexes none of them is evaluated.
  if (bounds.size() != index.size()) Fail(ErrorNumber::SubscriptOutOfRange);
  size_t stride = 1;
  flat = 0;
  for (size_t k = 0; k < index.size(); ++k) {
    int64_t i = index[k]->EvalI(f);
    if (i < bounds[k].lower || i > bounds[k].upper) Fail(ErrorNumber::SubscriptOutOfRange);
    flat += static_cast<size_t>(i - bounds[k].lower) * stride;
    stride *= static_cast<size_t>(bounds[k].Count());
  }
  if (!holder->Array().get() || &a != holder->Array().get()) Fail(ErrorNumber::SubscriptOutOfRange);
  return a;
}

// Null from FastLocate is not yet an error; SlowEval decides whether there is a value, a default
// member to run or an error to raise.
Value ElementNode::Eval(Frame& f) {
  size_t flat = 0;
  if (ValueArray* a = FastLocate(f, flat)) [[likely]] {
    if (a->IsDoubleArray()) return Value(a->Doubles()[flat]);
    return a->Values()[flat];
  }
  return SlowEval(f);
}

Value ElementNode::SlowEval(Frame& f) {
  size_t flat = 0;
  Value keep;
  Value* holder = Holder(f, keep);
  if (!holder->IsArray()) [[unlikely]]
    return NotArray(f, *holder);
  ValueArray& a = Locate(f, holder, flat);
  if (a.IsDoubleArray()) return Value(a.Doubles()[flat]);
  return a.Values()[flat];
}

double ElementNode::EvalD(Frame& f) {
  size_t flat = 0;
  if (ValueArray* a = FastLocate(f, flat)) [[likely]] {
    if (a->IsDoubleArray()) return a->Doubles()[flat];
    const Value& v = a->Values()[flat];
    if (v.Kind() == fast_kind_) return static_cast<double>(v.RawInt());
  }
  return SlowEvalD(f);
}

double ElementNode::SlowEvalD(Frame& f) {
  size_t flat = 0;
  Value keep;
  Value* holder = Holder(f, keep);
  if (!holder->IsArray()) [[unlikely]]
    return ToDouble(NotArray(f, *holder));
  ValueArray& a = Locate(f, holder, flat);
  if (a.IsDoubleArray()) return a.Doubles()[flat];
  return ToDouble(a.Values()[flat]);
}

int64_t ElementNode::EvalI(Frame& f) {
  size_t flat = 0;
  if (ValueArray* a = FastLocate(f, flat)) [[likely]] {
    if (!a->IsDoubleArray()) {
      const Value& v = a->Values()[flat];
      if (v.Kind() == fast_kind_) return v.RawInt();
    }
  }
  // A Double array arrives here too, and Expr::EvalI then rounds what EvalD gives.
  return Expr::EvalI(f);
}

// Null for a Double array, whose elements are not Values and so have no Value to point to.
// AddressD is the mirror image, so a caller that accepts either kind has to try both, as WriteBack
// does.
Value* ElementNode::Address(Frame& f) {
  size_t flat = 0;
  if (ValueArray* a = FastLocate(f, flat)) [[likely]]
    return a->IsDoubleArray() ? nullptr : &a->Values()[flat];
  return SlowAddress(f);
}

Value* ElementNode::SlowAddress(Frame& f) {
  size_t flat = 0;
  Value keep;
  ValueArray& a = Target(f, flat, keep);
  if (a.IsDoubleArray()) return nullptr;
  return &a.Values()[flat];
}

double* ElementNode::AddressD(Frame& f) {
  size_t flat = 0;
  if (ValueArray* a = FastLocate(f, flat)) [[likely]]
    return a->IsDoubleArray() ? &a->Doubles()[flat] : nullptr;
  return SlowAddressD(f);
}

double* ElementNode::SlowAddressD(Frame& f) {
  size_t flat = 0;
  Value keep;
  ValueArray& a = Target(f, flat, keep);
  if (!a.IsDoubleArray()) return nullptr;
  return &a.Doubles()[flat];
}

Value FieldNode::Eval(Frame& f) {
  Value r = record->Eval(f);
  // A record is stored as an array of Values indexed by field. The cast turns a negative field
  // into a huge number, so the one comparison covers both ends.
  if (!r.IsArray() || static_cast<size_t>(field) >= r.Array()->Count())
    Fail(ErrorNumber::TypeMismatch);
  return r.Array()->Values()[field];
}

Value* FieldNode::Address(Frame& f) {
  Value* r = record->Address(f);
  // No address for the record means none for its field; this is an answer to the caller, not an
  // error.
  if (!r) return nullptr;
  if (!r->IsArray() || static_cast<size_t>(field) >= r->Array()->Count())
    Fail(ErrorNumber::TypeMismatch);
  return &r->Array()->Values()[field];
}

// Recognises operands that need no evaluation of a subtree. Unlike IntegralConst, it accepts
// constants beyond the Long range.
LongBinary::Leaf LongBinary::LeafOf(const Expr& e) {
  if (const int32_t l = IntegerLocal(&e); l >= 0) return {.local = l};
  if (auto* c = As<ConstNode>(&e); c && c->integral) return {.constant = true, .value = c->i};
  return {};
}

// Works in 64 bits and tests the Long range once at the end. 2147483647 + 1 becomes 2147483648
// without wrapping and then raises Overflow.
int64_t LongBinary::Evaluate(Frame& f) {
  const int64_t x = Read(leaf_a_, *a, f);
  const int64_t y = Read(leaf_b_, *b, f);
  int64_t r = 0;
  switch (op) {
    case BinOp::Add:
      r = x + y;
      break;
    case BinOp::Sub:
      r = x - y;
      break;
    case BinOp::Mul:
      // The product of two Longs fits in 64 bits, but an operand may be a wider constant, so the
      // multiply has its own test.
      if (__builtin_mul_overflow(x, y, &r)) Fail(ErrorNumber::Overflow);
      break;
    case BinOp::IntDiv:
      r = IntDivChecked(x, y);
      break;
    case BinOp::Mod:
      r = ModChecked(x, y);
      break;
    default:
      Fail(ErrorNumber::InternalError);
  }
  if (r < INT32_MIN || r > INT32_MAX) [[unlikely]]
    Fail(ErrorNumber::Overflow);
  return r;
}

Value GenericBinary::Eval(Frame& f) {
  Value x = a->Eval(f);
  Value y = b->Eval(f);
  return Binary(op, x, y, widen, f.m->text_compare, mixed);
}

// Both operands are evaluated before the operator is looked at, so there is no short circuit: the
// right side's effects and errors occur whatever the left side gives. The default case is
// implication, false only for True with False.
bool BoolBinary::EvalB(Frame& f) {
  bool x = a->EvalB(f), y = b->EvalB(f);
  switch (op) {
    case BinOp::And:
      return x && y;
    case BinOp::Or:
      return x || y;
    case BinOp::Xor:
      return x != y;
    case BinOp::Eqv:
      return x == y;
    default:
      return !x || y;
  }
}

// An error in the body is placed on the function's one line.
void CallNode::FailInBody(RuntimeError& e) const {
  // Must be called from the handler that caught e, by reference: the bare throw sends on the
  // exception being handled, which then carries the position set here.
  const Instr& body = *proc->code[0];
  e.Locate(body.part, body.line, body.column);
  throw;
}

// The call of an expression function: arguments bound into a frame on the C stack. The body
// is pure and writes no parameter, so a copy of each argument serves a ByRef one as well.
double CallNode::InlineRefs(Frame& f) {
  // DecideInline admits no more than kMaxInlineArgs arguments, which is what keeps these arrays
  // large enough. The frame gets no locals, so the body must reach its parameters through R, in
  // argument order.
  double copies[kMaxInlineArgs];
  void* refs[kMaxInlineArgs];
  const size_t n = args.size();
  for (size_t j = 0; j < n; ++j) {
    copies[j] = args[j].expr->EvalD(f);
    refs[j] = &copies[j];
  }
  Frame g;
  g.m = f.m;
  g.proc = proc;
  g.R = refs;
  return InlineBody(g);
}

// Each argument goes to the slot its parameter names, and a parameter that also has a reference
// gets a pointer to that same slot. The body can thus read it either way and see one value.
double CallNode::InlineSlots(Frame& f) {
  void* refs[kMaxInlineArgs];
  Value locals[kMaxInlineArgs + 1];
  const size_t n = args.size();
  for (size_t j = 0; j < n; ++j) {
    const Param& prm = proc->params[j];
    Value& slot = locals[prm.slot];
    slot.SetReal(ValueKind::Double, args[j].expr->EvalD(f));
    if (prm.ref >= 0) refs[prm.ref] = slot.RealSlot();
  }
  Frame g;
  g.m = f.m;
  g.proc = proc;
  g.R = refs;
  g.L = locals;
  return InlineBody(g);
}

bool CallNode::DecideInline() {
  bool ok = proc->defined && proc->inline_body && args.size() == proc->params.size() &&
            args.size() <= kMaxInlineArgs;
  for (const ArgBind& a : args)
    if (a.mode == ArgMode::Missing) ok = false;
  // The decision is recorded only once the procedure is defined. Until then the answer is no, but
  // inline_state stays as it was and the question can be asked again.
  if (proc->defined)
    inline_state = !ok ? kNotInline : args.size() == 1 && proc->inline_by_ref ? kOneRef : kInline;
  return ok;
}

Value CallNode::Eval(Frame& f) {
  if (CanInline()) return Value(Inline(f));
  Value result;
  Invoke(f, *proc, args, &result);
  return result;
}

// The callee works on temporaries filled from the variables beforehand, and WriteBack stores them
// into the variables afterwards, on success and on failure alike.
Value WriteBackCall::Eval(Frame& f) {
  for (Back& b : backs) f.L[b.temp] = b.variable->Eval(f);
  Value result;
  try {
    result = call->Eval(f);
  } catch (...) {
    // What the callee stored before it failed stays, as it would through a reference.
    try {
      // An error while storing back is dropped here, so the throw below still passes on the
      // callee's own error.
      WriteBack(f);
    } catch (...) {
    }
    throw;
  }
  WriteBack(f);
  return result;
}

void WriteBackCall::WriteBack(Frame& f) {
  // Stored in list order, so if two entries lead to the same variable the later one remains.
  for (Back& b : backs) {
    const Value& v = f.L[b.temp];
    if (double* d = b.variable->AddressD(f)) {
      // Converted in a separate Value first, so a conversion that raises an error leaves the
      // element as it was.
      Value converted;
      Store(converted, v, VarType{Type::Double});
      *d = converted.RawReal();
    } else if (Value* place = b.variable->Address(f)) {
      Store(*place, v, b.variable->type);
    }
  }
}

double CallNode::EvalD(Frame& f) {
  if (CanInline()) return Inline(f);
  Value result;
  Invoke(f, *proc, args, &result);
  // For a Double function the result is read raw, which relies on Invoke having left a Double in
  // it.
  return type.type == Type::Double ? result.RawReal() : ToDouble(result);
}

// Up to eight arguments stay on the stack. The vector is resized before the span is taken, since
// growing it afterwards could move its storage.
Value BuiltinNode::Eval(Frame& f) {
  std::array<Value, 8> small;
  std::vector<Value> big;
  std::span<Value> values;
  if (args.size() <= small.size()) {
    values = std::span<Value>(small.data(), args.size());
  } else {
    big.resize(args.size());
    values = big;
  }
  for (size_t i = 0; i < args.size(); ++i)
    values[i] = args[i] ? args[i]->Eval(f) : Value::Missing();
  return fn(f, values);
}

// Without an object expression, the target is one of the module's own objects, found by index. The
// shared pointer returned keeps the target alive while its member runs.
std::shared_ptr<Dispatch> MemberNode::Target(Frame& f) {
  if (!object) return f.m->module->objects[static_cast<size_t>(object_index)];
  Value o = object->Eval(f);
  if (!o.IsObject()) Fail(ErrorNumber::ObjectRequired);
  if (!o.Object()) Fail(ErrorNumber::ObjectNotSet);
  return o.Object();
}

namespace {

// The argument values in the order the member takes them; `where` says which value each
// argument expression became.
std::vector<Value> ArgumentValues(Frame& f, const Dispatch& target, std::string_view name,
                                  std::span<ExprP> exprs, std::span<const std::string> names,
                                  std::vector<size_t>& where) {
  const size_t n = exprs.size();
  where.resize(n);
  // Named arguments can reach past the number written. For two arguments with the second named at
  // position 2, where becomes 0, 2 and count becomes 3, and the gap at position 1 stays Missing.
  size_t count = n;
  for (size_t i = 0; i < n; ++i) {
    where[i] = i;
    if (names.empty() || names[i].empty()) continue;
    const int k = target.ArgumentPosition(name, names[i]);
    if (k < 0) Fail(ErrorNumber::NamedArgumentNotFound);
    where[i] = static_cast<size_t>(k);
    if (where[i] + 1 > count) count = where[i] + 1;
  }
  std::vector<Value> values(count, Value::Missing());
  std::vector<bool> given(count, false);
  for (size_t i = 0; i < n; ++i) {
    // Two arguments for one place raise an error, whether both are named or one is positional.
    // Those before the second have already been evaluated by then.
    if (given[where[i]]) Fail(ErrorNumber::NamedArgumentNotFound);
    given[where[i]] = true;
    if (exprs[i]) values[where[i]] = exprs[i]->Eval(f);
  }
  return values;
}

// The member a call names: obj(args) names the object's default member, 438 when it has none.
std::string_view MemberName(const Dispatch& target, std::string_view name) {
  if (name.empty()) name = target.DefaultMember();
  if (name.empty()) Fail(ErrorNumber::MemberNotSupported);
  return name;
}

}  // namespace

// The member receives the values in a vector it may change, and each is then stored back into the
// argument it came from if that has an address. If Invoke raises an error, nothing is stored back.
Value InvokeMember(Frame& f, Dispatch& target, std::string_view name, std::span<ExprP> exprs,
                   std::span<const std::string> names) {
  name = MemberName(target, name);
  std::vector<size_t> where;
  std::vector<Value> values = ArgumentValues(f, target, name, exprs, names, where);
  // The object's own errors travel on as they are: the frame places them.
  Value r = target.Invoke(name, values);
  for (size_t i = 0; i < exprs.size(); ++i) {
    if (!exprs[i]) continue;
    Value* p = exprs[i]->Address(f);
    const Value& v = values[where[i]];
    // An array the object kept is shared with the variable already: no copy back.
    if (p && !(v.IsArray() && p->IsArray() && v.Array() == p->Array()))
      Store(*p, v, exprs[i]->type);
  }
  return r;
}

Value MemberNode::Eval(Frame& f) {
  std::shared_ptr<Dispatch> target = Target(f);
  return InvokeMember(f, *target, name, args.exprs, args.names);
}

// The member's name is settled before the arguments are evaluated, so an object without a default
// member fails first. Arguments are not stored back here, unlike in InvokeMember.
void MemberNode::Put(Frame& f, const Value& v) {
  std::shared_ptr<Dispatch> target = Target(f);
  const std::string_view member = MemberName(*target, name);
  std::vector<size_t> where;
  std::vector<Value> values = ArgumentValues(f, *target, member, args.exprs, args.names, where);
  target->PutProperty(member, values, v);
}

}  // namespace zuv::basic
