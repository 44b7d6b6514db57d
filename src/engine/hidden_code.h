#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zuveza/variant.h"

namespace zuv {

// What code generation needs of one program variable.
struct GeneratedVariable {
  std::string name;
  int32_t type = 0;  // VariableTypes: forinput 0, ForOutput 1, Other 2
};

struct PrototypeRow {
  std::string prototype;
  std::string key;
};

// The three products kept by the engine adapter, all with CR LF line breaks.
struct GeneratedCode {
  std::string visible;
  std::string hidden;
  std::vector<PrototypeRow> prototypes;  // rows 1 to 2n + 3
};

inline constexpr std::string_view kMainBeginMarker =
    "'-------------ADD YOUR CODE BELOW THIS LINE-----------------";
inline constexpr std::string_view kMainEndMarker =
    "'---------------------AND ABOVE THIS LINE-------------------\r\nEnd Sub";
inline constexpr std::string_view kSubsBeginMarker =
    "'-------------ADD YOUR SUBS CODE BELOW THIS LINE-----------------";
inline constexpr std::string_view kSubsEndMarker =
    "'---------------------AND ABOVE THIS SUBS LINE-------------------";

// The four accessor procedures of one variable.
std::string HiddenVariableCode(std::string_view name);

// Wraps the user's `code` (usually an earlier visible code) for `variables` in collection order.
GeneratedCode GenerateCode(std::string_view code, std::span<const GeneratedVariable> variables);

// Why a variable `name` cannot join variables named `others`: a name the generated code gives
// it (the name, "dbl", "Get" and "Let" + name) equals, in any letter case, a generated
// procedure (Main, SetInputs, GetOutputs), the transfer counter or a generated name of another
// variable. "" when it fits.
std::string GeneratedNameClash(std::string_view name, std::span<const std::string> others);

// The prototype rows as a two-dimensional String array (1 to rows, 1 to 2).
Variant PrototypeArray(const std::vector<PrototypeRow>& rows);

}  // namespace zuv
