/*
 * Carries out the statements of a compiled BASIC procedure: assignments, loops, Select Case,
 * Print, error handling, GoSub and array resizing. An instruction's Run evaluates its expressions
 * against the Frame, writes variables or slots there, and moves control by setting f.pc; leaving
 * f.pc alone goes on with the next instruction. Loops come in pairs that share hidden slots: the
 * start instruction must fill them before its Next reads them. Typed fast paths come first, and
 * StoreInto is the general store they fall back on. Runtime errors leave through Fail, so checks
 * stand before the writes they protect.
 */
#include "compile/instrs.h"

#include <limits>

#include "runtime/text_bridge.h"

namespace zuv::basic {
namespace {

bool IsDoubleVar(const Expr& e) {
  return e.type.type == Type::Double && !e.type.array;
}
bool IsIntVar(const Expr& e) {
  return (e.type.type == Type::Long || e.type.type == Type::Integer || e.type.type == Type::Byte ||
          e.type.type == Type::LongLong) &&
         !e.type.array;
}

// Writes v into a variable or array element, converting it to the target's type. It tries the
// cheap element lookup, then the full one, then a plain Value address, then a raw double address.
// A target that offers none of these cannot be assigned and fails with ObjectRequired.
void StoreInto(Frame& f, Expr& target, const Value& v) {
  if (auto* element = As<ElementNode>(&target)) {
    // The indexes are evaluated once, whatever the element turns out to hold.
    size_t flat = 0;
    // A null result means that the shortcut does not apply, not that the index is bad; the full
    // lookup below then decides.
    if (ValueArray* a = element->FastLocate(f, flat)) [[likely]] {
      if (a->IsDoubleArray())
        a->Doubles()[flat] = ToDouble(v);
      else
        Store(a->Values()[flat], v, element->type);
      return;
    }
    Value keep;
    ValueArray& a = element->Target(f, flat, keep);
    // An array of doubles has no Value cells, so it must be written through Doubles(); the same
    // split recurs wherever elements are touched.
    if (a.IsDoubleArray()) {
      a.Doubles()[flat] = ToDouble(v);
      return;
    }
    VarType t = element->type;
    // A Variant view of a typed array element still converts to the element's type.
    if (t.type == Type::Variant && !t.array && a.ElementKind() != ValueKind::Empty)
      t = VarType{TypeOfKind(a.ElementKind())};
    Store(a.Values()[flat], v, t);
    return;
  }
  if (Value* p = target.Address(f)) {
    Store(*p, v, target.type);
    return;
  }
  if (double* d = target.AddressD(f)) {
    *d = ToDouble(v);
    return;
  }
  Fail(ErrorNumber::ObjectRequired);
}

// The sign of the step picks the direction of the test. A step of 0 counts as upward, so For x = 1
// To 5 Step 0 is never done by itself, while a start of 6 skips the body.
bool ForDone(double v, double limit, double step) {
  return step >= 0 ? v > limit : v < limit;
}
// A start, limit or step of an integer loop as ToIntegerType takes it, read without boxing
// when the expression's type is an integer one: only the range is left to check.
int32_t IntegerLocalBound(const Expr* e) {
  auto* l = As<LocalNode>(e);
  return l && IsIntVar(*l) ? l->slot : -1;
}

// Reads a loop bound and checks it against the loop variable's type t, not the type of the bound
// itself. A Long bound of 300 for a Byte variable therefore overflows here, before the loop
// starts. Non-integer expressions go through ToIntegerType for conversion.
int64_t IntegerBound(Expr& e, int32_t local, Type t, Frame& f) {
  if (!IsIntVar(e)) return ToIntegerType(e.Eval(f), t);
  const int64_t n = local >= 0 ? f.L[local].RawInt() : e.EvalI(f);
  const bool in_range = t == Type::Byte      ? n >= 0 && n <= 255
                        : t == Type::Integer ? n >= -32768 && n <= 32767
                        : t == Type::Long    ? n >= INT32_MIN && n <= INT32_MAX
                                             : true;
  if (!in_range) Fail(ErrorNumber::Overflow);
  return n;
}

// IntegerBound for a Long loop variable.
[[gnu::always_inline]] inline int64_t LongBound(Expr& e, int32_t local, Frame& f) {
  if (local < 0) return IntegerBound(e, -1, Type::Long, f);
  const int64_t n = f.L[local].RawInt();
  if (n < INT32_MIN || n > INT32_MAX) [[unlikely]]
    Fail(ErrorNumber::Overflow);
  return n;
}

bool ForDoneI(int64_t v, int64_t limit, int64_t step) {
  return step >= 0 ? v > limit : v < limit;
}

// Compare yields a sign, which is read against the direction of the step: with limit 5 and step
// -1, a value of 4 gives c < 0, so the loop is done.
bool ForDoneV(const Value& v, const Value& limit, const Value& step) {
  int c = Compare(v, limit, false);
  return ToDouble(step) >= 0 ? c > 0 : c < 0;
}

void Emit(Machine& m, const std::string& text) {
  m.print_line += text;
}

// Counts UTF-8 characters rather than bytes, so that Tab and comma zones line up: "é" takes two
// bytes but adds one column.
size_t Columns(const std::string& s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;  // not a continuation byte
  return n;
}

std::string PrintText(const Value& v) {
  switch (v.Kind()) {
    case ValueKind::Null:
      return "Null";
    case ValueKind::String:
      return v.Str();
    case ValueKind::Empty:
      return "";
    case ValueKind::Boolean:
      return v.RawInt() ? "True" : "False";
    case ValueKind::Date:
      return DateToText(v.RawReal());
    case ValueKind::Error:
      return "Error " + std::to_string(v.RawInt());
    case ValueKind::Object:
    case ValueKind::Array:
      Fail(ErrorNumber::TypeMismatch);
    default: {
      // Numbers keep a place for the sign in front and a space behind: 5 prints as " 5 " and -5 as
      // "-5 ".
      std::string s = NumberText(v);
      return (s[0] == '-' ? "" : " ") + s + " ";
    }
  }
}

}  // namespace

void AssignLocalLong::Run(Frame& f) {
  RunInPlace(f);
}

// The value is computed before the target is located, so any change the expression makes to the
// target's indexes is seen by the store.
void AssignDouble::Run(Frame& f) {
  double d = 0;
  if (value_element) {
    // x(i) = y(j): the value read in place, as an operand of Double arithmetic is.
    size_t at = 0;
    ValueArray* from = value_element->FastLocateDirect(f, at);
    d = from ? from->Doubles()[at] : value_element->EvalD(f);
  } else {
    d = value->EvalD(f);
  }
  if (element) {
    // The target's type is Double, so an array of its shape holds doubles.
    size_t flat = 0;
    if (ValueArray* a = static_cast<ElementNode&>(*target).FastLocateDirect(f, flat)) [[likely]] {
      a->Doubles()[flat] = d;
      return;
    }
    StoreInto(f, *target, Value(d));
    return;
  }
  if (double* p = target->AddressD(f)) {
    *p = d;
    return;
  }
  StoreInto(f, *target, Value(d));
}

AssignValue::AssignValue(ExprP t, ExprP v, bool set)
    : target(std::move(t)), value(std::move(v)), is_set(set) {
  auto* element = As<ElementNode>(target.get());
  // The flag is set only for an ElementNode target, which is what makes the static_cast in Run
  // valid. Both sides must be plain Long, so the fast store needs no conversion.
  long_element = !is_set && element && element->Fast() && element->type == VarType{Type::Long} &&
                 value->type == VarType{Type::Long};
}

void AssignValue::Run(Frame& f) {
  if (long_element) {
    // The value first, as below; a Long expression's value is in the Long range.
    const int64_t n = value->EvalI(f);
    auto& element = static_cast<ElementNode&>(*target);
    size_t flat = 0;
    // An array of the element's shape holds Longs.
    if (ValueArray* a = element.FastLocateDirect(f, flat)) [[likely]] {
      a->Values()[flat].SetInt(ValueKind::Long, n);
      return;
    }
    StoreInto(f, *target, Value(static_cast<int32_t>(n)));
    return;
  }
  Value v = value->Eval(f);
  // Set demands an object. A plain assignment lets an object through just for Object and Variant
  // targets; any other type is a mismatch, raised before the target is touched.
  if (is_set) {
    if (!v.IsObject()) Fail(ErrorNumber::ObjectRequired);
  } else if (v.IsObject() && target->type.type != Type::Object &&
             target->type.type != Type::Variant) {
    Fail(ErrorNumber::TypeMismatch);
  }
  StoreInto(f, *target, v);
}

void AppendString::Run(Frame& f) {
  // The tail is read first: it may read the variable itself.
  const Value t = tail->Eval(f);
  Value& s = global ? f.m->globals[static_cast<size_t>(slot)] : f.L[slot];
  // MutableStr needs a string to work on, so a slot holding another kind is first turned into its
  // text.
  if (!s.IsString()) s = Value(ToStr(s));
  AppendConcat(s.MutableStr(), t);
}

// The slot numbers are taken from the members, not the parameters, because the parameters have
// already been moved from. This relies on the expressions being declared before the *_local fields
// in the struct.
ForStart::ForStart(ExprP v, ExprP s, ExprP l, ExprP st, int32_t ls, int32_t ss)
    : var(std::move(v)),
      start(std::move(s)),
      limit(std::move(l)),
      step(std::move(st)),
      limit_slot(ls),
      step_slot(ss),
      start_local(IntegerLocalBound(start.get())),
      limit_local(IntegerLocalBound(limit.get())),
      step_local(IntegerLocalBound(step.get())) {
  if (auto* counter = As<LocalNode>(var.get()); counter && counter->type == VarType{Type::Long})
    counter_local = counter->slot;
}

void ForStart::Run(Frame& f) {
  if (counter_local >= 0) [[likely]] {
    // The integer path below for a Long local, with no look at the types.
    const int64_t s = LongBound(*start, start_local, f), l = LongBound(*limit, limit_local, f);
    const int64_t st = step ? LongBound(*step, step_local, f) : 1;
    f.L[limit_slot].SetInt(ValueKind::LongLong, l);
    f.L[step_slot].SetInt(ValueKind::LongLong, st);
    // The counter is set even when the loop makes no pass: For i = 5 To 1 leaves i at 5 and jumps
    // to target.
    f.L[counter_local].SetInt(ValueKind::Long, s);
    if (ForDoneI(s, l, st))
      f.pc = target;
    else if (entry)
      entry->Enter(f);
    return;
  }
  if (IsDoubleVar(*var)) {
    double s = start->EvalD(f), l = limit->EvalD(f), st = step ? step->EvalD(f) : 1.0;
    f.L[limit_slot].SetReal(ValueKind::Double, l);
    f.L[step_slot].SetReal(ValueKind::Double, st);
    double* p = var->AddressD(f);
    *p = s;
    if (ForDone(s, l, st)) f.pc = target;
    return;
  }
  // Integer variables that are not Long locals take the same steps, with the range and the stored
  // kind chosen by the variable's type.
  if (IsIntVar(*var)) {
    Type t = var->type.type;
    int64_t s = IntegerBound(*start, start_local, t, f),
            l = IntegerBound(*limit, limit_local, t, f);
    int64_t st = step ? IntegerBound(*step, step_local, t, f) : 1;
    f.L[limit_slot].SetInt(ValueKind::LongLong, l);
    f.L[step_slot].SetInt(ValueKind::LongLong, st);
    Value* p = var->Address(f);
    p->SetInt(KindOf(t), s);
    if (ForDoneI(s, l, st))
      f.pc = target;
    else if (entry)
      entry->Enter(f);
    return;
  }
  // The general path, for a Variant counter for instance, keeps the limit and step as Values of
  // whatever kind they have; ForNext reads these slots in the same way for the same variable type.
  Value s = start->Eval(f);
  Value l = limit->Eval(f);
  Value st = step ? step->Eval(f) : Value(int32_t{1});
  if (!s.IsNumeric() && !s.IsString() && !s.IsEmpty() && s.Kind() != ValueKind::Boolean)
    Fail(ErrorNumber::TypeMismatch);
  StoreInto(f, *var, s);
  f.L[limit_slot] = l;
  f.L[step_slot] = st;
  // The variable is read back rather than s, since the store may have converted the start value.
  if (ForDoneV(var->Eval(f), l, st)) f.pc = target;
}

// Advances the counter and jumps back to the body at target, or falls through when the loop is
// done. The branch taken must match the one ForStart took, because it fixes whether the hidden
// slots are read as raw doubles, raw integers or Values.
void ForNext::Run(Frame& f) {
  f.m->Poll();
  if (IsDoubleVar(*var)) {
    double* p = var->AddressD(f);
    double st = f.L[step_slot].RawReal();
    *p += st;
    if (!ForDone(*p, f.L[limit_slot].RawReal(), st)) f.pc = target;
    return;
  }
  if (IsIntVar(*var)) {
    Value* p = var->Address(f);
    int64_t st = f.L[step_slot].RawInt();
    int64_t n = 0;
    // Guards 64-bit addition for LongLong counters; narrower types are caught by the range test
    // below. The check comes before the store, so a Byte counter at 255 with step 1 raises
    // Overflow and stays 255, even if the limit is 255.
    if (__builtin_add_overflow(p->RawInt(), st, &n)) Fail(ErrorNumber::Overflow);
    Type t = var->type.type;
    bool fits = t == Type::Long      ? (n >= INT32_MIN && n <= INT32_MAX)
                : t == Type::Integer ? (n >= -32768 && n <= 32767)
                : t == Type::Byte    ? (n >= 0 && n <= 255)
                                     : true;
    if (!fits) Fail(ErrorNumber::Overflow);
    p->SetInt(KindOf(t), n);
    if (!ForDoneI(n, f.L[limit_slot].RawInt(), st)) f.pc = target;
    return;
  }
  Value next = Binary(BinOp::Add, var->Eval(f), f.L[step_slot], true, false);
  StoreInto(f, *var, next);
  if (!ForDoneV(var->Eval(f), f.L[limit_slot], f.L[step_slot])) f.pc = target;
}

// Sets up the hidden array and index slots and gives the variable the first element. An object is
// replaced by its list of elements, so ForEachNext deals with arrays alone.
void ForEachStart::Run(Frame& f) {
  Value g = group->Eval(f);
  if (g.IsObject()) {
    // The elements are taken at the start, so the body may change the object safely.
    if (!g.Object()) Fail(ErrorNumber::ObjectNotSet);
    std::shared_ptr<ValueArray> elements = g.Object()->Elements();
    if (!elements) Fail(ErrorNumber::MemberNotSupported);
    g = Value(std::move(elements));
  }
  if (!g.IsArray()) Fail(ErrorNumber::ForLoopNotInitialized);
  f.L[array_slot] = g;
  f.L[index_slot].SetInt(ValueKind::LongLong, 0);
  ValueArray& a = *g.Array();
  // With no elements the body is skipped and the loop variable keeps its old value.
  if (a.Count() == 0) {
    f.pc = target;
    return;
  }
  StoreInto(f, *var, a.IsDoubleArray() ? Value(a.Doubles()[0]) : a.Values()[0]);
}

void ForEachNext::Run(Frame& f) {
  f.m->Poll();
  ValueArray& a = *f.L[array_slot].Array();
  // The slot holds the index of the element last handed out. With three elements, indexes 1 and 2
  // jump back to the body, and 3 fails the count test and falls out of the loop.
  int64_t i = f.L[index_slot].RawInt() + 1;
  f.L[index_slot].SetInt(ValueKind::LongLong, i);
  if (static_cast<size_t>(i) >= a.Count()) return;
  size_t k = static_cast<size_t>(i);
  StoreInto(f, *var, a.IsDoubleArray() ? Value(a.Doubles()[k]) : a.Values()[k]);
  f.pc = target;
}

// Turns the test into the interval that Hit checks. Equal gives lo = hi = x; Range gives x to y,
// so 5 To 1 matches nothing; Is < 5 gives minus infinity to an open 5. For <>, the single point x
// is kept and the answer negated. The operator is ignored unless the kind is Is.
CaseConst::CaseConst(int32_t s, CaseTest::Kind k, CmpOp o, double x, double y)
    : slot(s), kind(k), op(o), a(x), b(y) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  lo_ = hi_ = x;
  if (k == CaseTest::Range) hi_ = y;
  if (k != CaseTest::Is) return;
  switch (o) {
    case CmpOp::Eq:
      break;
    case CmpOp::Ne:
      negate_ = true;
      break;
    case CmpOp::Lt:
    case CmpOp::Le:
      lo_ = -kInf;
      hi_closed_ = o == CmpOp::Le;
      break;
    case CmpOp::Gt:
    case CmpOp::Ge:
      hi_ = kInf;
      lo_closed_ = o == CmpOp::Ge;
      break;
  }
}

