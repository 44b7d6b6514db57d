#include "runtime/lib/number_text.h"

#include <cmath>

#include "runtime/lib/decimal_digits.h"

namespace zuv::basic::rt {

std::string DoubleToText(double value) {
  return GeneralText(value, 15);
}

std::string SingleToText(float value) {
  return GeneralText(static_cast<double>(value), 7);
}

std::string IntegerToText(int64_t value) {
  return std::to_string(value);
}

std::string CurrencyToText(Currency value) {
  const bool negative = value.scaled < 0;
  // Magnitude as unsigned so the most negative value does not overflow.
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(value.scaled) : static_cast<uint64_t>(value.scaled);
  std::string text = std::to_string(magnitude / kCurrencyScale);
  std::string fraction = std::to_string(magnitude % kCurrencyScale);
  fraction.insert(0, 4 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return negative ? "-" + text : text;
}

std::string StrOfText(std::string_view number_text) {
  std::string text(number_text);
  const bool negative = !text.empty() && text[0] == '-';
  // Str drops the zero before the point: 0.24 is " .24", -0.5 is "-.5".
  const size_t digits = negative ? 1 : 0;
  if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
  if (!negative) text.insert(0, 1, ' ');
  return text;
}

std::string StrOf(double value) {
  return StrOfText(DoubleToText(value));
}

namespace {

std::string Radix(int64_t value, int width_bits, int shift, const char* digits) {
  // A negative value too wide for the asked width shows in the next wider one.
  while (width_bits < 64 && value < -(int64_t{1} << (width_bits - 1))) width_bits *= 2;
  uint64_t bits = static_cast<uint64_t>(value);
  if (value < 0 && width_bits < 64) bits &= (uint64_t{1} << width_bits) - 1;
  const uint64_t mask = (uint64_t{1} << shift) - 1;
  std::string text;
  do {
    text.insert(text.begin(), digits[bits & mask]);
    bits >>= shift;
  } while (bits != 0);
  return text;
}

}  // namespace

std::string HexOf(int64_t value, int width_bits) {
  return Radix(value, width_bits, 4, "0123456789ABCDEF");
}

std::string OctOf(int64_t value, int width_bits) {
  return Radix(value, width_bits, 3, "01234567");
}

}  // namespace zuv::basic::rt
