#pragma once

#include <vector>

#include "compile/expr_nodes.h"

namespace zuv::basic {

// UBound or LBound of an array variable, of its first or a constant dimension: the bound read
// from the variable in place, with the built-in's checks and errors, and no copy of the array
// value (loop limits ask for it on every entry).
struct ArrayBoundNode final : ExprOf<ExprKind::ArrayBoundNode> {
  ExprP array;  // a local, module or ByRef variable
  int64_t dimension;
  bool upper;
  ArrayBoundNode(ExprP a, int64_t d, bool u) : array(std::move(a)), dimension(d), upper(u) {
    type = VarType{Type::Long};
  }
  int64_t EvalI(Frame& f) override {
    const Value& v = *array->Address(f);
    if (v.IsEmpty()) Fail(ErrorNumber::SubscriptOutOfRange);
    if (!v.IsArray()) Fail(ErrorNumber::TypeMismatch);
    const std::vector<ValueArray::Bound>& bounds = v.Array()->Bounds();
    if (dimension < 1 || static_cast<size_t>(dimension) > bounds.size())
      Fail(ErrorNumber::SubscriptOutOfRange);
    const ValueArray::Bound& b = bounds[static_cast<size_t>(dimension - 1)];
    return upper ? b.upper : b.lower;
  }
  Value Eval(Frame& f) override { return Value(static_cast<int32_t>(EvalI(f))); }
  double EvalD(Frame& f) override { return static_cast<double>(EvalI(f)); }
  // The node for these arguments of UBound or LBound, or null when they take another form.
  static ExprP Of(bool upper, std::vector<ExprP>& args) {
    if (args.empty() || args.size() > 2 || !args[0]) return nullptr;
    const Expr* a = args[0].get();
    if (!As<LocalNode>(a) && !As<GlobalNode>(a) && !As<RefValueNode>(a)) return nullptr;
    int64_t dimension = 1;
    if (args.size() == 2) {
      auto* c = As<ConstNode>(args[1].get());
      if (!c || !c->integral || c->i < INT32_MIN || c->i > INT32_MAX) return nullptr;
      dimension = c->i;
    }
    return std::make_unique<ArrayBoundNode>(std::move(args[0]), dimension, upper);
  }
};

}  // namespace zuv::basic