// Tries the tests in order and stops at the first hit, so later test expressions are not
// evaluated. A hit leaves pc alone and enters the body; with no hit, control goes to target.
void CaseJump::Run(Frame& f) {
  const Value& sel = f.L[slot];
  bool text = f.m->text_compare;
  for (CaseTest& t : tests) {
    bool hit = false;
    if (numeric) {
      // The raw read is valid only if the selector slot holds a real, which is what numeric
      // promises.
      double x = sel.RawReal();
      switch (t.kind) {
        case CaseTest::Equal:
          hit = x == t.a->EvalD(f);
          break;
        case CaseTest::Range:
          hit = x >= t.a->EvalD(f) && x <= t.b->EvalD(f);
          break;
        case CaseTest::Is:
          hit = CompareWith(t.op, x, t.a->EvalD(f));
          break;
      }
    } else {
      // A Null selector matches no test, so it ends at target.
      if (sel.IsNull()) continue;
      switch (t.kind) {
        case CaseTest::Equal:
          hit = Compare(sel, t.a->Eval(f), text) == 0;
          break;
        case CaseTest::Range:
          hit = Compare(sel, t.a->Eval(f), text) >= 0 && Compare(sel, t.b->Eval(f), text) <= 0;
          break;
        case CaseTest::Is:
          // Compare has already reduced the pair to a sign, so the operator is applied to that
          // sign and 0.
          hit = CompareWith(t.op, Compare(sel, t.a->Eval(f), text), 0);
          break;
      }
    }
    if (hit) return;
  }
  f.pc = target;
}

