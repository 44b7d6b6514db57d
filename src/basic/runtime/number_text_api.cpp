// The number texts of the runtime, offered to hosts that print and read values as Basic does.
#include "runtime/lib/number_text.h"
#include "zuvbasic/number_text.h"

namespace zuv::basic {

std::string NumberText(double value) {
  return rt::DoubleToText(value);
}

std::optional<double> NumberFromText(std::string_view text) {
  return rt::TextToNumber(text);
}

}  // namespace zuv::basic
