#include "compile/block_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "compile/instrs.h"

namespace zuv::basic {

bool BlockProgram::Operator(DOp op) {
  Code code = Code::Add;
  switch (op) {
    case DOp::Add:
      break;
    case DOp::Sub:
      code = Code::Sub;
      break;
    case DOp::Mul:
      code = Code::Mul;
      break;
    case DOp::Div:
    case DOp::Pow:
      return false;
  }
  steps.push_back({code});
  return true;
}

namespace {

using Code = BlockProgram::Code;

bool IsOperator(Code c) {
  return c == Code::Add || c == Code::Sub || c == Code::Mul;
}

// A place on the stack of the steps: an invariant or a block of values.
struct Entry {
  bool invariant;
  int32_t index;  // into invariants, or the block
};

// Lays out the steps: leaves that do not change over the loop and operators on them only
// become invariants, the rest work on blocks numbered by their depth on the stack.
bool Plan(const BlockProgram& program, BlockAssign& plan) {
  std::vector<Entry> stack;
  auto add_invariant = [&](BlockAssign::Invariant inv) {
    if (plan.invariants.size() == BlockAssign::kMaxInvariants) return false;
    plan.invariants.push_back(inv);
    stack.push_back({true, static_cast<int32_t>(plan.invariants.size()) - 1});
    return true;
  };
  // Blocks are numbered by the blocks below them, so that an operator with an invariant
  // writes the block it reads.
  auto push_block = [&](BlockAssign::Op op) {
    const auto depth = static_cast<size_t>(
        std::count_if(stack.begin(), stack.end(), [](const Entry& e) { return !e.invariant; }));
    if (depth >= BlockAssign::kMaxDepth) return false;
    op.to = static_cast<uint8_t>(depth);
    plan.ops.push_back(op);
    stack.push_back({false, static_cast<int32_t>(depth)});
    return true;
  };
  for (const BlockProgram::Step& s : program.steps) {
    if (s.code == Code::Element) {
      // An element read twice, u(i) in u(i - 1) - 2 * u(i) + u(i), is taken once.
      auto same = std::find_if(plan.leaves.begin(), plan.leaves.end(),
                               [&](const ElementNode* e) { return e->SameElementAs(*s.element); });
      if (same == plan.leaves.end()) {
        if (plan.leaves.size() == BlockAssign::kMaxLeaves) return false;
        same = plan.leaves.insert(same, s.element);
      }
      const auto leaf = static_cast<int32_t>(same - plan.leaves.begin());
      if (!push_block({BlockAssign::OpCode::Load, Code::Add, 0, 0, leaf})) return false;
    } else if (s.code == Code::LongLocal && s.slot == plan.loop_slot) {
      if (!push_block({BlockAssign::OpCode::Counter})) return false;
    } else if (s.code == Code::Negate) {
      if (stack.empty()) return false;
      const Entry a = stack.back();
      if (a.invariant) {
        stack.pop_back();
        if (!add_invariant({s, a.index})) return false;
      } else {
        plan.ops.push_back({BlockAssign::OpCode::Negate, Code::Negate,
                            static_cast<uint8_t>(a.index), static_cast<uint8_t>(a.index)});
      }
    } else if (IsOperator(s.code)) {
      if (stack.size() < 2) return false;
      const Entry b = stack.back();
      stack.pop_back();
      const Entry a = stack.back();
      stack.pop_back();
      if (a.invariant && b.invariant) {
        if (!add_invariant({s, a.index, b.index})) return false;
        continue;
      }
      BlockAssign::Op op{BlockAssign::OpCode::Both, s.code};
      const Entry& block = a.invariant ? b : a;
      op.to = static_cast<uint8_t>(block.index);
      op.from = static_cast<uint8_t>(block.index);
      if (a.invariant) {
        op.code = BlockAssign::OpCode::SecondOnly;
        op.scalar = a.index;
      } else if (b.invariant) {
        op.code = BlockAssign::OpCode::FirstOnly;
        op.scalar = b.index;
      } else {
        op.from = static_cast<uint8_t>(b.index);
      }
      plan.ops.push_back(op);
      plan.arithmetic = true;
      stack.push_back({false, op.to});
    } else {
      if (!add_invariant({s})) return false;
    }
  }
  // A value that does not change over the loop is no work for a kernel of blocks.
  return stack.size() == 1 && !stack[0].invariant;
}

bool Scales(BlockAssign::OpCode c) {
  return c == BlockAssign::OpCode::FirstOnly || c == BlockAssign::OpCode::SecondOnly;
}

// Each FirstOnly or SecondOnly operator whose result goes straight to a Both operator runs
// inside that operator's pass. Blocks are places on the stack: the next step to touch the
// place the operator wrote is the one that takes its result.
void FuseScaling(std::vector<BlockAssign::Op>& ops) {
  for (size_t k = 0; k < ops.size(); ++k) {
    if (!Scales(ops[k].code)) continue;
    const uint8_t place = ops[k].to;
    auto user = std::find_if(
        ops.begin() + static_cast<ptrdiff_t>(k) + 1, ops.end(), [&](const BlockAssign::Op& op) {
          return op.to == place || (op.code == BlockAssign::OpCode::Both && op.from == place);
        });
    if (user == ops.end() || user->code != BlockAssign::OpCode::Both ||
        user->inner != BlockAssign::OpCode::Both)
      continue;
    user->inner = ops[k].code;
    user->inner_arith = ops[k].arith;
    user->inner_scalar = ops[k].scalar;
    user->inner_on_first = user->to == place;
    ops.erase(ops.begin() + static_cast<ptrdiff_t>(k));
    --k;
  }
}

}  // namespace

std::unique_ptr<BlockAssign> BlockAssignOf(Instr& body, int32_t loop_slot) {
  auto* assign = As<AssignDouble>(&body);
  if (!assign || !assign->element) return nullptr;
  auto* target = As<ElementNode>(assign->target.get());
  if (!target || !target->Fast() || !(target->type == VarType{Type::Double})) return nullptr;
  BlockProgram program;
  if (!assign->value->EmitBlock(program)) return nullptr;
  auto plan = std::make_unique<BlockAssign>();
  plan->target = target;
  plan->loop_slot = loop_slot;
  if (!Plan(program, *plan)) return nullptr;
  FuseScaling(plan->ops);
  return plan;
}

namespace {

[[gnu::always_inline]] inline double Apply(Code c, double x, double y) {
  if (c == Code::Add) return x + y;
  if (c == Code::Sub) return x - y;
  return x * y;
}

// The lowest and highest address the target writes over the loop.
void Written(const ElementNode::Line& t, const ElementNode::LoopRange& loop, const double*& low,
             const double*& high) {
  low = t.At(loop.first);
  high = t.At(loop.last);
  if (low > high) std::swap(low, high);
}

}  // namespace

namespace {

bool HasWidePasses() {
#if ZUV_WIDE_BLOCK_PASSES
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

bool wide_passes = HasWidePasses();

}  // namespace

bool BlockAssignKernel::WidePasses() {
  return wide_passes;
}

void BlockAssignKernel::SetWidePasses(bool on) {
  wide_passes = on && HasWidePasses();
}

bool BlockAssignKernel::TakeLeaf(const Frame& f, const ElementNode::LoopRange& loop,
                                 const ElementNode& e, Leaf& leaf) const {
  auto along = [&](LeafKind kind, const void* data, int64_t start, int64_t per_turn) {
    leaf.kind = kind;
    leaf.data = data;
    leaf.start = start;
    leaf.per_turn = per_turn;
  };
  if (ElementNode::Line line; e.LineOver(f, loop, line)) {
    along(LeafKind::Doubles, line.data, line.start, line.per_turn);
    // Only the element the turn writes, read before it is written, and a new one each turn:
    // the target read elsewhere, or one element for every turn, would be a recurrence, which
    // needs the turns in their order.
    return line.data != target_.data ||
           (line.start == target_.start && line.per_turn == target_.per_turn && line.per_turn != 0);
  }
  if (ElementNode::ValueLine values; e.ValueLineOver(f, loop, values)) {
    along(LeafKind::Values, values.data, values.start, values.per_turn);
    leaf.index_kind = values.kind;
    return true;
  }
  if (ElementNode::Gather gather; e.GatherOver(f, loop, gather)) {
    const ElementNode::ValueLine& index = gather.index;
    along(LeafKind::Gathered, index.data, index.start, index.per_turn);
    leaf.index_kind = index.kind;
    leaf.table = gather.data;
    leaf.lower = gather.lower;
    leaf.span = static_cast<uint64_t>(gather.upper - gather.lower);
    return gather.data != target_.data;
  }
  return false;
}

bool BlockAssignKernel::TakeLines(Frame& f, const ElementNode::LoopRange& loop,
                                  const BlockAssign& plan, Lines& lines) {
  const size_t count = plan.leaves.size();
  bool same = lines.valid_ && lines.first_ == loop.first && lines.last_ == loop.last &&
              plan.target->KeyHolds(f, loop.slot, lines.keys_[0]);
  for (size_t k = 0; same && k < count; ++k)
    same = plan.leaves[k]->KeyHolds(f, loop.slot, lines.keys_[k + 1]);
  if (same) {
    target_ = lines.target_;
    std::copy_n(lines.leaves_.begin(), count, leaves_.begin());
    return true;
  }
  lines.valid_ = false;
  if (!plan.target->LineOver(f, loop, target_)) return false;
  for (size_t k = 0; k < count; ++k)
    if (!TakeLeaf(f, loop, *plan.leaves[k], leaves_[k])) return false;
  lines.keys_.resize(count + 1);
  lines.keys_[0] = plan.target->KeyOver(f, loop.slot);
  for (size_t k = 0; k < count; ++k) lines.keys_[k + 1] = plan.leaves[k]->KeyOver(f, loop.slot);
  lines.target_ = target_;
  lines.leaves_.assign(leaves_.begin(), leaves_.begin() + static_cast<ptrdiff_t>(count));
  lines.first_ = loop.first;
  lines.last_ = loop.last;
  lines.valid_ = true;
  return true;
}

bool BlockAssignKernel::Take(Frame& f, const ElementNode::LoopRange& loop, const LoopTurns& turns,
                             const BlockAssign& plan, Lines& lines) {
  if (turns.step == 0 || loop.first > loop.last) return false;
  if (!TakeLines(f, loop, plan, lines)) return false;
  const double *low = nullptr, *high = nullptr;
  Written(target_, loop, low, high);
  for (size_t k = 0; k < plan.invariants.size(); ++k) {
    const BlockAssign::Invariant& inv = plan.invariants[k];
    double& v = invariants_[k];
    switch (inv.leaf.code) {
      case Code::Constant:
        v = inv.leaf.constant;
        break;
      case Code::DoubleLocal:
        v = f.L[inv.leaf.slot].RawReal();
        break;
      case Code::LongLocal:
        v = static_cast<double>(f.L[inv.leaf.slot].RawInt());
        break;
      case Code::DoubleRef: {
        const double* p = static_cast<const double*>(f.R[inv.leaf.slot]);
        // A ByRef Double that is an element the loop writes changes as it runs.
        const auto at = reinterpret_cast<uintptr_t>(p);
        if (at >= reinterpret_cast<uintptr_t>(low) && at <= reinterpret_cast<uintptr_t>(high))
          return false;
        v = *p;
        break;
      }
      case Code::DoubleGlobal:
        v = f.m->globals[static_cast<size_t>(inv.leaf.slot)].RawReal();
        break;
      case Code::Negate:
        v = -invariants_[static_cast<size_t>(inv.first)];
        break;
      case Code::Add:
      case Code::Sub:
      case Code::Mul:
        v = Apply(inv.leaf.code, invariants_[static_cast<size_t>(inv.first)],
                  invariants_[static_cast<size_t>(inv.second)]);
        break;
      case Code::Element:
        return false;
    }
  }
  plan_ = &plan;
  turns_ = turns;
  wide_ = wide_passes;
  return true;
}

namespace {

// The gathered values for `count` turns, while each index is in place and in bounds: how many.
struct Gathering {
  const Value* p;
  const double* table;
  int64_t lower;
  uint64_t span;
  ValueKind kind;
  template <bool kUnit>
  size_t Run(ptrdiff_t stride, size_t count, double* to) const {
    for (size_t k = 0; k < count; ++k) {
      const Value& v = p[static_cast<ptrdiff_t>(k) * (kUnit ? 1 : stride)];
      // One unsigned test for both bounds.
      const auto at = static_cast<uint64_t>(v.RawInt() - lower);
      if (v.Kind() != kind || at > span) [[unlikely]]
        return k;
      to[k] = table[at];
    }
    return count;
  }
};

}  // namespace

size_t BlockAssignKernel::Load(const Leaf& leaf, int64_t n, size_t count, double* to) const {
  const ptrdiff_t stride =
      static_cast<ptrdiff_t>(turns_.step) * static_cast<ptrdiff_t>(leaf.per_turn);
  switch (leaf.kind) {
    case LeafKind::Doubles: {
      const double* p = leaf.DoubleAt(n);
      for (size_t k = 0; k < count; ++k) to[k] = p[static_cast<ptrdiff_t>(k) * stride];
      return count;
    }
    case LeafKind::Values: {
      const Value* p = leaf.ValueAt(n);
      for (size_t k = 0; k < count; ++k) {
        const Value& v = p[static_cast<ptrdiff_t>(k) * stride];
        if (v.Kind() != leaf.index_kind) [[unlikely]]
          return k;
        to[k] = static_cast<double>(v.RawInt());
      }
      return count;
    }
    case LeafKind::Gathered: {
      // Held apart from the leaf, so that no store through `to` makes them read again.
      const Gathering g{leaf.ValueAt(n), leaf.table, leaf.lower, leaf.span, leaf.index_kind};
      // Along the index array one Value a turn, the usual loop, the places are constants.
      return stride == 1 ? g.Run<true>(1, count, to) : g.Run<false>(stride, count, to);
    }
  }
  return 0;
}

namespace {

// A value's exponent field plus one carries into the sign bit exactly when it is all ones (an
// infinity or a NaN): OR-ed over a block, integer steps the compiler vectorises find any.
[[gnu::always_inline]] inline uint64_t Carry(double r) {
  constexpr uint64_t kExponent = 0x7ff0000000000000, kExponentOne = 0x0010000000000000;
  uint64_t bits = 0;
  std::memcpy(&bits, &r, sizeof bits);
  return (bits & kExponent) + kExponentOne;
}

// Each a pass the compiler can vectorise; the operation per turn is the statement's own. The
// pass of the last operator also gathers the carries of its results, when kCheck, so that the
// results need no pass of their own to show that they are finite.
template <Code c>
struct BothPass {
  template <bool kCheck>
  [[gnu::always_inline]] static uint64_t Run(double* __restrict to, const double* __restrict a,
                                             const double* __restrict b, size_t n) {
    uint64_t carries = 0;
    for (size_t k = 0; k < n; ++k) {
      const double r = Apply(c, a[k], b[k]);
      to[k] = r;
      if constexpr (kCheck) carries |= Carry(r);
    }
    return carries;
  }
};
template <Code c>
struct FirstOnlyPass {
  template <bool>
  [[gnu::always_inline]] static uint64_t Run(double* __restrict to, const double* __restrict a,
                                             double s, size_t n) {
    for (size_t k = 0; k < n; ++k) to[k] = Apply(c, a[k], s);
    return 0;
  }
};
template <Code c>
struct SecondOnlyPass {
  template <bool>
  [[gnu::always_inline]] static uint64_t Run(double* __restrict to, double s,
                                             const double* __restrict b, size_t n) {
    for (size_t k = 0; k < n; ++k) to[k] = Apply(c, s, b[k]);
    return 0;
  }
};

// a op (b inner s), or with the inner operator on a, or with s its first operand.
template <Code c, Code inner, bool on_first, bool scalar_first, bool kCheck>
struct FusedPass {
  [[gnu::always_inline]] static uint64_t Run(double* __restrict to, const double* __restrict a,
                                             const double* __restrict b, double s, size_t n) {
    const auto scaled = [s](double x) __attribute__((always_inline)) {
      return scalar_first ? Apply(inner, s, x) : Apply(inner, x, s);
    };
    uint64_t carries = 0;
    for (size_t k = 0; k < n; ++k) {
      const double r = on_first ? Apply(c, scaled(a[k]), b[k]) : Apply(c, a[k], scaled(b[k]));
      to[k] = r;
      if constexpr (kCheck) carries |= Carry(r);
    }
    return carries;
  }
};

template <Code c, Code inner, bool on_first, bool kCheck>
[[gnu::always_inline]] inline uint64_t FusedBy(bool scalar_first, double* to, const double* a,
                                               const double* b, double s, size_t n) {
  if (scalar_first) return FusedPass<c, inner, on_first, true, kCheck>::Run(to, a, b, s, n);
  return FusedPass<c, inner, on_first, false, kCheck>::Run(to, a, b, s, n);
}

template <Code c, Code inner, bool kCheck>
[[gnu::always_inline]] inline uint64_t FusedBy(bool on_first, bool scalar_first, double* to,
                                               const double* a, const double* b, double s,
                                               size_t n) {
  if (on_first) return FusedBy<c, inner, true, kCheck>(scalar_first, to, a, b, s, n);
  return FusedBy<c, inner, false, kCheck>(scalar_first, to, a, b, s, n);
}

template <Code c, bool kCheck>
[[gnu::always_inline]] inline uint64_t FusedBy(Code inner, bool on_first, bool scalar_first,
                                               double* to, const double* a, const double* b,
                                               double s, size_t n) {
  if (inner == Code::Add)
    return FusedBy<c, Code::Add, kCheck>(on_first, scalar_first, to, a, b, s, n);
  if (inner == Code::Sub)
    return FusedBy<c, Code::Sub, kCheck>(on_first, scalar_first, to, a, b, s, n);
  return FusedBy<c, Code::Mul, kCheck>(on_first, scalar_first, to, a, b, s, n);
}

template <bool kCheck>
[[gnu::always_inline]] inline uint64_t Fused(Code c, Code inner, bool on_first, bool scalar_first,
                                             double* to, const double* a, const double* b, double s,
                                             size_t n) {
  if (c == Code::Add)
    return FusedBy<Code::Add, kCheck>(inner, on_first, scalar_first, to, a, b, s, n);
  if (c == Code::Sub)
    return FusedBy<Code::Sub, kCheck>(inner, on_first, scalar_first, to, a, b, s, n);
  return FusedBy<Code::Mul, kCheck>(inner, on_first, scalar_first, to, a, b, s, n);
}

template <template <Code> typename Pass, bool kCheck = false, typename... Args>
[[gnu::always_inline]] inline uint64_t ByCode(Code c, Args... args) {
  if (c == Code::Add) return Pass<Code::Add>::template Run<kCheck>(args...);
  if (c == Code::Sub) return Pass<Code::Sub>::template Run<kCheck>(args...);
  return Pass<Code::Mul>::template Run<kCheck>(args...);
}

// The place of the first result that is not finite, where the carries show one.
inline size_t FirstNotFinite(const double* r) {
  size_t done = 0;
  while (std::isfinite(r[done])) ++done;
  return done;
}

// How many results from the first are finite: one pass without branches for the usual block.
[[gnu::always_inline]] inline size_t FiniteRun(const double* r, size_t count) {
  uint64_t carries = 0;
  for (size_t k = 0; k < count; ++k) carries |= Carry(r[k]);
  return carries >> 63 ? FirstNotFinite(r) : count;
}

}  // namespace

[[gnu::always_inline]] inline bool BlockAssignKernel::RunBlock(Frame& f, int64_t n) const {
  // The values are worked out for as many turns as a block holds, polls or not: nothing is
  // written before the stores, which stop at each poll that looks at the budgets.
  size_t count = static_cast<size_t>(std::min<uint64_t>(kBlock, turns_.Left(n)));
  // The values at each place on the stack: a block of our own, or a Double array itself where
  // a leaf lies along it turn by turn. Each pass writes the block its operands are not in.
  const double* at[BlockAssign::kMaxDepth] = {};
  uint64_t carries = 0;  // of the last operator's results, when `checked`
  bool checked = false;
  for (const BlockAssign::Op& op : plan_->ops) {
    auto& pair = blocks_[op.to];
    double* to = at[op.to] == pair[0].data() ? pair[1].data() : pair[0].data();
    switch (op.code) {
      case BlockAssign::OpCode::Load: {
        const Leaf& leaf = leaves_[static_cast<size_t>(op.scalar)];
        if (leaf.kind == LeafKind::Doubles && turns_.step * leaf.per_turn == 1) {
          at[op.to] = leaf.DoubleAt(n);
          continue;
        }
        count = Load(leaf, n, count, to);
        break;
      }
      case BlockAssign::OpCode::Counter:
        for (size_t k = 0; k < count; ++k)
          to[k] = static_cast<double>(n + static_cast<int64_t>(k) * turns_.step);
        break;
      case BlockAssign::OpCode::Both: {
        // The last operator gives the results; its pass finds whether each is finite.
        const bool check = &op == &plan_->ops.back();
        const bool plain = op.inner == BlockAssign::OpCode::Both;
        const bool scalar_first = op.inner == BlockAssign::OpCode::SecondOnly;
        const double s = plain ? 0 : invariants_[static_cast<size_t>(op.inner_scalar)];
        if (check && plain)
          carries = ByCode<BothPass, true>(op.arith, to, at[op.to], at[op.from], count);
        else if (plain)
          ByCode<BothPass>(op.arith, to, at[op.to], at[op.from], count);
        else if (check)
          carries = Fused<true>(op.arith, op.inner_arith, op.inner_on_first, scalar_first, to,
                                at[op.to], at[op.from], s, count);
        else
          Fused<false>(op.arith, op.inner_arith, op.inner_on_first, scalar_first, to, at[op.to],
                       at[op.from], s, count);
        checked = check;
        break;
      }
      case BlockAssign::OpCode::FirstOnly:
        ByCode<FirstOnlyPass>(op.arith, to, at[op.to], invariants_[static_cast<size_t>(op.scalar)],
                              count);
        break;
      case BlockAssign::OpCode::SecondOnly:
        ByCode<SecondOnlyPass>(op.arith, to, invariants_[static_cast<size_t>(op.scalar)],
                               at[op.from], count);
        break;
      case BlockAssign::OpCode::Negate: {
        const double* a = at[op.to];
        for (size_t k = 0; k < count; ++k) to[k] = -a[k];
        break;
      }
    }
    at[op.to] = to;
    if (count == 0) return false;
  }
  // Once not finite, a value stays so through + - * and negation: the result alone tells
  // whether the statement would have raised an overflow on the way. Without + - * it raises
  // none, and stores what it reads.
  const double* r = at[0];
  size_t done = count;
  if (checked) {
    if (carries >> 63) done = FirstNotFinite(r);
  } else if (plan_->arithmetic) {
    done = FiniteRun(r, count);
  }
  if (done == 0) return false;
  double* t = target_.At(n);
  const auto stride = static_cast<ptrdiff_t>(turns_.step * target_.per_turn);
  turns_.StoreAcrossPolls(f, n, done, [&](size_t first, size_t k) {
    if (stride == 1)
      return static_cast<void>(std::memmove(t + first, r + first, k * sizeof(double)));
    for (size_t j = first; j < first + k; ++j) t[static_cast<ptrdiff_t>(j) * stride] = r[j];
  });
  return true;
}

// The wide clone differs only in the instructions the compiler picks for the same passes: each
// operation per turn is still one IEEE operation on doubles, uncontracted.
#if ZUV_WIDE_BLOCK_PASSES
[[gnu::target("avx2")]] bool BlockAssignKernel::RunWide(Frame& f, int64_t n) const {
  return RunBlock(f, n);
}
#endif

bool BlockAssignKernel::operator()(Frame& f, int64_t n) const {
#if ZUV_WIDE_BLOCK_PASSES
  if (wide_) return RunWide(f, n);
#endif
  return RunBlock(f, n);
}

}  // namespace zuv::basic