// Builds output in the machine's print_line, which outlives this instruction: a Print ending in a
// separator leaves its text there for the next one to continue.
void PrintInstr::Run(Frame& f) {
  Machine& m = *f.m;
  bool ended = false;
  for (PrintItem& item : items) {
    if (item.expr) {
      Value v = item.expr->Eval(f);
      if (item.spc) {
        Emit(m, std::string(static_cast<size_t>(std::max<int64_t>(0, ToLong(v))), ' '));
      } else if (item.tab) {
        // Columns count from 1. With 4 columns printed, Tab(10) adds 5 spaces so that the next
        // text starts in column 10; values below 1 are taken as 1.
        int64_t col = std::max<int64_t>(1, ToLong(v));
        size_t now = Columns(m.print_line);
        if (static_cast<size_t>(col - 1) >= now)
          Emit(m, std::string(static_cast<size_t>(col - 1) - now, ' '));
      } else {
        Emit(m, PrintText(v));
      }
    }
    ended = item.separator == 0;
    if (item.separator == ',') {
      size_t now = Columns(m.print_line);
      // Moves to the next 14-column zone: 5 columns get 9 spaces, and exactly 14 get a full 14
      // more, so a comma adds at least one space.
      Emit(m, std::string(14 - now % 14, ' '));
    }
  }
  if (items.empty()) ended = true;
  if (ended) {
    // The line is taken out and cleared before the host is called, and it is dropped when there is
    // no host.
    std::string text = std::move(m.print_line);
    m.print_line.clear();
    if (m.host) m.host->DebugPrint(text);
  }
}

