/*
 * Collects the array elements of a Double assignment by asking its expressions, each of which can
 * veto the whole statement.
 */
#include "compile/armed_elements.h"

#include "compile/instrs.h"

namespace zuv::basic {

std::vector<ElementNode*> ArmableElements(Instr& statement) {
  std::vector<ElementNode*> elements;
  bool keeps = false;
  if (auto* a = As<AssignDouble>(&statement))
    keeps = a->value->KeepsArrays(elements) && a->target->KeepsArrays(elements);
  else if (auto* l = As<AssignLocalDouble>(&statement))
    keeps = l->value->KeepsArrays(elements);
  else if (auto* s = As<AccumulateLocalDouble>(&statement))
    keeps = s->value->KeepsArrays(elements);
  else if (auto* g = As<AssignGlobalDouble>(&statement))
    keeps = g->value->KeepsArrays(elements);
  // The target can refuse after the value has already listed its elements, so a partial list must
  // not reach the caller.
  if (!keeps) elements.clear();
  return elements;
}

}  // namespace zuv::basic
