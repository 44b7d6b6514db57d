#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>

#include "compile/expr_nodes.h"
#include "compile/module.h"
#include "vm/machine.h"

namespace zuv::basic {
namespace {

// Calls nested deeper than this, the outermost one included, fail with error 28.
constexpr int kMaxDepth = 20000;
// Basic frames live on the C stack while they run. Each side stack keeps its last part for
// what runs between two calls: a deep expression, a built-in, the host's objects.
constexpr size_t kSideStackBytes = 2 * 1024 * 1024;
constexpr uintptr_t kSideStackReserve = 256 * 1024;

uintptr_t StackPosition() {
  return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

// The kinds of a plain frame's slots by their two-bit codes in Proc::plain_slot_kinds.
constexpr ValueKind kPlainKinds[] = {ValueKind::Double, ValueKind::Long, ValueKind::Integer};

void InitLocals(Frame& f, const Proc& p) {
  const size_t n = p.slot_types.size();
  if (p.plain_slots) {
    // All zero bits: 0.0 too.
    const size_t packed = std::min(n, Proc::kPackedKinds);
    uint32_t codes = p.plain_slot_kinds;
    for (size_t i = 0; i < packed; ++i, codes >>= 2) f.L[i].SetInt(kPlainKinds[codes & 3], 0);
    for (size_t i = packed; i < n; ++i) f.L[i].SetInt(KindOf(p.slot_types[i].type), 0);
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    const VarType& t = p.slot_types[i];
    Value& v = f.L[i];
    if (t.array) {
      v.Clear();
    } else if (t.type == Type::Double) {
      v.SetReal(ValueKind::Double, 0);
    } else if (t.type == Type::Long || t.type == Type::Integer) {
      v.SetInt(KindOf(t.type), 0);
    } else {
      v = StartValue(*f.m->module, t);
    }
  }
}

void BindMissing(Frame& f, const Param& p) {
  Value& slot = f.L[p.slot];
  if (p.default_value)
    Store(slot, *p.default_value, p.type);
  else if (p.type.type == Type::Variant && !p.type.array)
    slot = Value::Missing();
  if (p.ref >= 0)
    f.R[p.ref] = (p.type.type == Type::Double && !p.type.array)
                     ? static_cast<void*>(slot.RealSlot())
                     : static_cast<void*>(&slot);
}

void BindParamArray(Frame& caller, Frame& f, const Param& p, std::vector<ArgBind>& args,
                    size_t from) {
  size_t n = args.size() > from ? args.size() - from : 0;
  auto a = std::make_shared<ValueArray>(
      ValueKind::Empty, std::vector<ValueArray::Bound>{{0, static_cast<int32_t>(n) - 1}});
  for (size_t i = 0; i < n; ++i) {
    ArgBind& arg = args[from + i];
    a->Values()[i] = arg.expr ? arg.expr->Eval(caller) : Value::Missing();
  }
  f.L[p.slot] = Value(std::move(a));
}

void BindArgs(Frame& caller, Frame& f, const Proc& p, std::vector<ArgBind>& args) {
  const size_t np = p.params.size();
  for (size_t j = 0; j < np; ++j) {
    const Param& prm = p.params[j];
    if (prm.param_array) {
      BindParamArray(caller, f, prm, args, j);
      return;
    }
    if (j >= args.size() || args[j].mode == ArgMode::Missing) {
      BindMissing(f, prm);
      continue;
    }
    ArgBind& arg = args[j];
    Value& slot = f.L[prm.slot];
    if (arg.mode == ArgMode::RefDouble) {
      double* pd = arg.expr->AddressD(caller);
      if (!pd) {
        slot.SetReal(ValueKind::Double, arg.expr->EvalD(caller));
        pd = slot.RealSlot();
      }
      f.R[prm.ref] = pd;
    } else if (arg.mode == ArgMode::RefValue) {
      Value* pv = arg.expr->Address(caller);
      if (!pv) {
        Store(slot, arg.expr->Eval(caller), prm.type);
        pv = &slot;
      }
      f.R[prm.ref] = pv;
    } else {
      if (prm.type.type == Type::Double && !prm.type.array)
        slot.SetReal(ValueKind::Double, arg.expr->EvalD(caller));
      else
        Store(slot, arg.expr->Eval(caller), prm.type);
      if (prm.ref >= 0)
        f.R[prm.ref] = (prm.type.type == Type::Double && !prm.type.array)
                           ? static_cast<void*>(slot.RealSlot())
                           : static_cast<void*>(&slot);
    }
  }
}

struct FrameGuard {
  Machine& m;
  Value* base;
  size_t slots;
  size_t refs;
  size_t gosub;
  bool plain;  // numbers only: nothing to release
  ~FrameGuard() {
    if (m.gosub.size() > gosub) m.gosub.resize(gosub);
    if (!plain)
      for (size_t i = 0; i < slots; ++i) base[i].Clear();
    m.values.Pop(slots);
    m.refs.Pop(refs);
    --m.depth;
  }
};

void Locate(RuntimeError& e, const Frame& f) {
  if (e.Located()) return;
  const Instr& in = *f.proc->code[static_cast<size_t>(f.cur)];
  e.Locate(in.part, in.line, in.column);
}

}  // namespace

void PrepareFrames(Proc& p) {
  p.plain_slot_kinds = 0;
  p.plain_slots = false;
  uint32_t codes = 0;
  for (size_t i = 0; i < p.slot_types.size(); ++i) {
    const VarType& t = p.slot_types[i];
    if (t.array) return;
    const uint32_t code = t.type == Type::Double    ? 0
                          : t.type == Type::Long    ? 1
                          : t.type == Type::Integer ? 2
                                                    : 3;
    if (code == 3) return;
    if (i < Proc::kPackedKinds) codes |= code << (2 * i);
  }
  p.plain_slot_kinds = static_cast<uint16_t>(codes);
  p.plain_slots = true;
}

size_t Proc::MinArgs() const {
  size_t n = 0;
  for (const Param& p : params)
    if (!p.optional && !p.param_array) ++n;
  return n;
}

void Machine::SlowPoll() {
  if (announce_pending_) [[unlikely]] {
    announce_pending_ = false;
    observer->RunGoesOn();
    polls_left_ = poll_period_ - announce_polls_;
    if (polls_left_ != 0) return;
  }
  const uint32_t period = poll_period_;
  if (stop_requested.load(std::memory_order_relaxed)) StopRun();
  bool over = step_budget != 0 && (steps += period) > step_budget;
  if (!over && time_budget.count() != 0) {
    const auto now = std::chrono::steady_clock::now();
    over = now > deadline;
    poll_period_ = now - last_poll_ > kPollGap ? 1 : std::min(kPollPeriod, period * 2);
    last_poll_ = now;
  }
  polls_left_ = poll_period_;
  if (over) {
    stop_requested = true;
    SlowPoll();
  }
}

namespace {

// Decides what an error does in this frame: true when a handler takes it.
bool Handle(Frame& f, RuntimeError& e) {
  Locate(e, f);
  if (e.Unwinds() != RuntimeError::Kind::Catchable || f.on_error == ErrorTrap::None || f.in_handler)
    return false;
  ErrState& err = f.m->err;
  err.number = e.Number();
  err.description = e.Description();
  err.source = e.Source();
  err.line = e.Line();
  if (f.on_error == ErrorTrap::ResumeNext) {
    f.pc = f.cur + 1;
  } else {
    f.in_handler = true;
    f.err_pc = f.cur;
    f.pc = f.handler;
  }
  // A handled error may go round again (a handler that resumes into the same failure), so it
  // counts against the budgets as a loop turn does.
  f.m->Poll();
  return true;
}

// A failure of the C++ library, taken as the Basic error it stands for.
[[gnu::cold]] void HandleOrRaise(Frame& f, ErrorNumber number) {
  const auto n = static_cast<int32_t>(number);
  RuntimeError e(n, StandardDescription(n));
  if (!Handle(f, e)) throw e;
}

}  // namespace

void TakeFailure(Frame& f) {
  try {
    throw;
  } catch (RuntimeError& e) {
    if (!Handle(f, e)) throw;
  } catch (const std::bad_alloc&) {
    HandleOrRaise(f, ErrorNumber::OutOfMemory);
  } catch (const std::length_error&) {
    HandleOrRaise(f, ErrorNumber::OutOfStringSpace);
  }
}

namespace {

struct SideCall {
  Frame& caller;
  const Proc& p;
  std::vector<ArgBind>& args;
  Value* result;
  size_t stack_bytes;
  std::exception_ptr failure;
};

void InvokeOnThisStack(void* data) noexcept {
  auto& call = *static_cast<SideCall*>(data);
  call.caller.m->stack_floor = StackPosition() - (call.stack_bytes - kSideStackReserve);
  try {
    Invoke(call.caller, call.p, call.args, call.result);  // on this stack the check passes
  } catch (...) {
    call.failure = std::current_exception();  // raised again on the caller's stack
  }
}

[[gnu::noinline, gnu::cold]] void InvokeOnSideStack(Frame& caller, const Proc& p,
                                                    std::vector<ArgBind>& args, Value* result) {
  Machine& m = *caller.m;
  SideCall call{caller, p, args, result, 0, nullptr};
  struct Restore {
    Machine& m;
    uintptr_t floor;
    ~Restore() {
      --m.side_stacks_used;
      m.stack_floor = floor;
    }
  } restore{m, m.stack_floor};
  const size_t index = m.side_stacks_used++;
  try {
    if (index == m.side_stacks.size())
      m.side_stacks.push_back(std::make_unique<SideStack>(kSideStackBytes));
    SideStack& stack = *m.side_stacks[index];
    call.stack_bytes = stack.Bytes();
    stack.Run(InvokeOnThisStack, &call);
  } catch (const std::bad_alloc&) {
    Fail(ErrorNumber::OutOfStackSpace);
  }
  if (call.failure) std::rethrow_exception(call.failure);
}

}  // namespace

void Invoke(Frame& caller, const Proc& p, std::vector<ArgBind>& args, Value* result) {
  Machine& m = *caller.m;
  m.Poll();
  if (m.depth + 1 > kMaxDepth) Fail(ErrorNumber::OutOfStackSpace);
  if (StackPosition() < m.stack_floor) [[unlikely]]
    return InvokeOnSideStack(caller, p, args, result);
  ++m.depth;
  const size_t ns = p.slot_types.size();
  const size_t nr = static_cast<size_t>(p.ref_count);
  if (ns == 0 && nr == 0) {
    // Nothing to bind or keep: no slots to take from the stack.
    struct Leave {
      Machine& m;
      size_t gosub;
      ~Leave() {
        if (m.gosub.size() > gosub) m.gosub.resize(gosub);
        --m.depth;
      }
    } leave{m, m.gosub.size()};
    Frame f;
    f.m = &m;
    f.proc = &p;
    f.gosub_base = static_cast<uint32_t>(leave.gosub);
    Execute(f);
    return;
  }
  Frame f;
  f.m = &m;
  f.proc = &p;
  f.L = m.values.Push(ns);
  f.gosub_base = static_cast<uint32_t>(m.gosub.size());
  FrameGuard guard{m, f.L, ns, 0, m.gosub.size(), p.plain_slots};
  f.R = m.refs.Push(nr);
  guard.refs = nr;
  InitLocals(f, p);
  BindArgs(caller, f, p, args);
  Execute(f);
  if (result && p.result_slot >= 0) *result = std::move(f.L[p.result_slot]);
}

const Proc* Module::FindProc(std::string_view lower_name) const {
  for (const auto& p : procs)
    if (p->lower == lower_name && p->kind != ProcKind::PropertyLet &&
        p->kind != ProcKind::PropertySet)
      return p.get();
  return nullptr;
}

Value MakeRecord(const Module& mod, int32_t record) {
  const RecordDef& def = mod.records[static_cast<size_t>(record)];
  auto a = std::make_shared<ValueArray>(
      ValueKind::Empty,
      std::vector<ValueArray::Bound>{{0, static_cast<int32_t>(def.fields.size()) - 1}});
  for (size_t i = 0; i < def.types.size(); ++i) {
    const VarType& t = def.types[i];
    Value& field = a->Values()[i];
    if (!def.bounds[i].empty()) {
      field = MakeArray(mod, t, def.bounds[i]);
      field.Array()->SetFixed(true);
    } else {
      field = StartValue(mod, t);
    }
  }
  return Value(std::move(a));
}

int64_t ElementBytes(const Module& mod, const VarType& t) {
  if (t.array) return sizeof(Value);
  if (t.type == Type::Record)
    return static_cast<int64_t>(sizeof(ValueArray)) +
           mod.records[static_cast<size_t>(t.record)].bytes;
  if (t.type == Type::String && t.length > 0) return int64_t{sizeof(Value)} + t.length;
  return t.type == Type::Double ? sizeof(double) : sizeof(Value);
}

int64_t CheckArrayBounds(const std::vector<ValueArray::Bound>& bounds, int64_t element_bytes) {
  // Far beyond any macro's need; refusing early keeps the host alive instead of paging.
  constexpr int64_t kMaxElements = int64_t{1} << 26;
  constexpr int64_t kMaxBytes = int64_t{1} << 30;
  int64_t count = 1;
  for (const auto& b : bounds) {
    if (b.upper < b.lower - 1) Fail(ErrorNumber::SubscriptOutOfRange);
    count *= b.Count() > 0 ? b.Count() : 0;
    if (count > kMaxElements) Fail(ErrorNumber::OutOfMemory);
  }
  if (element_bytes > 0 && count > kMaxBytes / element_bytes) Fail(ErrorNumber::OutOfMemory);
  return count * element_bytes;
}

Value MakeArray(const Module& mod, VarType elem, const std::vector<ValueArray::Bound>& bounds) {
  elem.array = false;
  CheckArrayBounds(bounds, ElementBytes(mod, elem));
  ValueKind kind = elem.type == Type::Record ? ValueKind::Empty : KindOf(elem.type);
  auto a = std::make_shared<ValueArray>(kind, bounds);
  if (elem.type == Type::Record) {
    for (size_t i = 0; i < a->Count(); ++i) a->Values()[i] = StartValue(mod, elem);
  } else if (kind != ValueKind::Double && kind != ValueKind::Empty) {
    // Every element a copy of one start value: a record alone holds storage of its own.
    const Value start = InitialValue(elem);
    if (start.IsNumeric() && start.Kind() != ValueKind::Decimal) {
      // A plain number is its kind and its bits: no copy of the texts and objects a Value holds.
      Value* values = a->Values();
      for (size_t i = 0; i < a->Count(); ++i) values[i].SetInt(start.Kind(), start.RawInt());
    } else {
      std::fill_n(a->Values(), a->Count(), start);
    }
  }
  return Value(std::move(a));
}

Value StartValue(const Module& mod, const VarType& t) {
  return t.type == Type::Record && !t.array ? MakeRecord(mod, t.record) : InitialValue(t);
}

void ResetGlobals(Machine& m, const Module& mod) {
  m.globals.assign(mod.global_types.size(), Value());
  for (size_t i = 0; i < mod.global_types.size(); ++i) {
    const VarType& t = mod.global_types[i];
    m.globals[i] = StartValue(mod, t);
  }
  for (const GlobalInit& g : mod.global_inits) {
    Value a = MakeArray(mod, g.type, g.bounds);
    a.Array()->SetFixed(true);
    m.globals[static_cast<size_t>(g.slot)] = std::move(a);
  }
}

}  // namespace zuv::basic