void OnErrorInstr::Run(Frame& f) {
  switch (form) {
    case OnErrorForm::GoToZero:
      f.on_error = ErrorTrap::None;
      break;
    case OnErrorForm::GoToLabel:
      f.on_error = ErrorTrap::GoToHandler;
      f.handler = target;
      break;
    case OnErrorForm::ResumeNext:
      f.on_error = ErrorTrap::ResumeNext;
      break;
    case OnErrorForm::GoToMinusOne:
      // This form ends the active handler but leaves the chosen trap and the error state as they
      // are.
      f.in_handler = false;
      break;
  }
  // Inside a handler the error state is kept, so the handler can still read it after setting a new
  // trap.
  if (form != OnErrorForm::GoToMinusOne && !f.in_handler) f.m->err.Clear();
}

// Valid only while a handler is active. It leaves the handler and clears the error, then runs the
// instruction at err_pc again, goes to the one after it, or jumps to the label.
void ResumeInstr::Run(Frame& f) {
  if (!f.in_handler) Fail(ErrorNumber::ResumeWithoutError);
  f.in_handler = false;
  f.m->err.Clear();
  if (mode == 0) f.pc = f.err_pc;
  if (mode == 1) f.pc = f.err_pc + 1;
  if (mode == 2) f.pc = target;
}

