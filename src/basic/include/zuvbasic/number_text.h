#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zuv::basic {

// A Double as CStr writes it: 15 significant digits, no trailing zeros, "E+nn"/"E-nn" when the
// exponent is below -4 or at least 15; -0 is "0".
std::string NumberText(double value);

// A String read as a number the way an implicit conversion reads it: blanks around, a sign,
// digits with an optional "." and exponent, "," as a thousands separator, &H / &O literals.
// Nothing when the text is no number; RuntimeError 6 when it lies outside a Double.
std::optional<double> NumberFromText(std::string_view text);

}  // namespace zuv::basic
