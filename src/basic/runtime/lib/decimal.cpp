#include "runtime/lib/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "runtime/lib/decimal_digits.h"
#include "runtime/lib/errors.h"

namespace zuv::basic::rt {
namespace {

// An unsigned integer wide enough for every exact intermediate: a 96-bit magnitude times
// 10^57 while dividing, or two magnitudes aligned to the same scale and added.
struct Wide {
  static constexpr int kLimbs = 10;
  uint32_t d[kLimbs] = {};

  bool IsZero() const {
    return std::all_of(d, d + kLimbs, [](uint32_t x) { return x == 0; });
  }
  bool Fits96() const {
    return std::all_of(d + 3, d + kLimbs, [](uint32_t x) { return x == 0; });
  }
  bool Odd() const { return (d[0] & 1) != 0; }
  void MulSmall(uint32_t m) {
    uint64_t carry = 0;
    for (uint32_t& x : d) {
      const uint64_t t = uint64_t{x} * m + carry;
      x = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) Fail(ErrorNumber::Overflow);  // beyond every intermediate: out of range
  }
  void MulPow10(int n) {
    for (; n >= 9; n -= 9) MulSmall(1000000000);
    for (; n > 0; --n) MulSmall(10);
  }
  void AddSmall(uint32_t a) {
    uint64_t carry = a;
    for (int i = 0; i < kLimbs && carry != 0; ++i) {
      const uint64_t t = uint64_t{d[i]} + carry;
      d[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
  }
  // Divides in place and answers the remainder.
  uint32_t DivSmall(uint32_t m) {
    uint64_t rest = 0;
    for (int i = kLimbs - 1; i >= 0; --i) {
      const uint64_t t = (rest << 32) | d[i];
      d[i] = static_cast<uint32_t>(t / m);
      rest = t % m;
    }
    return static_cast<uint32_t>(rest);
  }
};

int CompareWide(const Wide& a, const Wide& b) {
  for (int i = Wide::kLimbs - 1; i >= 0; --i)
    if (a.d[i] != b.d[i]) return a.d[i] < b.d[i] ? -1 : 1;
  return 0;
}

Wide Sum(const Wide& a, const Wide& b) {
  Wide r;
  uint64_t carry = 0;
  for (int i = 0; i < Wide::kLimbs; ++i) {
    const uint64_t t = uint64_t{a.d[i]} + b.d[i] + carry;
    r.d[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  return r;
}

Wide Difference(const Wide& a, const Wide& b) {  // a >= b
  Wide r;
  int64_t borrow = 0;
  for (int i = 0; i < Wide::kLimbs; ++i) {
    const int64_t t = int64_t{a.d[i]} - b.d[i] - borrow;
    borrow = t < 0 ? 1 : 0;
    r.d[i] = static_cast<uint32_t>(t + (borrow << 32));
  }
  return r;
}

Wide Product(const Wide& a, const Wide& b) {  // both operands of at most 96 bits
  Wide r;
  for (int i = 0; i < 3; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < 3; ++j) {
      const uint64_t t = uint64_t{a.d[i]} * b.d[j] + r.d[i + j] + carry;
      r.d[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    r.d[i + 3] = static_cast<uint32_t>(carry);
  }
  return r;
}

// Long division one bit at a time: decimal division is rare enough not to need more.
Wide Quotient(const Wide& a, const Wide& b, bool& inexact) {
  Wide q, rest;
  for (int bit = Wide::kLimbs * 32 - 1; bit >= 0; --bit) {
    for (int i = Wide::kLimbs - 1; i > 0; --i) rest.d[i] = (rest.d[i] << 1) | (rest.d[i - 1] >> 31);
    rest.d[0] = (rest.d[0] << 1) | ((a.d[bit / 32] >> (bit % 32)) & 1);
    if (CompareWide(rest, b) >= 0) {
      rest = Difference(rest, b);
      q.d[bit / 32] |= uint32_t{1} << (bit % 32);
    }
  }
  inexact = !rest.IsZero();
  return q;
}

Wide Magnitude(const Decimal& x) {
  Wide w;
  std::copy(x.limbs, x.limbs + 3, w.d);
  return w;
}

// Rounds an exact `n` / 10^scale half to even into 96 bits and scale 28 at most; `sticky`
// says that nonzero digits were already cut below `n`.
Decimal Normalize(Wide n, int scale, bool negative, bool sticky = false) {
  uint32_t last = 0;
  while (scale > kDecimalMaxScale || !n.Fits96()) {
    if (scale == 0) Fail(ErrorNumber::Overflow);
    sticky = sticky || last != 0;
    last = n.DivSmall(10);
    --scale;
  }
  if (last > 5 || (last == 5 && (sticky || n.Odd()))) {
    n.AddSmall(1);
    if (!n.Fits96()) return Normalize(n, scale, negative);  // 2^96: one digit fewer
  }
  Decimal r;
  std::copy(n.d, n.d + 3, r.limbs);
  r.scale = static_cast<uint8_t>(scale);
  r.negative = negative && !r.IsZero();
  return r;
}

// Both magnitudes at the larger of the two scales.
int Align(const Decimal& a, const Decimal& b, Wide& x, Wide& y) {
  x = Magnitude(a);
  y = Magnitude(b);
  const int scale = std::max(a.scale, b.scale);
  x.MulPow10(scale - a.scale);
  y.MulPow10(scale - b.scale);
  return scale;
}

// Drops every digit after the point; `up` adds one to the magnitude when any was nonzero.
Decimal Integral(const Decimal& d, bool up) {
  Wide n = Magnitude(d);
  bool cut = false;
  for (int s = d.scale; s > 0; --s) cut = n.DivSmall(10) != 0 || cut;
  if (cut && up) n.AddSmall(1);
  return Normalize(n, 0, d.negative);
}

std::string Digits(Wide n) {
  std::string s;
  do {
    s.push_back(static_cast<char>('0' + n.DivSmall(10)));
  } while (!n.IsZero());
  std::reverse(s.begin(), s.end());
  return s;
}

// Enough digits to decide every rounding: more than a 96-bit magnitude ever holds.
constexpr size_t kKeptDigits = 40;

Decimal FromDigits(std::string_view digits, long exponent, bool negative) {
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return Decimal{};
  digits.remove_prefix(first);
  bool sticky = false;
  if (digits.size() > kKeptDigits) {
    sticky = digits.find_first_not_of('0', kKeptDigits) != std::string_view::npos;
    exponent += static_cast<long>(digits.size() - kKeptDigits);
    digits = digits.substr(0, kKeptDigits);
  }
  if (exponent > 0 && static_cast<long>(digits.size()) + exponent > 29) Fail(ErrorNumber::Overflow);
  Wide n;
  for (char c : digits) {
    n.MulSmall(10);
    n.AddSmall(static_cast<uint32_t>(c - '0'));
  }
  if (exponent >= 0) {
    n.MulPow10(static_cast<int>(exponent));
    return Normalize(n, 0, negative);
  }
  // Far below the smallest step the value rounds to zero; the cap keeps the loop short.
  if (exponent < -(kDecimalMaxScale + static_cast<long>(kKeptDigits) + 2)) return Decimal{};
  return Normalize(n, static_cast<int>(-exponent), negative, sticky);
}

}  // namespace

Decimal DecimalFromInt(int64_t n) {
  return DecimalFromScaled(n, 0);
}

Decimal DecimalFromScaled(int64_t n, int scale) {
  const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  Decimal r;
  r.limbs[0] = static_cast<uint32_t>(magnitude);
  r.limbs[1] = static_cast<uint32_t>(magnitude >> 32);
  r.scale = static_cast<uint8_t>(scale);
  r.negative = n < 0;
  return r;
}

Decimal DecimalFromDouble(double d, int significant) {
  if (!std::isfinite(d)) Fail(ErrorNumber::Overflow);
  if (d == 0) return Decimal{};
  const DecimalDigits digits = SignificantDigits(d, significant);
  return FromDigits(digits.digits, digits.point - static_cast<long>(digits.digits.size()), d < 0);
}

Decimal DecimalFromPlain(std::string_view plain, bool negative) {
  const size_t e = plain.find_first_of("eE");
  long exponent = 0;
  if (e != std::string_view::npos) {
    const std::string tail(plain.substr(e + 1));
    exponent = std::strtol(tail.c_str(), nullptr, 10);
    // An exponent this large overflows whatever the digits; the cap keeps arithmetic small.
    exponent = std::clamp(exponent, -100000L, 100000L);
    plain = plain.substr(0, e);
  }
  std::string digits;
  const size_t point = plain.find('.');
  for (char c : plain)
    if (c != '.') digits.push_back(c);
  if (point != std::string_view::npos) exponent -= static_cast<long>(plain.size() - point - 1);
  return FromDigits(digits, exponent, negative);
}

double DecimalToDouble(const Decimal& d) {
  const std::string text = Digits(Magnitude(d)) + "e-" + std::to_string(d.scale);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return d.negative ? -value : value;
}

int64_t DecimalToScaled(const Decimal& d, int scale) {
  const Decimal rounded = DecimalRound(d, scale);
  Wide n = Magnitude(rounded);
  n.MulPow10(scale - rounded.scale);
  const uint64_t limit = d.negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  if (!std::all_of(n.d + 2, n.d + Wide::kLimbs, [](uint32_t x) { return x == 0; }))
    Fail(ErrorNumber::Overflow);
  const uint64_t magnitude = (uint64_t{n.d[1]} << 32) | n.d[0];
  if (magnitude > limit) Fail(ErrorNumber::Overflow);
  return d.negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

std::string DecimalToText(const Decimal& d) {
  std::string digits = Digits(Magnitude(d));
  size_t scale = d.scale;
  while (scale > 0 && digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    --scale;
  }
  if (digits == "0") scale = 0;
  if (scale > 0) {
    if (digits.size() <= scale) digits.insert(0, scale - digits.size() + 1, '0');
    digits.insert(digits.size() - scale, 1, '.');
  }
  return d.negative ? "-" + digits : digits;
}

Decimal DecimalAdd(const Decimal& a, const Decimal& b) {
  Wide x, y;
  const int scale = Align(a, b, x, y);
  if (a.negative == b.negative) return Normalize(Sum(x, y), scale, a.negative);
  if (CompareWide(x, y) >= 0) return Normalize(Difference(x, y), scale, a.negative);
  return Normalize(Difference(y, x), scale, b.negative);
}

Decimal DecimalSub(const Decimal& a, const Decimal& b) {
  return DecimalAdd(a, DecimalNegate(b));
}

Decimal DecimalMul(const Decimal& a, const Decimal& b) {
  return Normalize(Product(Magnitude(a), Magnitude(b)), a.scale + b.scale,
                   a.negative != b.negative);
}

Decimal DecimalDiv(const Decimal& a, const Decimal& b) {
  if (b.IsZero()) Fail(ErrorNumber::DivisionByZero);
  // One digit past the finest scale, so that rounding sees it and the remainder.
  constexpr int kQuotientScale = kDecimalMaxScale + 1;
  Wide n = Magnitude(a);
  n.MulPow10(kQuotientScale - a.scale + b.scale);
  bool inexact = false;
  const Wide q = Quotient(n, Magnitude(b), inexact);
  Decimal r = Normalize(q, kQuotientScale, a.negative != b.negative, inexact);
  // An exact quotient keeps no trailing zeros: 1 / 4 is 0.25.
  Wide m = Magnitude(r);
  while (r.scale > 0) {
    Wide t = m;
    if (t.DivSmall(10) != 0) break;
    m = t;
    --r.scale;
  }
  std::copy(m.d, m.d + 3, r.limbs);
  return r;
}

Decimal DecimalNegate(const Decimal& a) {
  Decimal r = a;
  r.negative = !a.negative && !a.IsZero();
  return r;
}

int DecimalCompare(const Decimal& a, const Decimal& b) {
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  Wide x, y;
  Align(a, b, x, y);
  const int c = CompareWide(x, y);
  return a.negative ? -c : c;
}

Decimal DecimalRound(const Decimal& d, int decimals) {
  if (decimals >= d.scale) return d;
  Wide n = Magnitude(d);
  bool sticky = false;
  for (int s = d.scale; s > decimals + 1; --s) sticky = n.DivSmall(10) != 0 || sticky;
  const uint32_t last = n.DivSmall(10);
  if (last > 5 || (last == 5 && (sticky || n.Odd()))) n.AddSmall(1);
  return Normalize(n, decimals, d.negative);
}

Decimal DecimalFloor(const Decimal& d) {
  return Integral(d, d.negative);
}

Decimal DecimalTrunc(const Decimal& d) {
  return Integral(d, false);
}

}  // namespace zuv::basic::rt
