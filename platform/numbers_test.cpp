#include "numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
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
      {"1", 1},
      {"01", 1},
      {"1x", 1},
      {"  \t1", 1},
      {"0", 0},
      {"2", 2},
      {"word", 0},
      {"", 0},
      {"-4", -4},
      {"+7", 7},
      {" 7", 7},
      {"3x", 3},
      {"- 4", 0},
      {"--4", 0},
      {"12.9", 12},
      {"\n\v\f\r 5", 5},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", INT32_MAX},
      {"-2147483649", INT32_MIN},
      {"99999999999", INT32_MAX},
      {"-99999999999999999999999", INT32_MIN},
      {"00000000000000000000042", 42},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::parseInt(c.text), c.value) << c.text;
}

// The 32-bit bounds: a row below, at and above each, in the spellings a
// command line may carry (sign, leading zeros, blanks, text after them).
TEST(ParseInt, BelowAtAndAboveThe32BitBounds) {
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {
      {"2147483646", 2147483646},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"+2147483646", 2147483646},
      {"+2147483647", 2147483647},
      {"+2147483648", 2147483647},
      {"0002147483647", 2147483647},
      {"0002147483648", 2147483647},
      {" 2147483647x", 2147483647},
      {"2147483648x", 2147483647},
      {"21474836470", 2147483647},
      {"4294967296", 2147483647},  // 2^32: no wrap to 0
      {"4294967297", 2147483647},
      {"-2147483647", -2147483647},
      {"-2147483648", -2147483648LL},
      {"-2147483649", -2147483648LL},
      {"-0002147483648", -2147483648LL},
      {"-4294967296", -2147483648LL},
      {"18446744073709551617", 2147483647},  // 2^64 + 1: no wrap in 64 bits either
      {"-18446744073709551617", -2147483648LL},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::parseInt(c.text), c.value) << c.text;
}

TEST(ParseDouble, ReadsLeadingDecimalNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"0.5", 0.5},         {"  0.25x", 0.25},    {"-1.5", -1.5},    {"+2", 2.0},    {".5", 0.5},
      {"5.", 5.0},          {"1e3", 1000.0},      {"1E-2", 0.01},    {"1e", 1.0},    {"1e+", 1.0},
      {"2.5e2x", 250.0},    {"x", 0.0},           {"", 0.0},         {".", 0.0},     {"-", 0.0},
      {"inf", 0.0},         {"nan", 0.0},         {"infinity", 0.0}, {"0x1p3", 0.0}, {"1x10", 1.0},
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
      {"123456789012345", true},  // 15 digits
      {"1.23456789012345", true},
      {"9007199254740991", true},  // 16 digits, 2^53 - 1
      {"0.9007199254740991", true},
      {"9007199254740992", false},  // 2^53: no longer exact in the loop
      {"9007199254740993", false},
      {"12345678901234567", false},  // 17 digits
      {"0.12345678901234567", false},
      {"0.0000000000000000000001", true},    // 22 decimals
      {"0.00000000000000000000001", false},  // 23 decimals
      {"1.0000000000000000000000", false},   // 22 decimals, 23 digits: mantissa too large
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
      {"0.5 0.3", 3},
      {"1.5e3", 3},
      {"0", 1},
      {"0 ", 1},
      {"1\t2", 1},
      {".5x", 2},
      {"5.x", 2},
      {"0.01355", 7},
      {"-1", 0},
      {"abc", 0},
      {"", 0},
      {".", 0},
      {". 5", 0},
      {"1.2.3", 3},
      {"9007199254740993 1", 0},
      {"0.00000000000000000000001", 0},
      {"0.0000000000000000000001 x", 24},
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

// The first up to 8 bytes of `text` as the word helpers read them, zero
// bytes past its end.
uint64_t wordOf(std::string_view text) {
  char bytes[8] = {};
  std::memcpy(bytes, text.data(), std::min<size_t>(text.size(), 8));
  return platform::littleEndianWord(bytes);
}

TEST(LittleEndianWord, PutsTheFirstByteLowest) {
  EXPECT_EQ(platform::littleEndianWord("01234567"), 0x3736353433323130u);
}

