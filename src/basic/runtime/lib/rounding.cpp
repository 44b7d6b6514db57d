#include "runtime/lib/rounding.h"

#include <cmath>
#include <limits>

#include "runtime/lib/decimal_digits.h"
#include "runtime/lib/errors.h"

namespace zuv::basic::rt {
namespace {

// 2^63 as a Double: the first value outside the 64-bit range.
constexpr double kTwoTo63 = 9223372036854775808.0;

double RoundedInRange(double value, double low, double high) {
  const double r = BankersRound(value);
  if (!(r >= low && r <= high)) Fail(ErrorNumber::Overflow);  // also rejects NaN
  return r;
}

}  // namespace

double BankersRound(double value) {
  if (!std::isfinite(value)) return value;
  const double floor = std::floor(value);
  const double diff = value - floor;  // exact: floor shares the exponent range of value
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

double RoundDigits(double value, int digits) {
  if (digits < 0) Fail(ErrorNumber::InvalidProcedureCall);
  if (digits == 0) return BankersRound(value);
  if (digits > 22 || !std::isfinite(value)) return value;
  // Scaling by a power of ten in Double arithmetic first is what Basic does: it makes
  // 2.675 round to 2.68 and 12.65 to 12.6.
  const double scale = std::pow(10.0, digits);
  const double scaled = value * scale;
  if (std::fabs(scaled) >= 4503599627370496.0) return value;  // 2^52: no fraction left
  return BankersRound(scaled) / scale;
}

int16_t ToInteger(double value) {
  return static_cast<int16_t>(RoundedInRange(value, -32768, 32767));
}

int32_t ToLong(double value) {
  return static_cast<int32_t>(RoundedInRange(value, -2147483648.0, 2147483647.0));
}

uint8_t ToByte(double value) {
  return static_cast<uint8_t>(RoundedInRange(value, 0, 255));
}

int64_t ToLongLong(double value) {
  const double r = BankersRound(value);
  if (!(r >= -kTwoTo63 && r < kTwoTo63)) Fail(ErrorNumber::Overflow);
  return static_cast<int64_t>(r);
}

Currency ToCurrency(double value) {
  // Rounded on the 15-digit decimal the value stands for, so 0.00015 becomes 0.0002 although
  // its binary value times 10000 is just below 1.5.
  if (!(std::fabs(value) < 922337203685477.5)) Fail(ErrorNumber::Overflow);
  const DecimalDigits d = SignificantDigits(value, 15);
  const long whole_digits = static_cast<long>(d.point) + 4;
  int64_t scaled = 0;
  for (long i = 0; i < whole_digits; ++i) {
    const size_t at = static_cast<size_t>(i);
    scaled = scaled * 10 + (at < d.digits.size() ? d.digits[at] - '0' : 0);
  }
  if (whole_digits >= 0 && static_cast<size_t>(whole_digits) < d.digits.size()) {
    const std::string rest = d.digits.substr(static_cast<size_t>(whole_digits));
    const bool above_half = rest[0] > '5' || (rest[0] == '5' && rest.size() > 1);
    const bool half = rest == "5";
    if (above_half || (half && scaled % 2 == 1)) ++scaled;
  } else if (whole_digits < 0) {
    scaled = 0;
  }
  return Currency{value < 0 ? -scaled : scaled};
}

double IntOf(double value) {
  return std::floor(value);
}

double FixOf(double value) {
  return std::trunc(value);
}

int Sgn(double value) {
  return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

int64_t IntDivideOperand(double value) {
  return ToLongLong(value);
}

int64_t IntDivide(int64_t a, int64_t b) {
  if (b == 0) Fail(ErrorNumber::DivisionByZero);
  if (a == std::numeric_limits<int64_t>::min() && b == -1) Fail(ErrorNumber::Overflow);
  return a / b;
}

int64_t ModOf(int64_t a, int64_t b) {
  if (b == 0) Fail(ErrorNumber::DivisionByZero);
  if (b == -1) return 0;
  return a % b;
}

double CheckedDivide(double a, double b) {
  if (b == 0) {
    if (a == 0) Fail(ErrorNumber::Overflow);
    Fail(ErrorNumber::DivisionByZero);
  }
  return CheckedResult(a / b);
}

double CheckedResult(double value) {
  if (!std::isfinite(value)) Fail(ErrorNumber::Overflow);
  return value;
}

double PowerOf(double base, double exponent) {
  if (base == 0 && exponent < 0) Fail(ErrorNumber::InvalidProcedureCall);
  if (base < 0 && exponent != std::trunc(exponent)) Fail(ErrorNumber::InvalidProcedureCall);
  return CheckedResult(std::pow(base, exponent));
}

double CheckedSqr(double value) {
  if (value < 0) Fail(ErrorNumber::InvalidProcedureCall);
  return std::sqrt(value);
}

double CheckedLog(double value) {
  if (!(value > 0)) Fail(ErrorNumber::InvalidProcedureCall);
  return std::log(value);
}

double CheckedExp(double value) {
  return CheckedResult(std::exp(value));
}

}  // namespace zuv::basic::rt
