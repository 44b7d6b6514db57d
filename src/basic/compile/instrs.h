#pragma once

#include <vector>

#include "compile/expr_nodes.h"

namespace zuv::basic {

// An instruction with a target: passes that renumber code find every kind of it.
struct JumpInstr : Instr {
  int32_t target = -1;
  static constexpr bool Holds(InstrKind k) { return IsJumpKind(k); }
};

template <InstrKind K>
struct JumpOf : JumpInstr {
  static_assert(IsJumpKind(K), "an instruction that is not a jump derives from InstrOf");
  static constexpr bool Holds(InstrKind k) { return k == K; }
  InstrKind Kind() const final { return K; }
};

struct Jump final : JumpOf<InstrKind::Jump> {
  void Run(Frame& f) override { f.pc = target; }
};

// A jump backwards: the place where a runaway loop is stopped.
struct LoopJump final : JumpOf<InstrKind::LoopJump> {
  void Run(Frame& f) override {
    f.m->Poll();
    f.pc = target;
  }
};

struct JumpIf final : JumpOf<InstrKind::JumpIf> {
  ExprP cond;
  bool when;
  bool poll;  // a loop's back-edge
  JumpIf(ExprP c, bool w, bool p = false) : cond(std::move(c)), when(w), poll(p) {}
  void Run(Frame& f) override {
    if (poll) f.m->Poll();
    if (cond->EvalB(f) == when) f.pc = target;
  }
};

struct EvalInstr final : InstrOf<InstrKind::EvalInstr> {
  ExprP e;
  explicit EvalInstr(ExprP x) : e(std::move(x)) {}
  void Run(Frame& f) override { (void)e->Eval(f); }
};

inline ElementNode* FastDoubleElement(Expr* e) {
  auto* el = As<ElementNode>(e);
  return el && el->Fast() && el->type == VarType{Type::Double} ? el : nullptr;
}

// x = expr for a Double variable (local, module or ByRef parameter) or Double element.
struct AssignDouble final : InstrOf<InstrKind::AssignDouble> {
  ExprP target, value;
  bool element;
  ElementNode* value_element;  // a Double element that FastLocate reads, else null
  AssignDouble(ExprP t, ExprP v)
      : target(std::move(t)),
        value(std::move(v)),
        element(target->Kind() == ExprKind::ElementNode),
        value_element(FastDoubleElement(value.get())) {}
  void Run(Frame& f) override;
};

// then_jump: the target of a Jump that follows, taken here (the Jump stays for other paths).
struct AssignLocalDouble final : InstrOf<InstrKind::AssignLocalDouble> {
  int32_t slot;
  ExprP value;
  int32_t then_jump = -1;
  AssignLocalDouble(int32_t s, ExprP v) : slot(s), value(std::move(v)) {}
  void Run(Frame& f) override {
    *f.L[slot].RealSlot() = value->EvalD(f);
    if (then_jump >= 0) f.pc = then_jump;
  }
};

// s = s + expr for a local Double: s is read first, as the addition would.
struct AccumulateLocalDouble final : InstrOf<InstrKind::AccumulateLocalDouble> {
  int32_t slot;
  ExprP value;
  CallNode* call;  // s = s + F(...): the call without a dispatch of its own
  AccumulateLocalDouble(int32_t s, ExprP v)
      : slot(s), value(std::move(v)), call(As<CallNode>(value.get())) {}
  void Run(Frame& f) override { RunInPlace(f); }
  [[gnu::always_inline]] void RunInPlace(Frame& f) {
    double a = f.L[slot].RawReal();
    double r = a + (call ? call->EvalDInPlace(f) : value->EvalD(f));
    if (!std::isfinite(r)) [[unlikely]]
      Fail(ErrorNumber::Overflow);
    *f.L[slot].RealSlot() = r;
  }
};

struct AssignGlobalDouble final : InstrOf<InstrKind::AssignGlobalDouble> {
  int32_t slot;
  ExprP value;
  int32_t then_jump = -1;
  uint32_t offset;  // the slot's place in bytes, so that the store needs no multiply
  AssignGlobalDouble(int32_t s, ExprP v)
      : slot(s),
        value(std::move(v)),
        offset(static_cast<uint32_t>(static_cast<size_t>(s) * sizeof(Value))) {}
  void Run(Frame& f) override {
    double d = value->EvalD(f);
    *reinterpret_cast<Value*>(reinterpret_cast<char*>(f.m->globals.data()) + offset)->RealSlot() =
        d;
    if (then_jump >= 0) f.pc = then_jump;
  }
};

struct AssignLocalLong final : InstrOf<InstrKind::AssignLocalLong> {
  int32_t slot;
  ExprP value;
  LongBinary* arithmetic;  // the value's Long arithmetic, run without a call of its own
  AssignLocalLong(int32_t s, ExprP v)
      : slot(s), value(std::move(v)), arithmetic(As<LongBinary>(value.get())) {}
  void Run(Frame& f) override;
  [[gnu::always_inline]] void RunInPlace(Frame& f) {
    const int64_t n = arithmetic ? arithmetic->EvalInPlace(f) : value->EvalI(f);
    if (n < INT32_MIN || n > INT32_MAX) Fail(ErrorNumber::Overflow);
    f.L[slot].SetInt(ValueKind::Long, n);
  }
};

// s = s & x on a String variable: appended in place, so building a text stays linear.
struct AppendString final : InstrOf<InstrKind::AppendString> {
  int32_t slot;
  bool global;
  ExprP tail;
  AppendString(int32_t s, bool g, ExprP t) : slot(s), global(g), tail(std::move(t)) {}
  void Run(Frame& f) override;
};

// With: the hidden slot shares the object or record, so members change the original.
struct WithEnter final : InstrOf<InstrKind::WithEnter> {
  int32_t slot;
  ExprP value;
  WithEnter(int32_t s, ExprP v) : slot(s), value(std::move(v)) {}
  void Run(Frame& f) override { f.L[slot] = value->Eval(f); }
};

// Any other assignment: converts to the target's declared or current element type.
struct AssignValue final : InstrOf<InstrKind::AssignValue> {
  ExprP target, value;
  bool is_set;
  // A Long expression into an element of a Long array read in place: stored as a Long, with no
  // Value between the two.
  bool long_element;
  AssignValue(ExprP t, ExprP v, bool set);
  void Run(Frame& f) override;
};

struct AssignMember final : InstrOf<InstrKind::AssignMember> {
  std::unique_ptr<MemberNode> target;
  ExprP value;
  AssignMember(std::unique_ptr<MemberNode> t, ExprP v)
      : target(std::move(t)), value(std::move(v)) {}
  void Run(Frame& f) override { target->Put(f, value->Eval(f)); }
};

// Property Let / Set: the value goes as the last argument.
struct AssignProperty final : InstrOf<InstrKind::AssignProperty> {
  const Proc* proc;
  std::vector<ArgBind> args;
  AssignProperty(const Proc* p, std::vector<ArgBind> a) : proc(p), args(std::move(a)) {}
  void Run(Frame& f) override { Invoke(f, *proc, args, nullptr); }
};

// The Next of a fused loop that its ForStart may hand the loop to once it is set up: the first
// pass then runs there too, so a short loop takes no trip through the dispatch loop at all.
// Leaves pc past the Next, or where the body jumped to.
struct LoopEntry {
  virtual void Enter(Frame& f) = 0;