// Where the word path takes a text it must give parsePlainDecimalPrefix's
// length and double; it may decline anything, but not the short forms.
TEST(ParseShortDecimalWord, AgreesWithThePrefixRuleOrDeclines) {
  struct Case {
    std::string text;
    size_t length;  // 0: declined
  } cases[] = {
      {"0", 1},
      {"1", 1},
      {"9 ", 1},
      {"5x", 1},
      {"0.5", 3},
      {"0.12345", 7},
      {"9.99999 ", 7},
      {"0.00009", 7},
      {"0.", 2},
      {"5. ", 2},
      {"5..", 2},
      {"5.5.5", 3},
      {"0.5#", 3},
      {"1.0000", 6},
      {"0.00000", 7},
      {std::string("0.5\0"
                   "9",
                   5),
       3},  // a NUL ends the number like the end
      {"0.123456", 0},
      {"0.1234567", 0},  // six or more decimals
      {"00.5", 0},
      {"10", 0},
      {"55 ", 0},
      {".5", 0},
      {"-0.5", 0},
      {"+1", 0},
      {" 1", 0},
      {"", 0},
      {"#", 0},
      {"x", 0},
      {"\t0.5", 0},
      {":", 0},
      {"/", 0},
      {std::string("\xb0", 1), 0},
  };
  for (const Case& c : cases) {
    double value = -7.0;
    const size_t length = platform::parseShortDecimalWord(wordOf(c.text), value);
    EXPECT_EQ(length, c.length) << c.text;
    double prefixValue = -7.0;
    if (length > 0) {
      EXPECT_EQ(platform::parsePlainDecimalPrefix(c.text, prefixValue), length) << c.text;
      EXPECT_TRUE(sameBits(value, prefixValue)) << c.text;
    } else {
      EXPECT_EQ(value, -7.0) << c.text;
    }
  }
}

TEST(ParseShortDecimalWord, MatchesThePrefixRuleOnGeneratedTexts) {
  // Every byte that matters to the word's digit and point tests, near the
  // ranges' edges too, at every position.
  const char alphabet[] = "0123456789./:# \t-e\x80\xb0\xba";
  std::mt19937 random(31);
  size_t taken = 0;
  for (int i = 0; i < 300000; ++i) {
    std::string text;
    const size_t size = random() % 11;
    for (size_t j = 0; j < size; ++j) {
      // Mostly digits, so that long numbers come up.
      text += random() % 2 ? static_cast<char>('0' + random() % 10)
                           : alphabet[random() % (sizeof alphabet - 1)];
    }
    if (size > 1 && random() % 2) text[1] = '.';
    double value = -7.0;
    const size_t length = platform::parseShortDecimalWord(wordOf(text), value);
    if (length == 0) {
      ASSERT_EQ(value, -7.0) << text;
      continue;
    }
    ++taken;
    double prefixValue = 0.0;
    ASSERT_EQ(platform::parsePlainDecimalPrefix(text, prefixValue), length) << text;
    ASSERT_TRUE(sameBits(value, prefixValue)) << text;
  }
  EXPECT_GT(taken, 10000u);  // the fast path was really exercised
}

TEST(ParseFiveDecimalsWord, TakesExactlyDigitPointFiveDigits) {
  struct Case {
    std::string text;
    bool taken;
  } cases[] = {
      {"0.12345 ", true}, {"9.99999\t", true}, {"0.00000", true},  {"1.000001", true},
      {"0.00009#", true}, {"0.1234 ", false},  {"0.1234", false},  {"10.1234", false},
      {"0,12345", false}, {"-.12345", false},  {"0.1234x", false}, {" 0.12345", false},
      {"0.12:45", false}, {"0.12/45", false},  {"", false},
  };
  for (const Case& c : cases) {
    double value = -7.0;
    const bool taken = platform::parseFiveDecimalsWord(wordOf(c.text), value);
    EXPECT_EQ(taken, c.taken) << c.text;
    if (taken)
      EXPECT_TRUE(sameBits(value, platform::parseDouble(c.text.substr(0, 7)))) << c.text;
    else
      EXPECT_EQ(value, -7.0) << c.text;
  }
  // Every value the simulator writes with five decimals below 10.
  std::mt19937 random(5);
  for (int i = 0; i < 200000; ++i) {
    const unsigned mantissa = i < 100000 ? static_cast<unsigned>(i) * 10 + random() % 10
                                         : static_cast<unsigned>(random() % 1000000);
    char text[9];
    std::snprintf(text, sizeof text, "%u.%05u ", mantissa / 100000, mantissa % 100000);
    double value = 0.0;
    ASSERT_TRUE(platform::parseFiveDecimalsWord(wordOf(text), value)) << text;
    ASSERT_TRUE(sameBits(value, platform::parseDouble(text))) << text;
  }
}

}  // namespace
