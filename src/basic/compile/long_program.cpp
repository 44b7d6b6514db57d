#include "compile/long_program.h"

#include "compile/expr_nodes.h"

namespace zuv::basic {

int64_t LongProgram::EvalNode(Expr& e, Frame& f) {
  return e.EvalI(f);
}

LongProgram::Step LongProgram::LeafOf(Expr& e) {
  if (auto* l = As<LocalNode>(&e); l && IsIntegerType(l->type.type) && !l->type.array)
    return {.op = Op::Load,
            .from = From::Local,
            .offset = static_cast<uint32_t>(static_cast<size_t>(l->slot) * sizeof(Value))};
  if (auto* c = As<ConstNode>(&e); c && c->integral)
    return {.op = Op::Load, .from = From::Const, .value = c->i};
  return {.op = Op::Load, .from = From::Node, .node = &e};
}

void LongProgram::TakeOperand(Expr& e, LongProgram* program) {
  if (Step leaf = LeafOf(e); leaf.from != From::Node || !program || program->Empty()) {
    steps_.push_back(leaf);
    return;
  }
  steps_.insert(steps_.end(), program->steps_.begin(), program->steps_.end());
  *program = LongProgram();
}

namespace {
bool PowerOfTwo(int64_t v) {
  return v > 0 && (v & (v - 1)) == 0;
}
}  // namespace

bool LongProgram::Build(BinOp bin_op, Expr& a, LongProgram* pa, Expr& b, LongProgram* pb) {
  Op op = Op::Load;
  switch (bin_op) {
    case BinOp::Add:
      op = Op::Add;
      break;
    case BinOp::Sub:
      op = Op::Sub;
      break;
    case BinOp::Mul:
      op = Op::Mul;
      break;
    case BinOp::IntDiv:
      op = Op::IntDiv;
      break;
    case BinOp::Mod:
      op = Op::Mod;
      break;
    default:
      return false;
  }
  if (pa && pa->Empty()) pa = nullptr;
  if (pb && pb->Empty()) pb = nullptr;
  const Step right = LeafOf(b);
  const bool leaf = right.from != From::Node || !pb;
  const size_t depth = std::max(pa ? pa->depth_ : 0, leaf ? 0 : pb->depth_ + 1);
  if (depth > kMaxDepth) return false;
  depth_ = depth;
  TakeOperand(a, pa);
  if (leaf) {
    Step s = right;
    s.op = op;
    if (s.from == From::Const && s.value != 0 && s.value != -1) {
      if (op == Op::IntDiv) s.op = Op::DivConst;
      if (op == Op::Mod) s.op = PowerOfTwo(s.value) ? Op::ModPow2 : Op::ModConst;
    }
    steps_.push_back(s);
    return Coded();
  }
  const size_t first = steps_.size();
  TakeOperand(b, pb);
  steps_[first].op = Op::Push;
  steps_.push_back({.op = op, .from = From::Stack});
  return Coded();
}

bool LongProgram::Coded() {
  for (Step& s : steps_) s.code = long_steps::Code(s.op, s.from);
  return true;
}

}  // namespace zuv::basic