 protected:
  ~LoopEntry() = default;
};

// For loops: the limit and step live in hidden local slots.
struct ForStart final : JumpOf<InstrKind::ForStart> {
  ExprP var, start, limit, step;
  int32_t limit_slot, step_slot;
  LoopEntry* entry = nullptr;  // the loop's Next, which runs every pass
  // Bounds that are integer locals, read in place; -1 for any other.
  int32_t start_local = -1, limit_local = -1, step_local = -1;
  int32_t counter_local = -1;  // the variable when it is a Long local, set in place
  ForStart(ExprP v, ExprP s, ExprP l, ExprP st, int32_t ls, int32_t ss);
  void Run(Frame& f) override;
};

struct ForNext final : JumpOf<InstrKind::ForNext> {
  ExprP var;
  int32_t limit_slot, step_slot;
  ForNext(ExprP v, int32_t ls, int32_t ss) : var(std::move(v)), limit_slot(ls), step_slot(ss) {}
  void Run(Frame& f) override;
};

// Next of a local Long loop variable.
struct ForNextLocalLong final : JumpOf<InstrKind::ForNextLocalLong> {
  int32_t slot, limit_slot, step_slot;
  ForNextLocalLong(int32_t s, int32_t ls, int32_t ss) : slot(s), limit_slot(ls), step_slot(ss) {}
  void Run(Frame& f) override {
    f.m->Poll();
    int64_t st = f.L[step_slot].RawInt();
    int64_t n = f.L[slot].RawInt() + st;
    if (n < INT32_MIN || n > INT32_MAX) [[unlikely]]
      Fail(ErrorNumber::Overflow);
    f.L[slot].SetInt(ValueKind::Long, n);
    int64_t limit = f.L[limit_slot].RawInt();
    if (st >= 0 ? n <= limit : n >= limit) f.pc = target;
  }
};

// For Each over an array or an object's elements: the array and the position live in hidden
// slots.
struct ForEachStart final : JumpOf<InstrKind::ForEachStart> {
  ExprP var, group;
  int32_t array_slot, index_slot;
  ForEachStart(ExprP v, ExprP g, int32_t a, int32_t i)
      : var(std::move(v)), group(std::move(g)), array_slot(a), index_slot(i) {}
  void Run(Frame& f) override;
};

struct ForEachNext final : JumpOf<InstrKind::ForEachNext> {
  ExprP var;
  int32_t array_slot, index_slot;
  ForEachNext(ExprP v, int32_t a, int32_t i) : var(std::move(v)), array_slot(a), index_slot(i) {}
  void Run(Frame& f) override;
};

struct CaseTest {
  enum Kind : uint8_t { Equal, Range, Is } kind = Equal;  // Case x, Case a To b, Case Is < x
  CmpOp op = CmpOp::Eq;
  ExprP a, b;
};

// Falls into its Case body when the selector in `slot` matches a test, else jumps on.
struct CaseJump final : JumpOf<InstrKind::CaseJump> {
  int32_t slot;
  bool numeric;
  std::vector<CaseTest> tests;
  CaseJump(int32_t s, bool n, std::vector<CaseTest> t) : slot(s), numeric(n), tests(std::move(t)) {}
  void Run(Frame& f) override;
};

// A Case of one numeric constant test on a Double selector, read from its hidden slot or,
// when the selector is a Double module variable, from that variable (constant tests cannot
// change it).
struct CaseConst final : JumpOf<InstrKind::CaseConst> {
  int32_t slot;
  CaseTest::Kind kind;
  CmpOp op;
  double a, b;
  int32_t global = -1;
  // The test at `target` when it is the next Case of the same selector: a miss goes on to it
  // here, without a trip through the dispatch loop (nothing runs between the two tests).
  const CaseConst* next = nullptr;
  CaseConst(int32_t s, CaseTest::Kind k, CmpOp o, double x, double y);
  // Every test as lo <= x <= hi (each end open or closed), or its negation for <>: two
  // comparisons, and NaN fails every one of them as before.
  bool Hit(double x) const {
    const bool above = lo_closed_ ? x >= lo_ : x > lo_;
    const bool below = hi_closed_ ? x <= hi_ : x < hi_;
    return (above & below) != negate_;
  }
  void Run(Frame& f) override {
    double x =
        global >= 0 ? f.m->globals[static_cast<size_t>(global)].RawReal() : f.L[slot].RawReal();
    if (Hit(x)) return;
    const CaseConst* c = this;
    for (;;) {
      const int32_t at = c->target;
      c = c->next;
      if (!c) {
        f.pc = at;
        return;
      }
      if (c->Hit(x)) {
        f.pc = at + 1;  // into that Case's body, as though the test had run on its own
        return;
      }
    }
  }

