/*
 * Pins the exact text of the number formatters. Shares go through percentageOf first, so the
 * rounding to single precision is checked together with the printing; the other forms get their
 * values directly. The expected text is a literal, or what snprintf or std::to_chars gives for the
 * same value.
 */
#include "reportgen/util/number_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace reportgen {
namespace {

// A pair of counts with its text in both forms, which differ once four significant digits are too
// few: 1 of 3 is 33.33 and 33.3333.
struct PercentCase {
  int32_t part;
  int32_t whole;
  const char* shortForm;   // "%.4g"
  const char* streamForm;  // six significant digits
};

TEST(NumberFormat, PercentagesOfCounts) {
  const PercentCase cases[] = {
      {8, 10, "80", "80"},
      {9, 10, "90", "90"},
      {3, 20, "15", "15"},
      {2, 2, "100", "100"},
      {1, 8, "12.5", "12.5"},
      {1, 3, "33.33", "33.3333"},
      {2, 3, "66.67", "66.6667"},
      {5, 6, "83.33", "83.3333"},
      {0, 5, "0", "0"},
      {1, 7, "14.29", "14.2857"},
      {1, 1000000, "0.0001", "0.0001"},
      {1, 10000000, "1e-05", "1e-05"},
      {0, 0, "n/a", "n/a"},
  };
  for (const PercentCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.part) + "/" + std::to_string(c.whole));
    const float value = percentageOf(c.part, c.whole);
    EXPECT_EQ(formatShort(value), c.shortForm);
    EXPECT_EQ(formatStreamDefault(value), c.streamForm);
  }
}

TEST(NumberFormat, LargeCountsDoNotOverflow) {
  // 100000 x 30000 does not fit in 32 bits; the share must still be right.
  EXPECT_EQ(formatShort(percentageOf(30000, 40000)), "75");
  // percentageOf converts to double before it multiplies: 2e14 / 2e12 is exactly 100.
  EXPECT_EQ(formatShort(percentageOf(2000000000, 2000000000)), "100");
}

TEST(NumberFormat, SinglePrecisionDecidesTheDigits) {
  // 1462 / 1491 is 98.0550... in double precision, which "%.4g" rounds
  // down; stored as a float it lies just above the half and rounds up.
  EXPECT_EQ(formatShort(percentageOf(1462, 1491)), "98.06");
  EXPECT_EQ(formatShort(percentageOf(112, 1357)), "8.253");
  EXPECT_EQ(formatStreamDefault(1234567.0f), "1.23457e+06");
  // 12345 is exact in a float and lies halfway between 1.234e+04 and 1.235e+04, so the tie goes to
  // the even digit.
  EXPECT_EQ(formatShort(12345.0f), "1.234e+04");
  EXPECT_EQ(formatShort(0.5f), "0.5");
}

TEST(NumberFormat, MatchesPrintfGeneralForm) {
  // The locale-free form must give printf's bytes for every value a page
  // can show; check a spread of shares against the C library.
  for (int32_t whole : {1, 3, 7, 9, 11, 13, 97, 1000, 4096}) {
    // Wholes above 100 are sampled at every 37th part; for 1000 the last one is 999.
    for (int32_t part = 0; part <= whole; part += (whole > 100 ? 37 : 1)) {
      const float value = percentageOf(part, whole);
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.4g", static_cast<double>(value));
      EXPECT_EQ(formatShort(value), expected) << part << "/" << whole;
      std::snprintf(expected, sizeof expected, "%g", static_cast<double>(value));
      EXPECT_EQ(formatStreamDefault(value), expected) << part << "/" << whole;
    }
  }
}

TEST(NumberFormat, NotANumberAndInfinityAreNotAvailable) {
  EXPECT_EQ(formatShort(std::numeric_limits<float>::quiet_NaN()), "n/a");
  // The formatter tests for a finite value before converting, so the sign of a NaN never reaches
  // the text.
  EXPECT_EQ(formatShort(-std::numeric_limits<float>::quiet_NaN()), "n/a");
  EXPECT_EQ(formatStreamDefault(std::numeric_limits<float>::infinity()), "n/a");
}

