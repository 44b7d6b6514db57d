#pragma once

#include <cstdint>

#include "zuveza/engine_modes.h"

namespace zuv {

// Direction of a program variable. Any 32-bit value is stored as given; only forinput and
// ForOutput are counted as inputs and outputs.
enum class VariableTypes : int32_t { forinput = 0, ForOutput = 1, Other = 2 };

}  // namespace zuv
