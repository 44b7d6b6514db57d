/*
 * Matches the body of a one-statement loop against the shapes that the kernels of the header can
 * run. Each matcher casts the statement to one instruction class, then walks its expression tree,
 * and the first mismatch gives an empty result. A match holds raw pointers to nodes the body owns,
 * so it must not outlive the body.
 */
#include "compile/loop_kernels.h"

#include "compile/fast_double.h"
#include "compile/instrs.h"

namespace zuv::basic {
namespace {

// The type must be exactly a Double, since the kernels read and write the storage as raw doubles.
ElementNode* DoubleElement(Expr* e) {
  auto* el = As<ElementNode>(e);
  return el && el->Fast() && el->type == VarType{Type::Double} ? el : nullptr;
}

ElementNode* ElementOf(const ElementOperand& o) {
  return DoubleElement(o.e.get());
}

}  // namespace

ElementCopy ElementCopyOf(Instr& body, int32_t loop_slot) {
  auto* copy = As<AssignDouble>(&body);
  if (!copy) return {};
  auto* to = As<ElementNode>(copy->target.get());
  // Both subscripts must follow the loop variable itself, because the kernel finds both elements
  // from the loop value alone.
  if (!to || !copy->value_element || to->ArmableByLocal() != loop_slot ||
      copy->value_element->ArmableByLocal() != loop_slot)
    return {};
  return {to, copy->value_element};
}

RowUpdate RowUpdateOf(Instr& body) {
  auto* assign = As<AssignDouble>(&body);
  if (!assign || !assign->element) return {};
  auto* difference = As<ElementMinusNode>(assign->value.get());
  if (!difference) return {};
  auto* product = As<LocalTimesElement>(difference->b.e.get());
  ElementNode* target = DoubleElement(assign->target.get());
  ElementNode* minuend = ElementOf(difference->a);
  ElementNode* by = product ? ElementOf(product->b) : nullptr;
  if (!target || !minuend || !by) return {};
  return {target, minuend, product->a.slot, by};
}

DotStep DotStepOf(Instr& body) {
  auto* assign = As<AssignLocalDouble>(&body);
  // A statement that also jumps is refused, as the kernel does only the assignment.
  if (!assign || assign->then_jump >= 0) return {};
  auto* difference = As<LocalMinusNode>(assign->value.get());
  // The local read must be the one written: s = s - u * v carries a sum, t = s - u * v does not.
  if (!difference || difference->a.slot != assign->slot) return {};
  auto* product = As<ElementTimesElement>(difference->b.e.get());
  ElementNode* u = product ? ElementOf(product->a) : nullptr;
  ElementNode* v = product ? ElementOf(product->b) : nullptr;
  if (!u || !v) return {};
  return {assign->slot, u, v};
}

SumStep SumStepOf(Instr& body) {
  auto* assign = As<AssignLocalDouble>(&body);
  if (!assign || assign->then_jump >= 0) return {};
  auto* sum = As<LocalPlusElement>(assign->value.get());
  if (!sum || sum->a.slot != assign->slot) return {};
  ElementNode* x = ElementOf(sum->b);
  return x ? SumStep{assign->slot, x} : SumStep{};
}

AssignValue* LongStoreOf(Instr& body) {
  auto* store = As<AssignValue>(&body);
  if (!store || !store->long_element) return nullptr;
  std::vector<ElementNode*> elements;
  // Both sides must keep their arrays, because LongLineStore holds a pointer into the target's
  // data while it evaluates the value turn after turn.
  return store->value->KeepsArrays(elements) && store->target->KeepsArrays(elements) ? store
                                                                                     : nullptr;
}

}  // namespace zuv::basic
