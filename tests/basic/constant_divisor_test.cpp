/*
 * Checks division by a fixed divisor against the language's own 64-bit `/` and `%`. Takes is asked
 * first whether a divisor qualifies; an object built from it then answers Quotient and Remainder
 * for 32-bit dividends. A second test covers the divisors that Takes must refuse.
 */
#include "compile/constant_divisor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace zuv::basic {
namespace {

// The multiply must give the division's own quotient and remainder for every Long dividend:
// the ends of the range, the neighbours of each divisor's multiples, and a spread between.
TEST(ConstantDivisor, MatchesDivisionForEveryKindOfDividend) {
  const int64_t divisors[] = {2,
                              3,
                              7,
                              10,
                              20,
                              641,
                              65535,
                              65536,
                              65537,
                              1000003,
                              INT32_MAX,
                              INT32_MAX - 1,
                              -2,
                              -3,
                              -20,
                              -65536,
                              INT32_MIN + 1,
                              INT32_MIN};
  std::vector<int32_t> dividends = {
      0, 1, -1, 2, -2, INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1};
  // The fixed seed gives the same dividends on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int k = 0; k < 20000; ++k) dividends.push_back(static_cast<int32_t>(random()));
  for (const int64_t d : divisors) {
    ASSERT_TRUE(ConstantDivisor::Takes(d)) << d;
    const ConstantDivisor by(d);
    std::vector<int32_t> cases = dividends;
    // For d = 7 and m = -1 this adds -8, -7 and -6. The product is 64-bit, so 3 * INT32_MAX is
    // dropped by the range test instead of overflowing.
    for (int64_t m = -3; m <= 3; ++m)
      for (int64_t near = -1; near <= 1; ++near)
        if (const int64_t x = m * d + near; x >= INT32_MIN && x <= INT32_MAX)
          cases.push_back(static_cast<int32_t>(x));
    for (const int32_t x : cases) {
      // Division truncates toward zero: -8 by 7 must give quotient -1 and remainder -1.
      ASSERT_EQ(by.Quotient(x), int64_t{x} / d) << x << " \\ " << d;
      ASSERT_EQ(by.Remainder(x), int64_t{x} % d) << x << " Mod " << d;
    }
  }
}

TEST(ConstantDivisor, LeavesZeroOneAndWideDivisorsToDivision) {
  // The last two lie just outside the Long range, whose own ends are accepted above.
  for (const int64_t d :
       {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{INT32_MAX} + 1, int64_t{INT32_MIN} - 1})
    EXPECT_FALSE(ConstantDivisor::Takes(d)) << d;
}

}  // namespace
}  // namespace zuv::basic
