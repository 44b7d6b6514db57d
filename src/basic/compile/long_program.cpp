#include "compile/long_program.h"

#include <algorithm>
#include <vector>

#include "compile/expr_nodes.h"

namespace zuv::basic {

int64_t LongProgram::EvalNode(Expr& e, Frame& f) {
  return e.EvalI(f);
}

// The steps of a tree in the order it evaluates: each operator after its operands, a right
// operand that is itself a tree pushed below the left one's value.
struct LongTreeSteps {
  using Step = LongProgram::Step;
  using Op = LongProgram::Op;
  using From = LongProgram::From;
  std::vector<Step> steps;
  size_t operators = 0;  // the operators met so far, each of which gives one step or more

  static bool OpOf(BinOp op, Op& out) {
    switch (op) {
      case BinOp::Add:
        out = Op::Add;
        return true;
      case BinOp::Sub:
        out = Op::Sub;
        return true;
      case BinOp::Mul:
        out = Op::Mul;
        return true;
      case BinOp::IntDiv:
        out = Op::IntDiv;
        return true;
      case BinOp::Mod:
        out = Op::Mod;
        return true;
      default:
        return false;
    }
  }
  static Step LeafOf(Expr& e) {
    Step s;
    if (auto* l = As<LocalNode>(&e); l && IsIntegerType(l->type.type) && !l->type.array) {
      s.offset = static_cast<uint32_t>(static_cast<size_t>(l->slot) * sizeof(Value));
    } else if (auto* c = As<ConstNode>(&e); c && c->integral) {
      s.from = From::Const;
      s.value = c->i;
    } else {
      s.from = From::Node;
      s.node = &e;
    }
    return s;
  }
  static bool PowerOfTwo(int64_t v) { return v > 0 && (v & (v - 1)) == 0; }
  // A constant divisor other than 0, 1 and -1 needs no test and takes a multiply or a mask.
  static Op ByConstant(Op op, Step& divisor) {
    if (divisor.from != From::Const || !ConstantDivisor::Takes(divisor.value)) return op;
    divisor.divisor = ConstantDivisor(divisor.value);
    if (op == Op::IntDiv) return Op::DivConst;
    if (op == Op::Mod) return PowerOfTwo(divisor.value) ? Op::ModPow2 : Op::ModConst;
    return op;
  }
  static LongBinary* TreeOf(Expr& e) {
    auto* n = As<LongBinary>(&e);
    Op op{};
    return n && OpOf(n->op, op) ? n : nullptr;
  }

  // The steps of `n`; `depth` answers the stack they need. False past the limits.
  bool Tree(LongBinary& n, size_t& depth) {
    // Given up before walking further, so that a deep tree costs no more than a small one.
    if (++operators > LongProgram::kMaxSteps) return false;
    Op op{};
    OpOf(n.op, op);
    if (Commutes(n, op)) return Swapped(n, op, depth);
    size_t left = 0;
    if (LongBinary* a = TreeOf(*n.a)) {
      if (!Tree(*a, left)) return false;
    } else {
      steps.push_back(LeafOf(*n.a));
    }
    if (LongBinary* b = TreeOf(*n.b)) {
      const size_t first = steps.size();
      size_t right = 0;
      if (!Tree(*b, right)) return false;
      steps[first].op = Op::Push;
      Step s;
      s.op = op;
      s.from = From::Stack;
      steps.push_back(s);
      depth = std::max(left, right + 1);
    } else {
      Step s = LeafOf(*n.b);
      s.op = ByConstant(op, s);
      steps.push_back(s);
      depth = left;
    }
    return steps.size() <= LongProgram::kMaxSteps && depth <= LongProgram::kMaxDepth;
  }

  // c + tree and c * tree run as tree + c and tree * c, with no push: the same sum or product,
  // and the same overflow. Only where nothing the tree runs can change the left operand: a
  // constant, or a local beside a tree of locals and constants alone.
  static bool Commutes(LongBinary& n, Op op) {
    if ((op != Op::Add && op != Op::Mul) || TreeOf(*n.a) || !TreeOf(*n.b)) return false;
    const Step leaf = LeafOf(*n.a);
    return leaf.from == From::Const || (leaf.from == From::Local && OfLeavesOnly(*n.b));
  }
  static bool OfLeavesOnly(Expr& e) {
    if (LongBinary* t = TreeOf(e)) return OfLeavesOnly(*t->a) && OfLeavesOnly(*t->b);
    return LeafOf(e).from != From::Node;
  }
  bool Swapped(LongBinary& n, Op op, size_t& depth) {
    if (!Tree(*TreeOf(*n.b), depth)) return false;
    Step s = LeafOf(*n.a);
    s.op = op;
    steps.push_back(s);
    return steps.size() <= LongProgram::kMaxSteps;
  }

  static void DropBelow(LongBinary& n) {
    for (Expr* e : {n.a.get(), n.b.get()})
      if (LongBinary* t = TreeOf(*e)) {
        t->program_.Clear();
        DropBelow(*t);
      }
  }
};

void LongProgram::Build(LongBinary& root) {
  LongTreeSteps tree;
  size_t depth = 0;
  if (!LongTreeSteps::TreeOf(root) || !tree.Tree(root, depth) || tree.operators < 2) return;
  count_ = static_cast<uint8_t>(tree.steps.size());
  steps_ = std::make_unique<Step[]>(count_);
  for (size_t k = 0; k < count_; ++k) {
    steps_[k] = tree.steps[k];
    steps_[k].code = long_steps::Code(steps_[k].op, steps_[k].from);
  }
  LongTreeSteps::DropBelow(root);
}

}  // namespace zuv::basic
