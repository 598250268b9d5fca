#include "reportgen/figures/score_figures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace reportgen {
namespace {

// Ten winners in two bins, worked out by hand: bin 13 holds four values
// of 0.9 with three right (gap |0.75 - 0.9| = 0.15), bin 8 six of 0.6
// with three right (gap 0.1): ECE = 0.4 x 0.15 + 0.6 x 0.1 = 0.12, MCE
// 0.15.
TEST(ScoreFigures, ExpectedAndMaximumCalibrationErrorOverTheBins) {
  ScoreCounts counts;
  counts.blocks = 12;  // two without a winner play no part
  counts.winners = 10;
  counts.bins[13] = {4, 3, 3.6};
  counts.bins[8] = {6, 3, 3.6};
  const ScoreFigures f = scoreFigures(counts, 3);
  EXPECT_NEAR(f.ece, 0.12, 1e-15);
  EXPECT_NEAR(f.mce, 0.15, 1e-15);
  EXPECT_EQ(f.calibrationNote, "");
}

TEST(ScoreFigures, CalibrationNeedsWinnersWithValuesUpToOne) {
  ScoreCounts counts;
  counts.blocks = 3;
  ScoreFigures f = scoreFigures(counts, 3);
  EXPECT_TRUE(std::isnan(f.ece));
  EXPECT_TRUE(std::isnan(f.mce));
  EXPECT_EQ(f.calibrationNote, "no pattern has a winner");
  counts.winners = 3;
  counts.winnersAboveOne = 1;
  counts.bins[14] = {3, 3, 3.5};
  f = scoreFigures(counts, 3);
  EXPECT_TRUE(std::isnan(f.ece));
  EXPECT_EQ(f.calibrationNote, "1 of 3 winning values lie above 1");
}

TEST(ScoreFigures, TopKOnlyWithMoreThanKClasses) {
  ScoreCounts counts;
  counts.blocks = 8;
  counts.topK = {4, 6, 8};
  struct Case {
    int32_t classes;
    bool top2, top3, top5;
  };
  const Case cases[] = {{2, false, false, false},
                        {3, true, false, false},
                        {5, true, true, false},
                        {6, true, true, true}};
  for (const Case& c : cases) {
    const ScoreFigures f = scoreFigures(counts, c.classes);
    EXPECT_EQ(std::isnan(f.topK[0]), !c.top2) << c.classes;
    EXPECT_EQ(std::isnan(f.topK[1]), !c.top3) << c.classes;
    EXPECT_EQ(std::isnan(f.topK[2]), !c.top5) << c.classes;
  }
  const ScoreFigures f = scoreFigures(counts, 6);
  EXPECT_DOUBLE_EQ(f.topK[0], 0.5);
  EXPECT_DOUBLE_EQ(f.topK[1], 0.75);
  EXPECT_DOUBLE_EQ(f.topK[2], 1.0);
  counts = ScoreCounts();
  EXPECT_TRUE(std::isnan(scoreFigures(counts, 6).topK[0]));
}

TEST(ScoreFigures, BrierAndLogLossOnlyWhenEveryPatternIsADistribution) {
  ScoreCounts counts;
  counts.blocks = 4;
  counts.distributions = 4;
  counts.brierSum = 1.0;
  counts.logLossSum = 2.0;
  ScoreFigures f = scoreFigures(counts, 3);
  EXPECT_DOUBLE_EQ(f.brier, 0.25);
  EXPECT_DOUBLE_EQ(f.logLoss, 0.5);
  EXPECT_EQ(f.distributionNote, "");
  counts.blocks = 7;
  counts.shortLists = 1;
  counts.sumsOffOne = 2;
  f = scoreFigures(counts, 3);
  EXPECT_TRUE(std::isnan(f.brier));
  EXPECT_TRUE(std::isnan(f.logLoss));
  EXPECT_EQ(f.distributionNote,
            "the values of 3 of 7 patterns form no distribution: fewer values than classes: "
            "1, not summing to 1 within 0.001: 2");
  EXPECT_EQ(scoreFigures(ScoreCounts(), 3).distributionNote, "no patterns");
}

RunCounts run(int32_t number, int64_t blocks, int64_t top2, int64_t distributions,
              double brierSum) {
  RunCounts r;
  r.run = number;
  r.blocks = blocks;
  r.scores.blocks = blocks;
  r.scores.topK = {top2, blocks, blocks};
  r.scores.distributions = distributions;
  r.scores.sumsOffOne = blocks - distributions;
  r.scores.brierSum = brierSum;
  return r;
}

// Pooled over the runs, and the spread over the runs where a figure is
// defined: run 2 is no distribution, so its Brier score is left out of the
// spread, and the pooled one is undefined.
TEST(KindScoreFigures, PooledAndPerRunWithTheirSpread) {
  ArchitectureSummary arch;
  arch.categoryPatterns.assign(4, 0);
  arch.kinds.push_back({"test",
                        {run(1, 10, 5, 10, 2.0), run(2, 10, 7, 9, 0.0), run(3, 0, 0, 0, 0.0),
                         run(4, 20, 10, 20, 6.0)}});
  const KindScoreFigures m = kindScoreFigures(arch, 0);
  EXPECT_EQ(m.counts.blocks, 40);
  EXPECT_DOUBLE_EQ(m.pooled.topK[0], 22.0 / 40);
  ASSERT_EQ(m.runs.size(), 3u);  // run 3 has no blocks
  EXPECT_EQ(m.runs[2].run, 4);
  EXPECT_DOUBLE_EQ(m.topK[0].mean, (0.5 + 0.7 + 0.5) / 3);
  EXPECT_EQ(m.topK[0].runs, 3);
  EXPECT_TRUE(std::isnan(m.pooled.brier));
  EXPECT_EQ(m.brier.runs, 2);
  EXPECT_DOUBLE_EQ(m.brier.mean, 0.25);       // 0.2 and 0.3
  EXPECT_DOUBLE_EQ(m.pooled.topK[1], 1.0);    // 4 classes: top-3,
  EXPECT_TRUE(std::isnan(m.pooled.topK[2]));  // but no top-5
  EXPECT_TRUE(std::isnan(kindScoreFigures(arch, 1).pooled.topK[0]));
}

}  // namespace
}  // namespace reportgen
