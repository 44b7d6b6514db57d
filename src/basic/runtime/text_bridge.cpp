#include "runtime/text_bridge.h"

#include <cctype>

#include "runtime/lib/datetime.h"
#include "runtime/lib/number_text.h"
#include "runtime/lib/utf8.h"

namespace zuv::basic {

std::string RealToText(double d, bool single) {
  return single ? rt::SingleToText(static_cast<float>(d)) : rt::DoubleToText(d);
}

std::string CurrencyToText(int64_t scaled) {
  return rt::CurrencyToText(rt::Currency{scaled});
}

std::string DateToText(double serial) {
  return rt::DateToText(serial);
}

bool TextToNumber(std::string_view text, double& out) {
  std::optional<double> d = rt::TextToNumber(text);
  if (!d) return false;
  out = *d;
  return true;
}

bool TextToDate(std::string_view text, double& serial) {
  std::optional<double> d = rt::TextToDate(text);
  if (!d) return false;
  serial = *d;
  return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string FoldedText(std::string_view text) {
  return rt::EncodeUtf8(rt::Folded(text));
}

}  // namespace zuv::basic
