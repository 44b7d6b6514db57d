/*
 * Rewrites Double operations so that constants, variables and array elements are read inside the
 * parent node instead of through a call to a child. SpecializeDouble finds the operator, then
 * Specialize classifies the first operand and WithSecond the second, and each choice becomes a
 * template argument of the FastDouble that is built. SpecializeUnary does the like for negation
 * and math functions. Children have to be specialized before their parents: a product counts as a
 * pair, and a negation as readable in place, only once it has been rewritten itself. A node that
 * fits no case is returned as it came.
 */
#include "compile/fast_double.h"

#include "runtime/builtins_impl.h"

namespace zuv::basic {
namespace {

// How a parent can read an operand. Node is the fallback: the operand stays a node of its own and
// is evaluated through EvalD.
enum class Leaf { Node, Const, Local, LocalInt, Ref, Global, Element, Pair };

// The order of the tests matters: integer literals and integer locals are not of type Double, so
// they must be recognized before the type test turns all other non-Double operands into Node.
Leaf KindOfLeaf(const Expr& e) {
  // A product or quotient of two variables, taken in by its parent.
  if (auto* p = As<LeafPairNode>(&e); p && (p->op == DOp::Mul || p->op == DOp::Div))
    return Leaf::Pair;
  // Integer literals in Double arithmetic: their value as a Double, read in place.
  if (auto* c = As<ConstNode>(&e);
      c && c->numeric && c->v.Kind() != ValueKind::Currency && c->v.Kind() != ValueKind::Date &&
      c->v.Kind() != ValueKind::Empty && c->v.Kind() != ValueKind::Boolean)
    return Leaf::Const;
  // Long and Integer locals share one kind, as both are read with RawInt. An integer global has no
  // such kind and ends as Node at the next test.
  if ((e.type == VarType{Type::Long} || e.type == VarType{Type::Integer}) &&
      e.Kind() == ExprKind::LocalNode)
    return Leaf::LocalInt;
  // Past this test the type is Double, which the operands chosen below rely on: they read the raw
  // slot or reference as a double without checking.
  if (!(e.type == VarType{Type::Double})) return Leaf::Node;
  switch (e.Kind()) {
    case ExprKind::ConstNode:
      return static_cast<const ConstNode&>(e).v.Kind() == ValueKind::Double ? Leaf::Const
                                                                            : Leaf::Node;
    case ExprKind::LocalNode:
      return Leaf::Local;
    case ExprKind::RefDoubleNode:
      return Leaf::Ref;
    case ExprKind::GlobalNode:
      return Leaf::Global;
    case ExprKind::ElementNode:
      return static_cast<const ElementNode&>(e).Fast() ? Leaf::Element : Leaf::Node;
    default:
      return Leaf::Node;
  }
}

// An integer local or an element is not in the set, so n * (x / y) with a Long local n keeps x / y
// as a node.
template <typename A>
constexpr bool kTakesPair = std::is_same_v<A, NodeOperand> || std::is_same_v<A, ConstOperand> ||
                            std::is_same_v<A, LocalOperand> || std::is_same_v<A, RefOperand> ||
                            std::is_same_v<A, GlobalOperand>;

// A pair of variables as the second operand, beside a first one of the kinds that take it (a
// bounded set, to keep the number of node classes small); null for any other pair.
template <DOp op, typename A>
ExprP WithPairSecond(A& a, Expr& y) {
  // The test is made at compile time so that the FastDouble classes of excluded combinations are
  // never instantiated.
  if constexpr (op == DOp::Pow || !kTakesPair<A>) {
    return nullptr;
  } else {
    // The cast holds only for an operand that KindOfLeaf called Pair. Both leaves are copied, so
    // the new node needs nothing from the old one.
    const auto& p = static_cast<const LeafPairNode&>(y);
    if (p.op == DOp::Mul)
      return std::make_unique<FastDouble<op, A, LeafPairOperand<DOp::Mul>>>(
          std::move(a), LeafPairOperand<DOp::Mul>{p.first, p.second});
    return std::make_unique<FastDouble<op, A, LeafPairOperand<DOp::Div>>>(
        std::move(a), LeafPairOperand<DOp::Div>{p.first, p.second});
  }
}

// A constant as the second operand; a divisor known not to be zero needs no test for it.
template <DOp op, typename A>
ExprP ConstantSecond(A a, double d) {
  if constexpr (op == DOp::Div) {
    // x / 4 takes the DivisorOperand, while x / 0 goes on to the ConstOperand below, where
    // DivideChecked meets the zero when the expression is evaluated.
    if (d != 0)
      return std::make_unique<FastDouble<op, A, DivisorOperand>>(std::move(a), DivisorOperand{{d}});
  }
  return std::make_unique<FastDouble<op, A, ConstOperand>>(std::move(a), ConstOperand{d});
}

// A pair of variables as the first operand: the second is one of the kinds that take it, else a
// node.
template <DOp op, typename P>
ExprP PairWithSecond(P a, ExprP y) {
  // Integer locals and elements take the default and stay nodes. A second pair does not get here,
  // since Specialize keeps that case away.
  switch (KindOfLeaf(*y)) {
    case Leaf::Const:
      return ConstantSecond<op>(std::move(a), static_cast<ConstNode&>(*y).d);
    case Leaf::Local:
      return std::make_unique<FastDouble<op, P, LocalOperand>>(
          std::move(a), LocalOperand{static_cast<LocalNode&>(*y).slot});
    case Leaf::Ref:
      return std::make_unique<FastDouble<op, P, RefOperand>>(
          std::move(a), RefOperand{static_cast<RefDoubleNode&>(*y).ref});
    case Leaf::Global:
      return std::make_unique<FastDouble<op, P, GlobalOperand>>(
          std::move(a), GlobalOperand{static_cast<GlobalNode&>(*y).slot});
    default:
      break;
  }
  return std::make_unique<FastDouble<op, P, NodeOperand>>(std::move(a), NodeOperand{std::move(y)});
}

template <DOp op>
ExprP WithPairFirst(Expr& x, ExprP y) {
  // Turns the operator stored in the node into a template argument. KindOfLeaf admits only Mul and
  // Div as pairs, so whatever is not Mul is Div.
  const auto& p = static_cast<const LeafPairNode&>(x);
  if (p.op == DOp::Mul)
    return PairWithSecond<op>(LeafPairOperand<DOp::Mul>{p.first, p.second}, std::move(y));
  return PairWithSecond<op>(LeafPairOperand<DOp::Div>{p.first, p.second}, std::move(y));
}

template <DOp op, typename A>
ExprP WithSecond(A a, ExprP y) {
  switch (KindOfLeaf(*y)) {
    case Leaf::Pair:
      // The first operand is passed by reference and moved from only when a node is built, so
      // after a null result it is still intact for the fallback at the end.
      if (ExprP fast = WithPairSecond<op>(a, *y)) return fast;
      break;
    case Leaf::Const:
      return ConstantSecond<op>(std::move(a), static_cast<ConstNode&>(*y).d);
    case Leaf::Local:
      return std::make_unique<FastDouble<op, A, LocalOperand>>(
          std::move(a), LocalOperand{static_cast<LocalNode&>(*y).slot});
    case Leaf::LocalInt:
      return std::make_unique<FastDouble<op, A, LocalIntOperand>>(
          std::move(a), LocalIntOperand{static_cast<LocalNode&>(*y).slot});
    case Leaf::Ref:
      return std::make_unique<FastDouble<op, A, RefOperand>>(
          std::move(a), RefOperand{static_cast<RefDoubleNode&>(*y).ref});
    case Leaf::Global:
      return std::make_unique<FastDouble<op, A, GlobalOperand>>(
          std::move(a), GlobalOperand{static_cast<GlobalNode&>(*y).slot});
    case Leaf::Element:
      // The operand takes over the whole element node, since its indexes are still evaluated on
      // each read.
      return std::make_unique<FastDouble<op, A, ElementOperand>>(std::move(a),
                                                                 ElementOperand{std::move(y)});
    case Leaf::Node:
      break;
  }
  return std::make_unique<FastDouble<op, A, NodeOperand>>(std::move(a), NodeOperand{std::move(y)});
}

template <DOp op>
ExprP Specialize(ExprP x, ExprP y) {
  // For a * b + c * d both operands are pairs: the first leaves the switch and becomes a
  // NodeOperand, the second a LeafPairOperand of Mul. For a * b + c the first is taken in and c is
  // read as a variable.
  switch (KindOfLeaf(*x)) {
    case Leaf::Pair:
      if constexpr (op != DOp::Pow) {
        // Of two pairs the second is taken in (below) and the first stays a node.
        if (KindOfLeaf(*y) != Leaf::Pair) return WithPairFirst<op>(*x, std::move(y));
      }
      break;
    case Leaf::Const:
      return WithSecond<op>(ConstOperand{static_cast<ConstNode&>(*x).d}, std::move(y));
    case Leaf::Local:
      return WithSecond<op>(LocalOperand{static_cast<LocalNode&>(*x).slot}, std::move(y));
    case Leaf::LocalInt:
      return WithSecond<op>(LocalIntOperand{static_cast<LocalNode&>(*x).slot}, std::move(y));
    case Leaf::Ref:
      return WithSecond<op>(RefOperand{static_cast<RefDoubleNode&>(*x).ref}, std::move(y));
    case Leaf::Global:
      return WithSecond<op>(GlobalOperand{static_cast<GlobalNode&>(*x).slot}, std::move(y));
    case Leaf::Element:
      return WithSecond<op>(ElementOperand{std::move(x)}, std::move(y));
    case Leaf::Node:
      break;
  }
  return WithSecond<op>(NodeOperand{std::move(x)}, std::move(y));
}

template <DOp op>
bool TrySpecialize(ExprP& e) {
  auto* d = As<DoubleBinary<op>>(e.get());
  if (!d) return false;
  // Both children are moved out before the assignment destroys the node that d points to.
  e = Specialize<op>(std::move(d->a), std::move(d->b));
  return true;
}

}  // namespace

ExprP SpecializeDouble(ExprP e) {
  // The chain stops at the first operator that matches, so a node is rewritten at most once.
  TrySpecialize<DOp::Add>(e) || TrySpecialize<DOp::Sub>(e) || TrySpecialize<DOp::Mul>(e) ||
      TrySpecialize<DOp::Div>(e) || TrySpecialize<DOp::Pow>(e);
  return e;
}

namespace {

// Copies only the slot or reference out of the operand, so after a null result the caller still
// has it whole. FastNegate accepts just these three operand types, so a new case here needs a kind
// in FastNegateKind too.
template <template <typename> class Node, typename... Extra>
ExprP UnaryOf(Expr& operand, Extra... extra) {
  switch (KindOfLeaf(operand)) {
    case Leaf::Local:
      return std::make_unique<Node<LocalOperand>>(
          LocalOperand{static_cast<LocalNode&>(operand).slot}, extra...);
    case Leaf::Ref:
      return std::make_unique<Node<RefOperand>>(
          RefOperand{static_cast<RefDoubleNode&>(operand).ref}, extra...);
    case Leaf::Global:
      return std::make_unique<Node<GlobalOperand>>(
          GlobalOperand{static_cast<GlobalNode&>(operand).slot}, extra...);
    default:
      return nullptr;
  }
}

}  // namespace

namespace {

template <template <typename> class Node, typename A, typename... Extra>
ExprP NegatedMath(Expr& negation, Extra... extra) {
  // A must agree with the kind tested by the caller, as the cast is unchecked. For Exp(-x) with a
  // local x, the LocalOperand is copied out of the negation and the sign is applied again on each
  // read.
  const auto& neg = static_cast<const FastNegate<A>&>(negation);
  return std::make_unique<Node<NegatedOperand<A>>>(NegatedOperand<A>{neg.a}, extra...);
}

// Math of a variable, or of a negated one, read in place.
template <template <typename> class Node, typename... Extra>
ExprP MathOfOperand(Expr& operand, Extra... extra) {
  if (ExprP fast = UnaryOf<Node>(operand, extra...)) return fast;
  switch (operand.Kind()) {
    case ExprKind::NegateRef:
      return NegatedMath<Node, RefOperand>(operand, extra...);
    case ExprKind::NegateLocal:
      return NegatedMath<Node, LocalOperand>(operand, extra...);
    case ExprKind::NegateGlobal:
      return NegatedMath<Node, GlobalOperand>(operand, extra...);
    default:
      return nullptr;
  }
}

ExprP FastMathNode(Expr& operand, double (*fn)(double)) {
  // The function pointer is compared once, here, to pick a class with the function built in. Other
  // functions carry the pointer in the node and call through it.
  if (fn == builtin::MathExp) return MathOfOperand<FastMathOf<builtin::MathExp>::Node>(operand);
  if (fn == builtin::MathLog) return MathOfOperand<FastMathOf<builtin::MathLog>::Node>(operand);
  if (fn == builtin::MathSqr) return MathOfOperand<FastMathOf<builtin::MathSqr>::Node>(operand);
  return MathOfOperand<FastMath>(operand, fn);
}

// Abs(m(i, k)) and the like, the element located in place.
ExprP MathOfElement(ExprP element, double (*fn)(double)) {
  ElementOperand operand{std::move(element)};
  if (fn == builtin::MathAbs) return std::make_unique<AbsOfElement>(std::move(operand));
  return std::make_unique<FastMath<ElementOperand>>(std::move(operand), fn);
}

}  // namespace

double AbsOfElement::EvalD(Frame& f) {
  return builtin::MathAbs(a.Get(f));
}

ExprP SpecializeUnary(ExprP e) {
  // A negation of another type, or of anything but a variable, falls through to the end unchanged.
  if (auto* n = As<NegateNode>(e.get()); n && n->type == VarType{Type::Double}) {
    if (ExprP fast = UnaryOf<FastNegate>(*n->a)) return fast;
  } else if (auto* m = As<MathNode>(e.get())) {
    // This call takes the operand away and always yields a node, whereas FastMathNode only looks
    // at it, so the operand is still there for the tests that follow.
    if (KindOfLeaf(*m->a) == Leaf::Element) return MathOfElement(std::move(m->a), m->fn);
    if (ExprP fast = FastMathNode(*m->a, m->fn)) return fast;
    // MathOfExpr evaluates its operand with EvalD, hence the test of the type. Log(a + b) of
    // Doubles is rewritten here, while Abs(a + b) keeps its MathNode.
    if (m->a->type == VarType{Type::Double}) {
      if (m->fn == builtin::MathExp)
        return std::make_unique<MathOfExpr<builtin::MathExp>>(std::move(m->a));
      if (m->fn == builtin::MathLog)
        return std::make_unique<MathOfExpr<builtin::MathLog>>(std::move(m->a));
      if (m->fn == builtin::MathSqr)
        return std::make_unique<MathOfExpr<builtin::MathSqr>>(std::move(m->a));
    }
  }
  return e;
}

}  // namespace zuv::basic
