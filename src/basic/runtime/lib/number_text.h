#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/lib/currency.h"
#include "runtime/lib/decimal.h"

namespace zuv::basic::rt {

// CStr of a Double: 15 significant digits, no trailing zeros, "E+nn"/"E-nn" when the
// exponent is below -4 or at least 15 (1E-05, 0.0001, 1E+15); -0 is "0".
std::string DoubleToText(double value);
// CStr of a Single: the same rule with 7 significant digits.
std::string SingleToText(float value);
std::string IntegerToText(int64_t value);
// Up to four decimals, no trailing zeros: 1.5 -> "1.5", 2 -> "2".
std::string CurrencyToText(Currency value);
// Str: like CStr but with a leading space for a value that is not negative and no zero
// before the point (" .5", "-.5").
std::string StrOf(double value);
std::string StrOfText(std::string_view number_text);

// Implicit conversion of a String to a number: blanks around, a sign, digits with an optional
// "." and exponent ("E"/"D"), "," as thousands separator between digits, &H / &O literals.
// Returns nothing when the text is no number (the caller raises 13).
std::optional<double> TextToNumber(std::string_view text);
// The same text read exactly, as CDec reads it; 6 when it is beyond Decimal's range.
std::optional<Decimal> TextToDecimal(std::string_view text);
// Val: the longest numeric prefix, blanks/tabs/line feeds skipped everywhere; fails only
// with 6 for a number out of range.
double Val(std::string_view text);

// Hex$ / Oct$: negative values shown in two's complement of `width_bits` (16, 32 or 64).
std::string HexOf(int64_t value, int width_bits);
std::string OctOf(int64_t value, int width_bits);

}  // namespace zuv::basic::rt