void OnJumpInstr::Run(Frame& f) {
  const int64_t n = ToIntegerType(index->Eval(f), Type::Long);
  if (n < 0 || n > 255) Fail(ErrorNumber::InvalidProcedureCall);
  if (n == 0 || n > count) return;
  // The jump table lies just before this instruction. With cur = 20 and count = 3 it fills 17 to
  // 19, so n = 2 picks 18, the jump to the second label.
  const int32_t entry = f.cur - count + static_cast<int32_t>(n) - 1;
  if (gosub)
    EnterGoSub(f, f.pc, entry);
  else
    f.pc = entry;
}

void ReturnInstr::Run(Frame& f) {
  // The GoSub stack belongs to the machine and is shared by its frames. gosub_base marks where
  // this frame's part begins, so a Return cannot take an entry below it.
  if (f.m->gosub.size() <= f.gosub_base) Fail(ErrorNumber::ReturnWithoutGoSub);
  f.pc = f.m->gosub.back();
  f.m->gosub.pop_back();
}

void EndInstr::Run(Frame&) {
  if (stop) StopRun();
  EndRun();
}

void ReDimInstr::Run(Frame& f) {
  Value* p = target->Address(f);
  if (!p) Fail(ErrorNumber::TypeMismatch);
  std::vector<ValueArray::Bound> b;
  for (auto& [lo, hi] : bounds) {
    int64_t l = lo ? lo->EvalI(f) : option_base;
    int64_t h = hi->EvalI(f);
    // An upper bound one below the lower is allowed and means an empty array, as in 0 To -1.
    if (l < INT32_MIN || h > INT32_MAX || h < l - 1) Fail(ErrorNumber::SubscriptOutOfRange);
    b.push_back({static_cast<int32_t>(l), static_cast<int32_t>(h)});
  }
  if (!declares && p->IsArray() && p->Array()->IsFixed()) Fail(ErrorNumber::ArrayFixedOrLocked);
  VarType elem = element;
  // A ReDim with a Variant element type keeps the element kind of an existing typed array.
  if (p->IsArray() && elem.type == Type::Variant && p->Array()->ElementKind() != ValueKind::Empty)
    elem = VarType{TypeOfKind(p->Array()->ElementKind())};
  Value fresh = MakeArray(*f.m->module, elem, b);
  if (preserve && p->IsArray()) {
    ValueArray& old = *p->Array();
    ValueArray& now = *fresh.Array();
    const auto& ob = old.Bounds();
    if (ob.size() != b.size()) Fail(ErrorNumber::SubscriptOutOfRange);
    // Preserve accepts a new upper bound in the last dimension only. The copy below goes by flat
    // index, which needs the last dimension to vary slowest, so the earlier ones must stay
    // identical.
    for (size_t k = 0; k + 1 < b.size(); ++k)
      if (ob[k].lower != b[k].lower || ob[k].upper != b[k].upper)
        Fail(ErrorNumber::SubscriptOutOfRange);
    // Growing or shrinking copies the common part: going from 0 To 4 to 0 To 2 keeps 3 elements.
    size_t keep = std::min(old.Count(), now.Count());
    if (b.back().lower != ob.back().lower) keep = 0;
    for (size_t i = 0; i < keep; ++i) {
      if (now.IsDoubleArray())
        now.Doubles()[i] = old.IsDoubleArray() ? old.Doubles()[i] : ToDouble(old.Values()[i]);
      else
        now.Values()[i] = old.IsDoubleArray() ? Value(old.Doubles()[i]) : old.Values()[i];
    }
  }
  // Marked fixed before it is stored, so a later plain ReDim fails; the same Dim may run again
  // because declares skips that check.
  if (declares) fresh.Array()->SetFixed(true);
  *p = std::move(fresh);
}

