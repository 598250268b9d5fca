#include "reportgen/figures/run_comparison.h"

#include <gtest/gtest.h>

#include <cmath>

namespace reportgen {
namespace {

// Architectures of one kind given by their wrong blocks of 100 in each run
// (-1: no result file of the run), and the runs' pattern counts.
struct Experiment {
  std::vector<std::vector<int64_t>> wrong;  // per architecture, per run from 1
  std::vector<RunPatterns> patterns;
};

ExperimentSummary summaryOf(const Experiment& setup) {
  ExperimentSummary summary;
  for (size_t a = 0; a < setup.wrong.size(); ++a) {
    ArchitectureSummary arch;
    arch.architecture = static_cast<int32_t>(a) + 1;
    KindRuns kind{"test", {}};
    for (size_t r = 0; r < setup.wrong[a].size(); ++r) {
      const int64_t wrong = setup.wrong[a][r];
      kind.runs.push_back(
          {static_cast<int32_t>(r) + 1, wrong < 0 ? 0 : 100, wrong < 0 ? 0 : wrong, 0});
    }
    arch.kinds.push_back(kind);
    summary.architectures.push_back(arch);
  }
  summary.runPatterns = setup.patterns;
  return summary;
}

std::vector<KindComparison> compare(const ExperimentSummary& summary, double rope = 1.0) {
  std::vector<KindComparison> kinds = compareArchitectures(summary, PairedOutcomes());
  compareOverRuns(kinds, summary, rope);
  return kinds;
}

// Test files of 100 patterns, training files of 400: a ratio of 1/4.
std::vector<RunPatterns> fourFolds(size_t runs) {
  std::vector<RunPatterns> patterns;
  for (size_t r = 1; r <= runs; ++r) patterns.push_back({static_cast<int32_t>(r), 400, {100}});
  return patterns;
}

TEST(CompareOverRuns, PairsTheRunsBothHaveAndWeighsThemByThePatternCounts) {
  // Architecture 1 is best (pooled 6 / 300); 2 errs 2, 4 and 9 points
  // more in runs 1, 2 and 4; run 3 has no result file of architecture 2.
  Experiment setup{{{1, 2, 3, 0}, {3, 6, -1, 9}}, fourFolds(4)};
  setup.patterns[1].train = -1;  // run 2: train2.pat without a count
  const ExperimentSummary summary = summaryOf(setup);
  const std::vector<KindComparison> kinds = compare(summary, 2.0);
  ASSERT_EQ(kinds.size(), 1u);
  EXPECT_EQ(kinds[0].best, 0u);
  EXPECT_DOUBLE_EQ(kinds[0].rope, 0.02);
  const RunComparison& c = kinds[0].rates[1].overRuns;
  EXPECT_EQ(c.runs, (std::vector<int32_t>{1, 2, 4}));
  EXPECT_EQ(c.runsWithRatio, 2);  // runs 1 and 4; run 2's difference still counts
  const CorrectedTest want =
      correctedTest({3.0 / 100 - 1.0 / 100, 6.0 / 100 - 2.0 / 100, 9.0 / 100 - 0.0}, 0.25, 0.02);
  EXPECT_EQ(c.test.state, RunTestState::Tested);
  EXPECT_DOUBLE_EQ(c.test.ratio, 0.25);
  EXPECT_DOUBLE_EQ(c.test.meanDifference, want.meanDifference);
  EXPECT_DOUBLE_EQ(c.test.t, want.t);
  EXPECT_DOUBLE_EQ(c.test.p, want.p);
  EXPECT_DOUBLE_EQ(c.test.pWorse, want.pWorse);
  EXPECT_DOUBLE_EQ(c.pHolm, want.p);  // alone in its family
  // The best is compared with nothing.
  EXPECT_EQ(kinds[0].rates[0].overRuns.verdict, Verdict::NoTest);
  EXPECT_TRUE(kinds[0].rates[0].overRuns.runs.empty());
}

TEST(CompareOverRuns, HolmRunsOverTheComparisonsThatHaveAP) {
  // 1 best; 2 steadily 10 points worse but not by the same amount (a tiny
  // p); 3 with one paired run only (no p); 4 equal to the best in every
  // run (s^2 = 0, p = 1).
  Experiment setup{{{5, 6, 5, 6}, {15, 17, 16, 15}, {40, -1, -1, -1}, {5, 6, 5, 6}}, fourFolds(4)};
  const std::vector<KindComparison> kinds = compare(summaryOf(setup));
  const KindComparison& kind = kinds[0];
  ASSERT_EQ(kind.best, 0u);
  const RunComparison& steady = kind.rates[1].overRuns;
  const RunComparison& single = kind.rates[2].overRuns;
  const RunComparison& equal = kind.rates[3].overRuns;
  EXPECT_EQ(single.test.state, RunTestState::TooFewRuns);
  EXPECT_TRUE(std::isnan(single.pHolm));
  EXPECT_EQ(single.verdict, Verdict::NoTest);
  EXPECT_EQ(equal.test.state, RunTestState::NoDifference);
  EXPECT_EQ(equal.test.p, 1.0);
  // A family of two: the smaller p doubled, the larger kept (and at least
  // the first).
  EXPECT_DOUBLE_EQ(steady.pHolm, std::min(1.0, 2 * steady.test.p));
  EXPECT_EQ(equal.pHolm, 1.0);
  EXPECT_LT(steady.pHolm, 0.05);
  EXPECT_EQ(steady.verdict, Verdict::Worse);
  EXPECT_EQ(equal.verdict, Verdict::NotDistinguishable);
}

TEST(CompareOverRuns, TheMeanOverTheRunsCanFavourTheOtherOne) {
  // Runs of unequal sizes: architecture 1 is best pooled, 2 has the lower
  // rate in every run but the first, the large one.
  ExperimentSummary summary;
  for (int32_t a = 1; a <= 2; ++a) {
    ArchitectureSummary arch;
    arch.architecture = a;
    arch.kinds.push_back({"test", {}});
    summary.architectures.push_back(arch);
  }
  summary.architectures[0].kinds[0].runs = {{1, 1000, 100, 0}, {2, 10, 5, 0}, {3, 10, 5, 0}};
  summary.architectures[1].kinds[0].runs = {{1, 1000, 300, 0}, {2, 10, 1, 0}, {3, 10, 2, 0}};
  summary.runPatterns = fourFolds(3);
  const std::vector<KindComparison> kinds = compare(summary);
  ASSERT_EQ(kinds[0].best, 0u);
  const RunComparison& c = kinds[0].rates[1].overRuns;
  EXPECT_LT(c.test.meanDifference, 0);  // (0.2 - 0.4 - 0.3) / 3
  EXPECT_NEAR(c.test.meanDifference, (0.2 - 0.4 - 0.3) / 3, 1e-15);
  EXPECT_EQ(c.verdict, Verdict::NotDistinguishable);  // three runs that disagree
}

TEST(CompareOverRuns, WithoutPatternCountsThereIsNoTest) {
  Experiment setup{{{1, 2, 3}, {3, 6, 9}}, fourFolds(3)};
  for (RunPatterns& p : setup.patterns) p.kinds[0] = -1;
  const std::vector<KindComparison> none = compare(summaryOf(setup));
  EXPECT_EQ(none[0].rates[1].overRuns.test.state, RunTestState::NoRatio);
  EXPECT_EQ(none[0].rates[1].overRuns.verdict, Verdict::NoTest);
  // A training file that counts no pattern gives no ratio either.
  for (RunPatterns& p : setup.patterns) p = {p.run, 0, {100}};
  EXPECT_EQ(compare(summaryOf(setup))[0].rates[1].overRuns.test.state, RunTestState::NoRatio);
  // Nor does a summary without them.
  setup.patterns.clear();
  EXPECT_EQ(compare(summaryOf(setup))[0].rates[1].overRuns.test.state, RunTestState::NoRatio);
}

TEST(CompareOverRuns, RanksTheArchitecturesWithPatternsOverTheRunsAllOfThemHave) {
  // Architecture 4 has no patterns at all and is left out; run 3 lacks
  // architecture 2 and is left out of the ranks.
  Experiment setup{{{1, 2, 3, 4}, {2, 1, -1, 3}, {3, 3, 3, 3}, {-1, -1, -1, -1}}, fourFolds(4)};
  const std::vector<KindComparison> kinds = compare(summaryOf(setup));
  const KindRanks& ranks = kinds[0].ranks;
  EXPECT_EQ(ranks.architectures, (std::vector<size_t>{0, 1, 2}));
  EXPECT_EQ(ranks.runs, (std::vector<int32_t>{1, 2, 4}));
  // Run 1 ranks them 1, 2, 3; run 2 2, 1, 3; run 4 3, 1.5, 1.5.
  const RankTest want = friedmanTest({{0.01, 0.02, 0.03}, {0.02, 0.01, 0.03}, {0.04, 0.03, 0.03}});
  EXPECT_TRUE(ranks.test.tested);
  EXPECT_EQ(ranks.test.meanRanks, want.meanRanks);
  EXPECT_EQ(ranks.test.chiSquare, want.chiSquare);
  EXPECT_EQ(ranks.test.runs, 3);
}

}  // namespace
}  // namespace reportgen
