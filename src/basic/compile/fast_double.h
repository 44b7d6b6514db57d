#pragma once

#include <type_traits>

#include "compile/expr_nodes.h"

namespace zuv::basic {

// Double arithmetic with its operands read in place: a constant or a Double variable costs no
// call of its own.
struct NodeOperand {
  ExprP e;
  double Get(Frame& f) const { return e->EvalD(f); }
  bool Pure() const { return e->Pure(); }
  bool KeepsArrays(std::vector<ElementNode*>& elements) const { return e->KeepsArrays(elements); }
  bool Emit(BlockProgram& p) const { return e->EmitBlock(p); }
};
struct ConstOperand {
  double v;
  double Get(Frame&) const { return v; }
  bool Pure() const { return true; }
  bool KeepsArrays(std::vector<ElementNode*>&) const { return true; }
  bool Emit(BlockProgram& p) const { return p.Constant(v); }
};
// A constant divisor other than zero: its quotients skip the test for division by zero.
struct DivisorOperand : ConstOperand {};
struct LocalOperand {
  int32_t slot;
  double Get(Frame& f) const { return f.L[slot].RawReal(); }
  bool Pure() const { return true; }
  bool KeepsArrays(std::vector<ElementNode*>&) const { return true; }
  bool Emit(BlockProgram& p) const { return p.Leaf(BlockProgram::Code::DoubleLocal, slot); }
};
struct LocalIntOperand {
  int32_t slot;
  double Get(Frame& f) const { return static_cast<double>(f.L[slot].RawInt()); }
  bool Pure() const { return true; }
  bool KeepsArrays(std::vector<ElementNode*>&) const { return true; }
  bool Emit(BlockProgram& p) const { return p.Leaf(BlockProgram::Code::LongLocal, slot); }
};
struct RefOperand {
  int32_t ref;
  double Get(Frame& f) const { return *static_cast<double*>(f.R[ref]); }
  bool Pure() const { return true; }
  bool KeepsArrays(std::vector<ElementNode*>&) const { return true; }
  bool Emit(BlockProgram& p) const { return p.Leaf(BlockProgram::Code::DoubleRef, ref); }
};
// An element of a typed Double array variable, located in place; anything unusual goes the
// element's own general way.
struct ElementOperand {
  ExprP e;
  [[gnu::always_inline]] double Get(Frame& f) const {
    auto& el = static_cast<ElementNode&>(*e);
    size_t flat = 0;
    // The element's type is Double, so an array of its shape holds doubles.
    if (ValueArray* a = el.FastLocateDirect(f, flat)) [[likely]]
      return a->Doubles()[flat];
    return el.EvalD(f);
  }
  bool Pure() const { return e->Pure(); }
  bool KeepsArrays(std::vector<ElementNode*>& elements) const { return e->KeepsArrays(elements); }
  bool Emit(BlockProgram& p) const { return e->EmitBlock(p); }
};
struct GlobalOperand {
  int32_t slot;
  // The slot's place in bytes, so that a read needs no multiply by the slot size.
  uint32_t offset = static_cast<uint32_t>(static_cast<size_t>(slot) * sizeof(Value));
  double Get(Frame& f) const {
    return reinterpret_cast<const Value*>(reinterpret_cast<const char*>(f.m->globals.data()) +
                                          offset)
        ->RawReal();
  }
  bool Pure() const { return true; }
  bool KeepsArrays(std::vector<ElementNode*>&) const { return true; }
  bool Emit(BlockProgram& p) const { return p.Leaf(BlockProgram::Code::DoubleGlobal, slot); }
};

// Double arithmetic with Basic's checks, shared by every node and operand that computes it.
template <DOp op>
[[gnu::always_inline]] inline double ApplyDouble(double x, double y) {
  if constexpr (op == DOp::Add) return DoubleBinary<op>::Finite(x + y);
  if constexpr (op == DOp::Sub) return DoubleBinary<op>::Finite(x - y);
  if constexpr (op == DOp::Mul) return DoubleBinary<op>::Finite(x * y);
  if constexpr (op == DOp::Div) return DivideChecked(x, y);
  if constexpr (op == DOp::Pow) return PowerChecked(x, y);
}

// A variable whose kind is known only when the program runs: what an operation on two variables
// keeps of them, so that the operation can become an operand of its parent. (With a constant the
// operation stays a node: the test of the kind costs about what the call saves.)
struct AnyLeaf {
  enum class From : uint8_t { Local, LocalInt, Ref, Global };
  From from = From::Local;
  int32_t index = 0;
  [[gnu::always_inline]] double Get(Frame& f) const {
    switch (from) {
      case From::Local:
        return f.L[index].RawReal();
      case From::LocalInt:
        return static_cast<double>(f.L[index].RawInt());
      case From::Ref:
        return *static_cast<double*>(f.R[index]);
      case From::Global:
        break;
    }
    return f.m->globals[static_cast<size_t>(index)].RawReal();
  }
  bool Emit(BlockProgram& p) const {
    switch (from) {
      case From::Local:
        return p.Leaf(BlockProgram::Code::DoubleLocal, index);
      case From::LocalInt:
        return p.Leaf(BlockProgram::Code::LongLocal, index);
      case From::Ref:
        return p.Leaf(BlockProgram::Code::DoubleRef, index);
      case From::Global:
        break;
    }
    return p.Leaf(BlockProgram::Code::DoubleGlobal, index);
  }
};
inline AnyLeaf LeafOf(const LocalOperand& o) {
  return {AnyLeaf::From::Local, o.slot};
}
inline AnyLeaf LeafOf(const LocalIntOperand& o) {
  return {AnyLeaf::From::LocalInt, o.slot};
}
inline AnyLeaf LeafOf(const RefOperand& o) {
  return {AnyLeaf::From::Ref, o.ref};
}
inline AnyLeaf LeafOf(const GlobalOperand& o) {
  return {AnyLeaf::From::Global, o.slot};
}
template <typename A>
constexpr bool kIsVariableOperand =
    std::is_same_v<A, LocalOperand> || std::is_same_v<A, LocalIntOperand> ||
    std::is_same_v<A, RefOperand> || std::is_same_v<A, GlobalOperand>;

// Every node of a product or quotient of two variables: a parent reads `op`, `first` and
// `second` to take the operation in as an operand of its own.
struct LeafPairNode : Expr {
  static constexpr bool Holds(ExprKind k) { return k == ExprKind::LeafPairDouble; }
  LeafPairNode(DOp o, AnyLeaf x, AnyLeaf y)
      : Expr(ExprKind::LeafPairDouble), op(o), first(x), second(y) {}
  DOp op;
  AnyLeaf first, second;
};

// x * y or x / y of two variables, read in place as an operand: one call less for its parent.
template <DOp op>
struct LeafPairOperand {
  AnyLeaf a, b;
  [[gnu::always_inline]] double Get(Frame& f) const { return ApplyDouble<op>(a.Get(f), b.Get(f)); }
  bool Pure() const { return true; }
  bool KeepsArrays(std::vector<ElementNode*>&) const { return true; }
  bool Emit(BlockProgram& p) const { return a.Emit(p) && b.Emit(p) && p.Operator(op); }
};

// The instances that passes look for: s + expr for a local s (to accumulate in place), the
// parts of the two kernels of dense linear algebra, a(i, j) - f * a(k, j) and s - a(i, j) * x(j),
// and the sum s + x(i).
template <DOp op, typename A, typename B>
constexpr ExprKind FastDoubleKind() {
  constexpr bool node_second = std::is_same_v<B, NodeOperand>;
  constexpr bool element_second = std::is_same_v<B, ElementOperand>;
  constexpr bool local_first = std::is_same_v<A, LocalOperand>;
  constexpr bool element_first = std::is_same_v<A, ElementOperand>;
  if constexpr (op == DOp::Add && local_first && node_second) return ExprKind::LocalPlusNode;
  if constexpr (op == DOp::Sub && local_first && node_second) return ExprKind::LocalMinusNode;
  if constexpr (op == DOp::Sub && element_first && node_second) return ExprKind::ElementMinusNode;
  if constexpr (op == DOp::Mul && local_first && element_second) return ExprKind::LocalTimesElement;
  if constexpr (op == DOp::Add && local_first && element_second) return ExprKind::LocalPlusElement;
  if constexpr (op == DOp::Mul && element_first && element_second)
    return ExprKind::ElementTimesElement;
  return ExprKind::FastDouble;
}

template <DOp op, typename A, typename B>
using FastDoubleBase = std::conditional_t<(op == DOp::Mul || op == DOp::Div) &&
                                              kIsVariableOperand<A> && kIsVariableOperand<B>,
                                          LeafPairNode, ExprOf<FastDoubleKind<op, A, B>()>>;

template <DOp op, typename A, typename B>
struct FastDouble final : FastDoubleBase<op, A, B> {
  A a;
  B b;
  FastDouble(A x, B y) requires(!std::is_same_v<FastDoubleBase<op, A, B>, LeafPairNode>)
      : a(std::move(x)), b(std::move(y)) {
    this->type = VarType{Type::Double};
  }
  FastDouble(A x, B y) requires std::is_same_v<FastDoubleBase<op, A, B>, LeafPairNode>
      : LeafPairNode(op, LeafOf(x), LeafOf(y)), a(std::move(x)), b(std::move(y)) {
    this->type = VarType{Type::Double};
  }
  double EvalD(Frame& f) override {
    double x = a.Get(f), y = b.Get(f);
    if constexpr (std::is_same_v<B, DivisorOperand>) {
      static_assert(op == DOp::Div);
      const double r = x / y;  // as DivideChecked past its test of the divisor
      if (r - r != 0) [[unlikely]]
        FailOverflow();
      return r;
    }
    return ApplyDouble<op>(x, y);
  }
  Value Eval(Frame& f) override { return Value(EvalD(f)); }
  bool Pure() const override { return a.Pure() && b.Pure(); }
  bool KeepsArrays(std::vector<ElementNode*>& elements) override {
    return a.KeepsArrays(elements) && b.KeepsArrays(elements);
  }
  bool EmitBlock(BlockProgram& p) const override {
    return a.Emit(p) && b.Emit(p) && p.Operator(op);
  }
};

using LocalPlusNode = FastDouble<DOp::Add, LocalOperand, NodeOperand>;
using LocalMinusNode = FastDouble<DOp::Sub, LocalOperand, NodeOperand>;
using ElementMinusNode = FastDouble<DOp::Sub, ElementOperand, NodeOperand>;
using LocalTimesElement = FastDouble<DOp::Mul, LocalOperand, ElementOperand>;
using ElementTimesElement = FastDouble<DOp::Mul, ElementOperand, ElementOperand>;
using LocalPlusElement = FastDouble<DOp::Add, LocalOperand, ElementOperand>;

// Negation and one-argument math functions of a variable read in place.
template <typename A>
constexpr ExprKind FastNegateKind() {
  static_assert(std::is_same_v<A, LocalOperand> || std::is_same_v<A, RefOperand> ||
                std::is_same_v<A, GlobalOperand>);
  if constexpr (std::is_same_v<A, LocalOperand>) return ExprKind::NegateLocal;
  if constexpr (std::is_same_v<A, RefOperand>) return ExprKind::NegateRef;
  return ExprKind::NegateGlobal;
}

template <typename A>
struct FastNegate final : ExprOf<FastNegateKind<A>()> {
  A a;
  explicit FastNegate(A x) : a(std::move(x)) { this->type = VarType{Type::Double}; }
  double EvalD(Frame& f) override { return -a.Get(f); }
  Value Eval(Frame& f) override { return Value(EvalD(f)); }
  bool Pure() const override { return true; }
  bool EmitBlock(BlockProgram& p) const override { return a.Emit(p) && p.Negate(); }
};

// -x read in place, as the operand of a math function: Exp(-x).
template <typename A>
struct NegatedOperand {
  A a;
  double Get(Frame& f) const { return -a.Get(f); }
  bool Pure() const { return true; }
  bool KeepsArrays(std::vector<ElementNode*>&) const { return true; }
};

template <typename A>
struct FastMath final : ExprOf<ExprKind::FastMath> {
  A a;
  double (*fn)(double);
  FastMath(A x, double (*g)(double)) : a(std::move(x)), fn(g) { type = VarType{Type::Double}; }
  double EvalD(Frame& f) override { return fn(a.Get(f)); }
  Value Eval(Frame& f) override { return Value(EvalD(f)); }
  bool Pure() const override { return a.Pure(); }
  bool KeepsArrays(std::vector<ElementNode*>& elements) override { return a.KeepsArrays(elements); }
};

// The same with the function known when compiling, so that its checks inline around the call.
template <double (*F)(double)>
struct FastMathOf {
  template <typename A>
  struct Node final : ExprOf<ExprKind::FastMath> {
    A a;
    explicit Node(A x) : a(std::move(x)) { type = VarType{Type::Double}; }
    double EvalD(Frame& f) override { return F(a.Get(f)); }
    Value Eval(Frame& f) override { return Value(EvalD(f)); }
    bool Pure() const override { return a.Pure(); }
    bool KeepsArrays(std::vector<ElementNode*>& elements) override {
      return a.KeepsArrays(elements);
    }
  };
};

// Abs of a Double element: a kind of its own, as a search loop looks for it.
struct AbsOfElement final : ExprOf<ExprKind::AbsOfElement> {
  ElementOperand a;
  explicit AbsOfElement(ElementOperand x) : a(std::move(x)) { type = VarType{Type::Double}; }
  double EvalD(Frame& f) override;
  Value Eval(Frame& f) override { return Value(EvalD(f)); }
  bool Pure() const override { return a.Pure(); }
  bool KeepsArrays(std::vector<ElementNode*>& elements) override { return a.KeepsArrays(elements); }
};

// Exp, Log or Sqr of any other Double expression: the function and its checks inline, with no
// call through a pointer. A kind of its own, as it is still a call where a statement asks.
template <double (*F)(double)>
struct MathOfExpr final : ExprOf<ExprKind::MathOfExpr> {
  ExprP a;
  explicit MathOfExpr(ExprP x) : a(std::move(x)) { type = VarType{Type::Double}; }
  double EvalD(Frame& f) override { return F(a->EvalD(f)); }
  Value Eval(Frame& f) override { return Value(EvalD(f)); }
  bool Pure() const override { return a->Pure(); }
};

// Replaces a DoubleBinary by the variant that reads its leaf operands in place.
ExprP SpecializeDouble(ExprP e);
// The same for a Double negation or math function whose operand is a variable.
ExprP SpecializeUnary(ExprP e);

}  // namespace zuv::basic