TEST(NumberFormat, Integers) {
  EXPECT_EQ(formatInt(0), "0");
  EXPECT_EQ(formatInt(42), "42");
  EXPECT_EQ(formatInt(-7), "-7");
  EXPECT_EQ(formatInt(2147483647), "2147483647");
  EXPECT_EQ(formatInt(-2147483648LL), "-2147483648");
}

TEST(NumberFormat, ShortestFormThatReadsBack) {
  struct Case {
    double value;
    const char* text;
  };
  // 0.1 + 0.2 is not the double nearest 0.3, so it takes 17 digits to read back as itself.
  const Case cases[] = {{0.05, "0.05"},       {1.0, "1"},
                        {0.0, "0"},           {0.1 + 0.2, "0.30000000000000004"},
                        {3.5e-05, "3.5e-05"}, {1e-300, "1e-300"}};
  for (const Case& c : cases) {
    EXPECT_EQ(formatShortest(c.value), c.text);
    EXPECT_EQ(std::strtod(formatShortest(c.value).c_str(), nullptr), c.value);
  }
  EXPECT_EQ(formatShortest(NAN), "");
  EXPECT_EQ(formatShortest(INFINITY), "");
}

TEST(NumberFormat, FixedSignificantAndPValues) {
  EXPECT_EQ(formatFixed(12.5, 2), "12.50");
  EXPECT_EQ(formatFixed(0.9535, 3), "0.954");
  EXPECT_EQ(formatFixed(-0.25, 1), "-0.2");  // ties to even, as printf
  EXPECT_EQ(formatFixed(NAN, 2), "n/a");
  EXPECT_EQ(formatSignificant(0.012345, 3), "0.0123");
  EXPECT_EQ(formatSignificant(20.0, 3), "20");
  EXPECT_EQ(formatPValue(0.04567), "0.046");
  EXPECT_EQ(formatPValue(0.0001), "0.0001");
  // Two significant digits would round this up to 0.0001, the same text as the line above; the
  // strict comparison with the bound keeps them apart.
  EXPECT_EQ(formatPValue(0.0000999), "< 0.0001");
  EXPECT_EQ(formatPValue(0.0), "< 0.0001");
  EXPECT_EQ(formatPValue(NAN), "n/a");
}

// Exactly std::to_chars's shortest text, for every five-decimal value up
// to 12 of either sign (the fast path and around its ends) and for floats
// of every other kind.
TEST(NumberFormat, ShortestFloatIsToCharsText) {
  // A failed ASSERT leaves only this lambda, so the loops below ask HasFatalFailure to stop at the
  // first mismatch.
  const auto expectSame = [](float value) {
    char fast[32], general[32];
    const std::string got(fast, writeShortestFloat(fast, value));
    const std::string want(general, std::to_chars(general, general + sizeof general, value).ptr);
    ASSERT_EQ(got, want) << value;
  };
  // Units 100 to 999999 (0.001 to 9.99999) are in the range of the fast path; those on either side
  // go to std::to_chars. Unit 0 also tries negative zero.
  for (int64_t units = 0; units <= 1200000; ++units) {
    const float value = static_cast<float>(static_cast<double>(units) / 100000.0);
    expectSame(value);
    expectSame(-value);
    if (HasFatalFailure()) return;
  }
  // A fixed seed and unsigned wraparound give the same sequence of bit patterns on each run.
  uint32_t state = 7;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1103515245u + 12345u;
    float value = 0.0f;
    // Clears the sign bit; patterns that make an infinity or a NaN are skipped below.
    const uint32_t bits = state & 0x7FFFFFFFu;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    expectSame(value);
    // The float just above a three-decimal value: 0.5 scales to 50000 units, and so does its
    // neighbour, but the neighbour differs from 0.5 and must fall back to the general conversion.
    expectSame(std::nextafter(static_cast<float>(i % 1000) / 1000.0f, 1.0f));
    if (HasFatalFailure()) return;
  }
  char text[32];
  EXPECT_EQ(std::string(text, writeShortestFloat(text, 0.89133f)), "0.89133");
  // Below 0.001 the exponent form can be the shorter one: five characters against six for 0.0001.
  EXPECT_EQ(std::string(text, writeShortestFloat(text, 0.0001f)), "1e-04");
  EXPECT_EQ(std::string(text, writeShortestFloat(text, -0.5f)), "-0.5");
}

}  // namespace
}  // namespace reportgen