// A fixed array keeps its bounds and has its elements reset; any other array is cleared as a
// whole.
void EraseInstr::Run(Frame& f) {
  Value* p = target->Address(f);
  if (!p || !p->IsArray()) Fail(ErrorNumber::TypeMismatch);
  ValueArray& a = *p->Array();
  if (a.IsFixed()) {
    if (a.IsDoubleArray()) {
      for (size_t i = 0; i < a.Count(); ++i) a.Doubles()[i] = 0;
    } else {
      // Each element starts again as its declared type starts: records field by field.
      VarType elem = target->type;
      elem.array = false;
      if (elem.type == Type::Variant) elem = VarType{TypeOfKind(a.ElementKind())};
      for (size_t i = 0; i < a.Count(); ++i) a.Values()[i] = StartValue(*f.m->module, elem);
    }
    return;
  }
  p->Clear();
}

void ErrRaiseInstr::Run(Frame& f) {
  int64_t n = number->EvalI(f);
  // Taken together, the two tests reject 0 and numbers outside 32 bits: -5 and 70000 both pass.
  if (n <= 0 || n > 65535) {
    if (n < INT32_MIN || n > INT32_MAX || n == 0) Fail(ErrorNumber::InvalidProcedureCall);
  }
  std::string d = description ? ToStr(description->Eval(f)) : "";
  std::string s = source ? ToStr(source->Eval(f)) : "";
  int32_t num = static_cast<int32_t>(n);
  // An omitted or empty description is replaced by the one for the number.
  if (d.empty()) d = DescriptionOf(num);
  Fail(num, std::move(d), std::move(s));
}

