#include "runtime/lib/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "zuvbasic/diagnostic.h"

namespace zuv::basic::rt {
namespace {

struct DoubleCase {
  double value;
  const char* text;
};

TEST(DoubleToText, FifteenDigitsAndExponentForm) {
  const DoubleCase cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-42, "-42"},
      {0.5, "0.5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {9999999999999999.0, "1E+16"},
      {1E+15, "1E+15"},
      {1E+16, "1E+16"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {-1.5E-10, "-1.5E-10"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {0.00001, "1E-05"},
      {1E-7, "1E-07"},
      {1.7976931348623157E+308, "1.79769313486232E+308"},
      {4.94065645841247E-324, "4.94065645841247E-324"},
      {1E+100, "1E+100"},
      {3.14159265358979, "3.14159265358979"},
      {100.25, "100.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(DoubleToText(c.value), c.text) << c.value;
}

TEST(SingleToText, SevenDigits) {
  EXPECT_EQ(SingleToText(0.1f), "0.1");
  EXPECT_EQ(SingleToText(1.0f / 3), "0.3333333");
  EXPECT_EQ(SingleToText(16777216.0f), "1.677722E+07");
  EXPECT_EQ(SingleToText(1234567.0f), "1234567");
}

TEST(NumberText, IntegersCurrencyAndStr) {
  EXPECT_EQ(IntegerToText(-9223372036854775807 - 1), "-9223372036854775808");
  EXPECT_EQ(CurrencyToText(Currency{15000}), "1.5");
  EXPECT_EQ(CurrencyToText(Currency{-1}), "-0.0001");
  EXPECT_EQ(CurrencyToText(Currency{20000}), "2");
  EXPECT_EQ(CurrencyToText(Currency{-9223372036854775807 - 1}), "-922337203685477.5808");
  EXPECT_EQ(StrOf(5), " 5");
  EXPECT_EQ(StrOf(-5), "-5");
  EXPECT_EQ(StrOf(0), " 0");
  EXPECT_EQ(StrOf(0.5), " .5");
  EXPECT_EQ(StrOf(-0.5), "-.5");
  EXPECT_EQ(StrOf(1E+20), " 1E+20");
}

TEST(HexOct, TwosComplementOfTheWidth) {
  EXPECT_EQ(HexOf(255, 16), "FF");
  EXPECT_EQ(HexOf(0, 16), "0");
  EXPECT_EQ(HexOf(-1, 16), "FFFF");
  EXPECT_EQ(HexOf(-1, 32), "FFFFFFFF");
  EXPECT_EQ(HexOf(-1, 64), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(HexOf(65536, 32), "10000");
  EXPECT_EQ(HexOf(-32768, 16), "8000");
  EXPECT_EQ(HexOf(-40000, 16), "FFFF63C0");
  EXPECT_EQ(OctOf(8, 16), "10");
  EXPECT_EQ(OctOf(-1, 16), "177777");
  EXPECT_EQ(OctOf(-8, 32), "37777777770");
}

struct TextCase {
  const char* text;
  std::optional<double> value;
};

TEST(TextToNumber, ImplicitConversionRules) {
  const TextCase cases[] = {
      {"42", 42},
      {"  -3.5  ", -3.5},
      {"+7", 7},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"1.5E-2", 0.015},
      {"2D2", 200},
      {"1,000", 1000},
      {"1,234,567.25", 1234567.25},
      {"$12.50", 12.5},
      {"(4)", -4},
      {"&H10", 16},
      {"&HFFFF", -1},
      {"&HFFFFFFFF", -1},
      {"&H10000", 65536},
      {"&O17", 15},
      {"\t12\t", 12},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"1 2", std::nullopt},
      {",5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"&H", std::nullopt},
      {"&HG", std::nullopt},
      {"1e", std::nullopt},
      {"1e-400", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextToNumber, OutOfRangeIsOverflow) {
  try {
    (void)TextToNumber("1e400");
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number(), 6);
  }
}

TEST(Val, LongestNumericPrefix) {
  const std::pair<const char*, double> cases[] = {
      {"", 0},           {"abc", 0},         {"  12abc", 12},
      {"1 2 3", 123},    {"\t-4.5e1x", -45}, {"1,000", 1},
      {"2.5.1", 2.5},    {"&HFF", 255},      {"&HFFFF", -1},
      {"&O10", 8},       {"&H", 0},          {"1e", 1},
      {"1e+", 1},        {"-", 0},           {".5", 0.5},
      {"24 and 57", 24}, {"&HFFFF&", 65535}, {"&HFFFFFFFF&", -1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(Val(text), value) << '"' << text << '"';
}

TEST(NumberText, RoundTripsThroughText) {
  for (double v : {0.1, 123.456, -9.87654321e-20, 6.02214076e23, 1234567890.12345})
    EXPECT_EQ(*TextToNumber(DoubleToText(v)), v);
}

}  // namespace
}  // namespace zuv::basic::rt
