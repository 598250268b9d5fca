#include "numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

TEST(ParseInt, FollowsAtoiRules) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"1", 1},          {"01", 1},        {"1x", 1},       {"  \t1", 1},
      {"0", 0},          {"2", 2},         {"word", 0},     {"", 0},
      {"-4", -4},        {"+7", 7},        {" 7", 7},       {"3x", 3},
      {"- 4", 0},        {"--4", 0},       {"12.9", 12},    {"\n\v\f\r 5", 5},
      {"2147483647", 2147483647},          {"-2147483648", INT32_MIN},
      {"2147483648", INT32_MAX},           {"-2147483649", INT32_MIN},
      {"99999999999", INT32_MAX},          {"-99999999999999999999999", INT32_MIN},
      {"00000000000000000000042", 42},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::parseInt(c.text), c.value) << c.text;
}

TEST(ParseDouble, ReadsLeadingDecimalNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"0.5", 0.5},      {"  0.25x", 0.25}, {"-1.5", -1.5},   {"+2", 2.0},
      {".5", 0.5},       {"5.", 5.0},       {"1e3", 1000.0},  {"1E-2", 0.01},
      {"1e", 1.0},       {"1e+", 1.0},      {"2.5e2x", 250.0}, {"x", 0.0},
      {"", 0.0},         {".", 0.0},        {"-", 0.0},       {"inf", 0.0},
      {"nan", 0.0},      {"infinity", 0.0}, {"0x1p3", 0.0},   {"1x10", 1.0},
      {"0.01355", 0.01355}, {"0.89133", 0.89133}, {"\t0.9", 0.9},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::parseDouble(c.text), c.value) << c.text;
}

TEST(ParseDouble, OutOfRangeBecomesInfinityOrZero) {
  EXPECT_EQ(platform::parseDouble("1e999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(platform::parseDouble("-1e999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(platform::parseDouble("1e-999"), 0.0);
  EXPECT_EQ(platform::parseDouble("0.000001e-400"), 0.0);
  EXPECT_EQ(platform::parseDouble("123456e-330"), 0.0);
  EXPECT_EQ(platform::parseDouble("0e999"), 0.0);
}

TEST(ParseDouble, RoundsCorrectlyToNearest) {
  // Halfway cases and long mantissas, where a naive digit loop goes wrong.
  EXPECT_EQ(platform::parseDouble("0.1"), 0.1);
  EXPECT_EQ(platform::parseDouble("9007199254740993"), 9007199254740992.0);
  EXPECT_EQ(platform::parseDouble("2.2250738585072011e-308"), 2.2250738585072011e-308);
  EXPECT_EQ(platform::parseDouble("0.30000000000000004441"), 0.30000000000000004);
}

TEST(ParseDouble, IgnoresTheProcessLocale) {
  // A locale with a decimal comma must not change how "0.5" reads.
  const char* set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_EQ(platform::parseDouble("0.5"), 0.5);
  EXPECT_EQ(platform::parseDouble("0,5"), 0.0);
  if (set) std::setlocale(LC_NUMERIC, "C");
}

// Same double, bit for bit (so -0 and +0 differ too).
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ParsePlainDecimal, AgreesWithParseDoubleOrDeclines) {
  struct Case {
    const char* text;
    bool taken;
  } cases[] = {
      {"0", true},
      {"1", true},
      {"0.01355", true},
      {"0.89133", true},
      {"0.1", true},
      {"0.7", true},
      {".5", true},
      {"5.", true},
      {"00000.50000", true},
      {"123456789012345", true},            // 15 digits
      {"1.23456789012345", true},
      {"9007199254740991", true},           // 16 digits, 2^53 - 1
      {"0.9007199254740991", true},
      {"9007199254740992", false},          // 2^53: no longer exact in the loop
      {"9007199254740993", false},
      {"12345678901234567", false},         // 17 digits
      {"0.12345678901234567", false},
      {"0.0000000000000000000001", true},   // 22 decimals
      {"0.00000000000000000000001", false}, // 23 decimals
      {"1.0000000000000000000000", false},  // 22 decimals, 23 digits: mantissa too large
      // 2^64 and 2 x 2^64 wrap a 64-bit mantissa to exactly 0 (found by fuzzing).
      {"18446744073709551616", false},
      {"000018446744073709551616", false},
      {"36893488147419103232", false},
      {"0.18446744073709551616", false},
      {"-0.5", false},
      {"+0.5", false},
      {"1e-3", false},
      {"1E3", false},
      {".", false},
      {"", false},
      {"1.2.3", false},
      {" 1", false},
      {"1 ", false},
      {"0x10", false},
      {"inf", false},
      {"1#", false},
  };
  for (const Case& c : cases) {
    double value = -7.0;
    const bool taken = platform::parsePlainDecimal(c.text, value);
    EXPECT_EQ(taken, c.taken) << c.text;
    if (taken)
      EXPECT_TRUE(sameBits(value, platform::parseDouble(c.text))) << c.text;
    else
      EXPECT_EQ(value, -7.0) << c.text;  // left alone
  }
}

TEST(ParsePlainDecimal, MatchesParseDoubleOnGeneratedDecimals) {
  // Simulator-style values (up to five decimals) and long mantissas with
  // up to 22 decimals, where a wrong power or rounding step would show.
  std::mt19937_64 random(20240607);
  const uint64_t limit = uint64_t{1} << 53;
  for (int i = 0; i < 200000; ++i) {
    const uint64_t mantissa = i % 2 ? random() % 100001 : random() % limit;
    const size_t decimals = i % 2 ? random() % 6 : random() % 23;
    std::string text = std::to_string(mantissa);
    if (text.size() <= decimals) text.insert(0, decimals - text.size() + 1, '0');
    if (decimals > 0) text.insert(text.size() - decimals, ".");
    double value = 0.0;
    ASSERT_TRUE(platform::parsePlainDecimal(text, value)) << text;
    ASSERT_TRUE(sameBits(value, platform::parseDouble(text))) << text;
  }
}

TEST(ParsePlainDecimalPrefix, TakesTheLongestPlainBeginningOrNothing) {
  struct Case {
    const char* text;
    size_t length;
  } cases[] = {
      {"0.5 0.3", 3},   {"1.5e3", 3},    {"0", 1},       {"0 ", 1},
      {"1\t2", 1},      {".5x", 2},      {"5.x", 2},     {"0.01355", 7},
      {"-1", 0},        {"abc", 0},      {"", 0},        {".", 0},
      {". 5", 0},       {"1.2.3", 3},    {"9007199254740993 1", 0},
      {"0.00000000000000000000001", 0},  {"0.0000000000000000000001 x", 24},
  };
  for (const Case& c : cases) {
    double value = -7.0;
    const size_t length = platform::parsePlainDecimalPrefix(c.text, value);
    EXPECT_EQ(length, c.length) << c.text;
    if (length > 0)
      EXPECT_TRUE(sameBits(value, platform::parseDouble(std::string(c.text, length)))) << c.text;
    else
      EXPECT_EQ(value, -7.0) << c.text;
  }
}

}  // namespace
