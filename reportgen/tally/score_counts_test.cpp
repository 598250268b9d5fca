#include "reportgen/tally/score_counts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace reportgen {
namespace {

// Bin i holds (i / 15, (i + 1) / 15], the first also 0: scikit-learn's
// edges. A value exactly on an edge goes to the bin below it; the float
// of 0.2 lies above 3 / 15 and goes above it.
TEST(CalibrationBin, UpperEdgesBelongToTheBinBelow) {
  struct Case {
    double value;
    int32_t bin;
  };
  const Case cases[] = {
      {0.0, 0},
      {-0.5, 0},
      {1e-300, 0},
      {1.0 / 15, 0},
      {std::nextafter(1.0 / 15, 1.0), 1},
      {2.0 / 15, 1},
      {3.0 / 15, 2},
      {0.2, 2},  // the double 0.2 is 3 / 15 in double
      {static_cast<double>(0.2f), 3},
      {static_cast<double>(std::nextafter(0.2f, 0.0f)), 2},
      {0.5, 7},
      {14.0 / 15, 13},
      {std::nextafter(14.0 / 15, 1.0), 14},
      {static_cast<double>(std::nextafter(1.0f, 0.0f)), 14},
      {1.0, 14},
      {1.5, 14},
  };
  for (const Case& c : cases) EXPECT_EQ(calibrationBin(c.value), c.bin) << c.value;
  // Every edge i / 15 itself, and the doubles either side of it.
  for (int32_t i = 1; i < kCalibrationBins; ++i) {
    const double edge = calibrationEdge(i);
    EXPECT_EQ(edge, static_cast<double>(i) / 15);
    EXPECT_EQ(calibrationBin(edge), i - 1) << i;
    EXPECT_EQ(calibrationBin(std::nextafter(edge, 0.0)), i - 1) << i;
    EXPECT_EQ(calibrationBin(std::nextafter(edge, 1.0)), i) << i;
  }
}

ResultBlock block(int32_t target, int32_t output, float value, int32_t rank, uint16_t facts,
                  float targetValue = 0.0f, double brier = 0.0) {
  ResultBlock b;
  b.target = target;
  b.output = output;
  b.value = value;
  b.rank = static_cast<uint16_t>(rank);
  b.facts = facts;
  b.targetValue = targetValue;
  b.brier = brier;
  return b;
}

constexpr uint16_t kDistribution = kAllValues | kValuesInUnit | kValuesSumToOne;

TEST(CountScores, TopKNeedsAWinningClassAndARankUpToK) {
  ScoreCounts counts;
  const ResultBlock blocks[] = {
      block(0, 0, 0.9f, 1, 0),   // right: in every top k
      block(0, 1, 0.9f, 2, 0),   // second
      block(0, 1, 0.9f, 3, 0),   // third
      block(0, 1, 0.9f, 5, 0),   // fifth
      block(0, 1, 0.9f, 6, 0),   // in none
      block(0, -1, 0.0f, 1, 0),  // no winner, all values equal: a miss all the same
      block(0, 7, 0.9f, 1, 0),   // a winner beyond the 4 classes: a miss
      block(0, 4, 0.9f, 1, 0),   // the first place beyond them (class 4 of 0 to 3): a miss
  };
  for (const ResultBlock& b : blocks) countScores(counts, b, 4);
  EXPECT_EQ(counts.blocks, 8);
  EXPECT_EQ(counts.topK[0], 2);
  EXPECT_EQ(counts.topK[1], 3);
  EXPECT_EQ(counts.topK[2], 4);
  EXPECT_EQ(counts.winners, 7);  // those beyond the classes have a winner
}

TEST(CountScores, WinnersFillTheBinsAndDistributionsTheTerms) {
  ScoreCounts counts;
  countScores(counts, block(1, 1, 0.95f, 1, kDistribution, 0.95f, 0.005), 2);
  countScores(counts, block(1, 0, 0.95f, 2, kDistribution, 0.05f, 1.805), 2);
  countScores(counts, block(0, 0, 0.5f, 1, kAllValues | kValuesInUnit, 0.5f, 9.0), 2);
  countScores(counts, block(0, -1, 0.0f, 1, kValuesInUnit | kValuesSumToOne), 2);
  countScores(counts, block(0, 0, 1.5f, 1, kAllValues | kValuesSumToOne | kSomeValueNegative, 1.5f),
              2);
  EXPECT_EQ(counts.winners, 4);
  EXPECT_EQ(counts.winnersAboveOne, 1);
  EXPECT_EQ(counts.bins[14].patterns, 3);  // 0.95, 0.95 and 1.5
  EXPECT_EQ(counts.bins[14].correct, 2);
  EXPECT_DOUBLE_EQ(counts.bins[14].valueSum, 2 * double{0.95f} + 1.5);
  EXPECT_EQ(counts.bins[7].patterns, 1);  // 0.5
  EXPECT_EQ(counts.distributions, 2);
  EXPECT_EQ(counts.sumsOffOne, 1);
  EXPECT_EQ(counts.shortLists, 1);
  EXPECT_EQ(counts.valuesOutsideUnit, 1);
  EXPECT_DOUBLE_EQ(counts.brierSum, 1.81);
  EXPECT_DOUBLE_EQ(counts.logLossSum, -std::log(double{0.95f}) - std::log(double{0.05f}));
}

// A target value of 0 costs -ln(1e-15), not infinity.
TEST(CountScores, ATargetValueOfZeroIsTakenAsTheFloor) {
  ScoreCounts counts;
  countScores(counts, block(0, 1, 1.0f, 2, kDistribution, 0.0f, 2.0), 2);
  EXPECT_DOUBLE_EQ(counts.logLossSum, -std::log(1e-15));
  EXPECT_NEAR(counts.logLossSum, 34.538776394910684, 1e-12);
}

TEST(CountScores, AddedCountsAreTheCountsOfBoth) {
  ScoreCounts first, second, both;
  const ResultBlock a = block(0, 0, 0.3f, 1, kDistribution, 0.3f, 0.98);
  const ResultBlock b = block(1, 0, 0.8f, 3, 0, 0.1f);
  countScores(first, a, 6);
  countScores(second, b, 6);
  countScores(both, a, 6);
  countScores(both, b, 6);
  addScoreCounts(first, second);
  EXPECT_EQ(first.blocks, both.blocks);
  EXPECT_EQ(first.topK, both.topK);
  EXPECT_EQ(first.winners, both.winners);
  for (size_t k = 0; k < first.bins.size(); ++k) {
    EXPECT_EQ(first.bins[k].patterns, both.bins[k].patterns);
    EXPECT_EQ(first.bins[k].correct, both.bins[k].correct);
    EXPECT_EQ(first.bins[k].valueSum, both.bins[k].valueSum);
  }
  EXPECT_EQ(first.distributions, both.distributions);
  EXPECT_EQ(first.sumsOffOne, both.sumsOffOne);
  EXPECT_EQ(first.brierSum, both.brierSum);
  EXPECT_EQ(first.logLossSum, both.logLossSum);
}

}  // namespace
}  // namespace reportgen
