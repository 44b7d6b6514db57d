#pragma once

#include <cstdint>

namespace zuv::basic {

// \ and Mod of a Long by a constant whose magnitude is 2 or more, by a multiply in place of a
// division, which costs many times more. The quotient of the magnitudes is the high half of
// ceil(2^64 / |d|) * |x|, exact for every 32-bit |x| and |d| (a 64-bit fraction is enough for
// 32-bit operands); the signs are put back as division truncates toward zero. Builds without
// 128-bit products divide.
class ConstantDivisor {
 public:
  // Whether `d` can be taken: in the Long range, and not 0, 1 or -1.
  static bool Takes(int64_t d) { return d >= INT32_MIN && d <= INT32_MAX && (d > 1 || d < -1); }
  explicit ConstantDivisor(int64_t d)
      : d_(static_cast<int32_t>(d)),
        magnitude_(d < 0 ? static_cast<uint32_t>(-d) : static_cast<uint32_t>(d)),
        magic_(UINT64_MAX / magnitude_ + 1) {}

  int32_t Divisor() const { return d_; }
  int64_t Quotient(int32_t x) const {
#if defined(__SIZEOF_INT128__)
    const uint32_t n = x < 0 ? 0u - static_cast<uint32_t>(x) : static_cast<uint32_t>(x);
    __extension__ using Wide = unsigned __int128;
    const auto q = static_cast<int64_t>((static_cast<Wide>(magic_) * n) >> 64);
    return (x < 0) != (d_ < 0) ? -q : q;
#else
    return static_cast<int64_t>(x) / d_;
#endif
  }
  // With the dividend's sign, as Mod has it.
  int64_t Remainder(int32_t x) const {
    return x - Quotient(x) * d_;
  }

 private:
  int32_t d_;
  uint32_t magnitude_;
  uint64_t magic_;
};

}  // namespace zuv::basic
