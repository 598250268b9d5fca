#include "reportgen/figures/comparison.h"

#include <gtest/gtest.h>

#include <cmath>

namespace reportgen {
namespace {

TEST(WilsonInterval, KnownCases) {
  struct Case {
    int64_t wrong, patterns;
    double low, high;  // the formula worked out separately, in Python
  };
  const Case cases[] = {
      {32, 640, 0.0356374492, 0.0697323711},  // 5.00 % (3.56-6.97)
      {0, 10, 0.0, 0.2775327999},
      {10, 10, 0.7224672001, 1.0},
      {0, 1, 0.0, 0.7934506856},
      {1, 2, 0.0945312057, 0.9054687943},
  };
  for (const Case& c : cases) {
    const Interval interval = wilsonInterval(c.wrong, c.patterns);
    EXPECT_NEAR(interval.low, c.low, 1e-9) << c.wrong << "/" << c.patterns;
    EXPECT_NEAR(interval.high, c.high, 1e-9) << c.wrong << "/" << c.patterns;
  }
  // The bounds that must be exact, are.
  EXPECT_EQ(wilsonInterval(0, 640).low, 0.0);
  EXPECT_EQ(wilsonInterval(640, 640).high, 1.0);
  EXPECT_TRUE(std::isnan(wilsonInterval(0, 0).low));
  EXPECT_TRUE(std::isnan(wilsonInterval(0, 0).high));
}

TEST(McNemarExact, AgainstExactFractions) {
  struct Case {
    int64_t b, c;
    double p;  // 2 * sum C(b+c, i) / 2^(b+c) in exact rational arithmetic, rounded once
  };
  const Case cases[] = {
      {0, 0, 1.0},
      {1, 0, 1.0},
      {5, 5, 1.0},
      {10, 0, 0.001953125},  // 2 / 2^10
      {3, 7, 0.34375},       // 2 * (1 + 10 + 45 + 120) / 1024
      {7, 3, 0.34375},
      {19, 2, 0.00022125244140625},
      {17, 14, 0.720100131817162},
      {200, 150, 0.008720036530555949},
      // b + c = 119000: a naive sum or 2^(b+c) over- or underflows.
      {60000, 59000, 0.003779869634776894},
      {60000, 40000, 0.0},  // below the smallest double
  };
  for (const Case& c : cases) {
    const double p = mcNemarExact(c.b, c.c);
    if (c.p == 0.0) {
      EXPECT_EQ(p, 0.0) << c.b << " vs " << c.c;
    } else {
      EXPECT_NEAR(p, c.p, 1e-9 * c.p) << c.b << " vs " << c.c;
    }
  }
}

TEST(McNemarExact, StaysFastAtMillionsOfPairs) {
  // Accuracy against the normal approximation, which is close here: a
  // continuity-corrected z of 1.1 / 0.0 at these sizes.
  const double p = mcNemarExact(1000000, 999000);
  const double z = (1000000.0 - 999000.0 - 1) / std::sqrt(1999000.0);
  EXPECT_NEAR(p, std::erfc(z / std::sqrt(2.0)), 1e-4);
}

TEST(HolmAdjust, TiesCapsAndOrder) {
  EXPECT_TRUE(holmAdjust({}).empty());
  EXPECT_EQ(holmAdjust({0.04}), (std::vector<double>{0.04}));
  // Sorted: 0.01 (x3 = 0.03), 0.02 (x2 = 0.04), 0.03 (x1 = 0.03 -> 0.04).
  EXPECT_EQ(holmAdjust({0.03, 0.01, 0.02}), (std::vector<double>{0.04, 0.03, 0.04}));
  // Ties: both 0.02 get x3 and x2, then the sequence is made non-decreasing.
  const std::vector<double> tied = holmAdjust({0.02, 0.02, 0.5});
  EXPECT_DOUBLE_EQ(tied[0], 0.06);
  EXPECT_DOUBLE_EQ(tied[1], 0.06);
  EXPECT_DOUBLE_EQ(tied[2], 0.5);
  // Capped at 1.
  EXPECT_EQ(holmAdjust({0.6, 0.9, 0.4}), (std::vector<double>{1.0, 1.0, 1.0}));
}

}  // namespace
}  // namespace reportgen
