#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zuv::basic::rt {

inline constexpr int kDecimalMaxScale = 28;

// A Decimal: a 96-bit magnitude (three 32-bit limbs, lowest first), a sign and a scale of
// 0..28, worth magnitude / 10^scale. Zero is never negative.
struct Decimal {
  uint32_t limbs[3] = {0, 0, 0};
  uint8_t scale = 0;
  bool negative = false;
  bool IsZero() const { return limbs[0] == 0 && limbs[1] == 0 && limbs[2] == 0; }
};

// Results that need more than 96 bits at scale 0 raise 6; digits beyond what 96 bits and
// scale 28 hold are rounded half to even. Division by zero raises 11.
Decimal DecimalFromInt(int64_t n);
Decimal DecimalFromScaled(int64_t n, int scale);  // n / 10^scale, exact
// A Double keeps 15 significant digits, a Single 7 (`significant`).
Decimal DecimalFromDouble(double d, int significant);
// Text already reduced to digits, an optional "." and fraction and an optional "e±n".
Decimal DecimalFromPlain(std::string_view plain, bool negative);

double DecimalToDouble(const Decimal& d);
// The value times 10^scale rounded half to even into an int64, e.g. 4 for Currency; 6 when
// it does not fit.
int64_t DecimalToScaled(const Decimal& d, int scale);
// The text CStr gives: no exponent, no trailing zeros after the point ("0.5", "-12", "0").
std::string DecimalToText(const Decimal& d);

Decimal DecimalAdd(const Decimal& a, const Decimal& b);
Decimal DecimalSub(const Decimal& a, const Decimal& b);
Decimal DecimalMul(const Decimal& a, const Decimal& b);
Decimal DecimalDiv(const Decimal& a, const Decimal& b);
Decimal DecimalNegate(const Decimal& a);
int DecimalCompare(const Decimal& a, const Decimal& b);  // -1, 0 or 1

// Round half to even to `decimals` digits after the point; Int rounds down, Fix toward zero.
Decimal DecimalRound(const Decimal& d, int decimals);
Decimal DecimalFloor(const Decimal& d);
Decimal DecimalTrunc(const Decimal& d);

}  // namespace zuv::basic::rt