 private:
  double lo_, hi_;
  bool lo_closed_ = true, hi_closed_ = true, negate_ = false;
};

struct PrintItem {
  ExprP expr;          // may be null (a bare separator)
  char separator = 0;  // ';' or ',' after the item, 0 at the end
  bool spc = false, tab = false;
};

struct PrintInstr final : InstrOf<InstrKind::PrintInstr> {
  std::vector<PrintItem> items;
  explicit PrintInstr(std::vector<PrintItem> i) : items(std::move(i)) {}
  void Run(Frame& f) override;
};

// The forms of On Error: GoTo 0, GoTo label, Resume Next and GoTo -1.
enum class OnErrorForm : uint8_t { GoToZero, GoToLabel, ResumeNext, GoToMinusOne };

struct OnErrorInstr final : JumpOf<InstrKind::OnErrorInstr> {
  OnErrorForm form;
  explicit OnErrorInstr(OnErrorForm f) : form(f) {}
  void Run(Frame& f) override;
};

struct ResumeInstr final : JumpOf<InstrKind::ResumeInstr> {
  uint8_t mode;  // 0 Resume, 1 Resume Next, 2 Resume label
  explicit ResumeInstr(uint8_t m) : mode(m) {}
  void Run(Frame& f) override;
};

// GoSub: Return comes back to `back`.
inline void EnterGoSub(Frame& f, int32_t back, int32_t to) {
  f.m->Poll();
  if (f.m->gosub.size() >= 100000) Fail(ErrorNumber::OutOfStackSpace);
  f.m->gosub.push_back(back);
  f.pc = to;
}

struct GoSubInstr final : JumpOf<InstrKind::GoSubInstr> {
  void Run(Frame& f) override { EnterGoSub(f, f.pc, target); }
};

// On n GoTo / On n GoSub: the labels are the table of `count` jumps just before it (a jump
// leads over them to here); an n of 0 or past the table goes on with the next statement, as
// Resume Next does after a bad n.
struct OnJumpInstr final : InstrOf<InstrKind::OnJumpInstr> {
  ExprP index;
  int32_t count;
  bool gosub;
  OnJumpInstr(ExprP i, int32_t c, bool g) : index(std::move(i)), count(c), gosub(g) {}
  void Run(Frame& f) override;
};

struct ReturnInstr final : InstrOf<InstrKind::ReturnInstr> {
  void Run(Frame& f) override;
};

struct EndInstr final : InstrOf<InstrKind::EndInstr> {
  bool stop;
  explicit EndInstr(bool s) : stop(s) {}
  void Run(Frame& f) override;
};

struct ReDimInstr final : InstrOf<InstrKind::ReDimInstr> {
  ExprP target;
  std::vector<std::pair<ExprP, ExprP>> bounds;  // lower may be null (Option Base)
  VarType element;
  bool preserve;
  int option_base;
  bool declares = false;  // Dim a(n): makes a fixed-size array, again each time it runs
  ReDimInstr(ExprP t, std::vector<std::pair<ExprP, ExprP>> b, VarType e, bool p, int base)
      : target(std::move(t)), bounds(std::move(b)), element(e), preserve(p), option_base(base) {}
  void Run(Frame& f) override;
};

struct EraseInstr final : InstrOf<InstrKind::EraseInstr> {
  ExprP target;
  explicit EraseInstr(ExprP t) : target(std::move(t)) {}
  void Run(Frame& f) override;
};

struct ErrRaiseInstr final : InstrOf<InstrKind::ErrRaiseInstr> {
  ExprP number, source, description;
  void Run(Frame& f) override;
};

struct ErrClearInstr final : InstrOf<InstrKind::ErrClearInstr> {
  void Run(Frame& f) override { f.m->err.Clear(); }
};

// Err.Number = n and friends.
struct AssignErr final : InstrOf<InstrKind::AssignErr> {
  int what;
  ExprP value;
  AssignErr(int w, ExprP v) : what(w), value(std::move(v)) {}
  void Run(Frame& f) override {
    Value v = value->Eval(f);
    ErrState& e = f.m->err;
    if (what == 0) {
      e.number = static_cast<int32_t>(ToLong(v));
      const char* text = StandardDescription(e.number);
      if (e.description.empty()) e.description = text;
    } else if (what == 1) {
      e.description = ToStr(v);
    } else if (what == 2) {
      e.source = ToStr(v);
    } else {
      Fail(ErrorNumber::WrongArgumentCount);
    }
  }
};

struct MidAssignInstr final : InstrOf<InstrKind::MidAssignInstr> {
  ExprP target, start, length, value;
  void Run(Frame& f) override;
};

// Stores `v` into the variable or element `target` as an assignment that cannot take the
// fast path does.
void StoreIntoTarget(Frame& f, Expr& target, const Value& v);

}  // namespace zuv::basic
