#pragma once

#include <cstdint>
#include <type_traits>

namespace zuv::basic {

// Every node class of the executable form names its kind here, so that compile-time passes
// recognise nodes by a tag instead of by run-time type information. X is a kind of one class;
// S a kind shared by the instances of a template that no pass looks into.
#define ZUV_EXPR_NODES(X, S) \
  X(ConstNode)               \
  X(LocalNode)               \
  X(GlobalNode)              \
  X(RefDoubleNode)           \
  X(RefValueNode)            \
  X(ElementNode)             \
  X(FieldNode)               \
  X(DoubleAdd)               \
  X(DoubleSub)               \
  X(DoubleMul)               \
  X(DoubleDiv)               \
  X(DoublePow)               \
  X(NumericCompare)          \
  X(LongBinary)              \
  X(GenericBinary)           \
  X(BoolBinary)              \
  X(NegateNode)              \
  X(NotNode)                 \
  X(ParenNode)               \
  X(ConvertNode)             \
  X(MathNode)                \
  X(ErrNode)                 \
  X(CallNode)                \
  X(WriteBackCall)           \
  X(BuiltinNode)             \
  X(ArrayBoundNode)          \
  X(MemberNode)              \
  X(NewObjectNode)           \
  X(AutoNewNode)             \
  X(PropertyRef)             \
  X(LocalPlusNode)           \
  X(LocalMinusNode)          \
  X(ElementMinusNode)        \
  X(LocalTimesElement)       \
  X(ElementTimesElement)     \
  X(LocalPlusElement)        \
  S(FastDouble)              \
  X(LeafPairDouble)          \
  X(NegateLocal)             \
  X(NegateRef)               \
  X(NegateGlobal)            \
  S(FastMath)                \
  X(AbsOfElement)            \
  S(MathOfExpr)              \
  X(HostDouble)              \
  X(HostValue)

// J marks the kinds of jumps: instructions with a target that passes renumber.
#define ZUV_INSTR_NODES(X, J) \
  J(Jump)                     \
  J(LoopJump)                 \
  J(JumpIf)                   \
  X(EvalInstr)                \
  X(AssignDouble)             \
  X(AssignLocalDouble)        \
  X(AccumulateLocalDouble)    \
  X(AssignGlobalDouble)       \
  X(AssignLocalLong)          \
  X(AppendString)             \
  X(WithEnter)                \
  X(AssignValue)              \
  X(AssignMember)             \
  X(AssignProperty)           \
  J(ForStart)                 \
  J(ForNext)                  \
  J(ForNextLocalLong)         \
  J(ForEachStart)             \
  J(ForEachNext)              \
  J(CaseJump)                 \
  J(CaseConst)                \
  X(PrintInstr)               \
  J(OnErrorInstr)             \
  J(ResumeInstr)              \
  J(GoSubInstr)               \
  X(OnJumpInstr)              \
  X(ReturnInstr)              \
  X(EndInstr)                 \
  X(ReDimInstr)               \
  X(EraseInstr)               \
  X(ErrRaiseInstr)            \
  X(ErrClearInstr)            \
  X(AssignErr)                \
  X(MidAssignInstr)           \
  X(TransferCopy)             \
  X(ForNextOneStatement)      \
  J(ForNextSwap)              \
  X(ForNextStraight)          \
  X(ForNextSearch)            \
  X(ReadGlobalDouble)         \
  X(StoreGlobalDoubleFromRef) \
  X(IncrementLocalLong)       \
  X(TransferStepFromArray)    \
  X(TransferStepToArray)

#define ZUV_NODE_KIND_NAME(name) name,
enum class ExprKind : uint8_t { ZUV_EXPR_NODES(ZUV_NODE_KIND_NAME, ZUV_NODE_KIND_NAME) };
enum class InstrKind : uint8_t { ZUV_INSTR_NODES(ZUV_NODE_KIND_NAME, ZUV_NODE_KIND_NAME) };
#undef ZUV_NODE_KIND_NAME

#define ZUV_NODE_KIND_NO(name) \
  case Kind::name:             \
    return false;
#define ZUV_NODE_KIND_YES(name) \
  case Kind::name:              \
    return true;

constexpr bool IsSharedKind(ExprKind k) {
  using Kind = ExprKind;
  switch (k) { ZUV_EXPR_NODES(ZUV_NODE_KIND_NO, ZUV_NODE_KIND_YES) }
  return false;
}

constexpr bool IsJumpKind(InstrKind k) {
  using Kind = InstrKind;
  switch (k) { ZUV_INSTR_NODES(ZUV_NODE_KIND_NO, ZUV_NODE_KIND_YES) }
  return false;
}

#undef ZUV_NODE_KIND_NO
#undef ZUV_NODE_KIND_YES

// The node as a T when its kind says it is one, else nullptr (also for a null node).
template <typename T, typename Node>
auto As(Node* n) {
  using Out = std::conditional_t<std::is_const_v<Node>, const T, T>;
  return n && T::Holds(n->Kind()) ? static_cast<Out*>(n) : nullptr;
}

}  // namespace zuv::basic
