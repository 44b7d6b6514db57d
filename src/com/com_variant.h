#pragma once

#include <windows.h>

#include "zuveza/variant.h"

namespace zuv::com {

// VARIANT to the object model's Variant, following references. Objects other than our own and
// kinds the object model has no form for raise runtime error 13 (type mismatch).
Variant FromVariant(const VARIANT& value);

// The object model's Variant as a new VARIANT (the caller owns and clears it).
void ToVariant(const Variant& value, VARIANT* out);

// Replaces *slot with `after` when the callee changed the Variant it received.
void WriteBackVariant(VARIANT* slot, const Variant& before, const Variant& after);

}  // namespace zuv::com