// Overwrites part of a string without changing its length. For "abcdef" with start 3, length 2 and
// value "XYZ", from is 2 and n drops from 3 to 2, giving "abXYef".
void MidAssignInstr::Run(Frame& f) {
  Value* p = target->Address(f);
  if (!p) Fail(ErrorNumber::TypeMismatch);
  std::string s = ToStr(*p);
  int64_t st = start->EvalI(f);
  if (st < 1) Fail(ErrorNumber::InvalidProcedureCall);
  std::string v = ToStr(value->Eval(f));
  size_t from = static_cast<size_t>(st - 1);
  // A start just past the end is allowed and replaces nothing; one further fails.
  if (from > s.size()) Fail(ErrorNumber::InvalidProcedureCall);
  size_t n = std::min(v.size(), s.size() - from);
  if (length) {
    int64_t l = length->EvalI(f);
    if (l < 0) Fail(ErrorNumber::InvalidProcedureCall);
    n = std::min(n, static_cast<size_t>(l));
  }
  s.replace(from, n, v.substr(0, n));
  Store(*p, Value(std::move(s)), target->type);
}

// Makes the file-local StoreInto available to other sources through the header.
void StoreIntoTarget(Frame& f, Expr& target, const Value& v) {
  StoreInto(f, target, v);
}

}  // namespace zuv::basic
