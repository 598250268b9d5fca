#include "reportgen/tally/experiment_summary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace reportgen {
namespace {

TEST(SpreadOfFigures, LeavesUndefinedRunsOut) {
  const FigureSpread s = figureSpread({0.5, NAN, 0.7, 0.9});
  EXPECT_EQ(s.runs, 3);
  EXPECT_NEAR(s.mean, 0.7, 1e-15);
  EXPECT_NEAR(s.sd, 0.2, 1e-15);
  const FigureSpread one = figureSpread({NAN, 0.25});
  EXPECT_EQ(one.runs, 1);
  EXPECT_EQ(one.mean, 0.25);
  EXPECT_TRUE(std::isnan(one.sd));
  const FigureSpread none = figureSpread({});
  EXPECT_TRUE(std::isnan(none.mean));
  EXPECT_TRUE(std::isnan(none.sd));
}

TEST(ErrorRateSpread, PooledMeanSampleDeviationBestAndWorst) {
  // Three runs: 10 of 100, 20 of 100, 30 of 200 wrong → rates 10, 20, 15.
  KindRuns k{"test", {{1, 100, 10}, {2, 100, 20}, {3, 200, 30}}};
  ErrorRateSpread s = errorRateSpread(k);
  EXPECT_EQ(s.blocks, 400);
  EXPECT_EQ(s.wrong, 60);
  EXPECT_DOUBLE_EQ(s.pooledRate, 15.0);  // pooled, not the mean of rates
  EXPECT_DOUBLE_EQ(s.overRuns.mean, 15.0);
  EXPECT_DOUBLE_EQ(s.overRuns.sd, 5.0);  // sqrt((25 + 25 + 0) / 2)
  EXPECT_EQ(s.bestRun, 1);
  EXPECT_DOUBLE_EQ(s.bestRate, 10.0);
  EXPECT_EQ(s.worstRun, 2);
  EXPECT_DOUBLE_EQ(s.worstRate, 20.0);
}

TEST(ErrorRateSpread, PooledDiffersFromMeanWhenRunsDifferInSize) {
  KindRuns k{"train", {{1, 10, 5}, {2, 90, 0}}};
  ErrorRateSpread s = errorRateSpread(k);
  EXPECT_DOUBLE_EQ(s.pooledRate, 5.0);
  EXPECT_DOUBLE_EQ(s.overRuns.mean, 25.0);
  EXPECT_EQ(s.bestRun, 2);
  EXPECT_EQ(s.worstRun, 1);
}

// The overview names the best and the worst run: of runs with equal rates,
// the first one.
TEST(ErrorRateSpread, EqualRatesNameTheFirstRun) {
  // Rates 20, 10, 20, 10 and 20 percent.
  const KindRuns k{"test", {{1, 50, 10}, {2, 100, 10}, {3, 100, 20}, {4, 20, 2}, {5, 5, 1}}};
  const ErrorRateSpread s = errorRateSpread(k);
  EXPECT_EQ(s.bestRun, 2);
  EXPECT_DOUBLE_EQ(s.bestRate, 10.0);
  EXPECT_EQ(s.worstRun, 1);
  EXPECT_DOUBLE_EQ(s.worstRate, 20.0);
  // One rate for all: the first run is both.
  const ErrorRateSpread same = errorRateSpread({"test", {{3, 10, 1}, {4, 10, 1}}});
  EXPECT_EQ(same.bestRun, 3);
  EXPECT_EQ(same.worstRun, 3);
}

TEST(ErrorRateSpread, FewRunsAndEmptyFiles) {
  struct Case {
    KindRuns kind;
    bool pooled, mean, sd;
    int32_t runsWithBlocks;
  } cases[] = {
      {{"test", {}}, false, false, false, 0},
      {{"test", {{1, 0, 0}}}, false, false, false, 0},
      {{"test", {{1, 50, 5}}}, true, true, false, 1},
      {{"test", {{1, 0, 0}, {2, 50, 5}}}, true, true, false, 1},  // empty run ignored
      {{"test", {{1, 50, 5}, {2, 50, 5}}}, true, true, true, 2},
  };
  for (const Case& c : cases) {
    ErrorRateSpread s = errorRateSpread(c.kind);
    EXPECT_EQ(std::isfinite(s.pooledRate), c.pooled);
    EXPECT_EQ(std::isfinite(s.overRuns.mean), c.mean);
    EXPECT_EQ(std::isfinite(s.overRuns.sd), c.sd);
    EXPECT_EQ(s.overRuns.runs, c.runsWithBlocks);
  }
  EXPECT_DOUBLE_EQ(errorRateSpread({"t", {{1, 50, 5}, {2, 50, 5}}}).overRuns.sd, 0.0);
}

// A pattern without a winner is a pattern of its class that was not
// classified correctly: 4 of class 0 right, 1 wrong, 2 without a winner
// give 4 of 7.
TEST(CountClasses, CountsEveryBlockOfAClassNoWinnerAsWrong) {
  ArchitectureSummary a;
  a.confusions = {{0, 1, 0, 0, 3}, {0, 1, 0, 1, 1}, {0, 1, 0, -1, 2}, {1, 1, 0, 0, 1},
                  {0, 2, 1, 1, 5}, {0, 2, 1, 7, 1}, {0, 2, 2, -1, 4}};
  countClasses(a, 3);
  EXPECT_EQ(a.categoryPatterns, (std::vector<int64_t>{7, 6, 4}));
  EXPECT_EQ(a.categoryCorrect, (std::vector<int64_t>{4, 5, 0}));
  countClasses(a, 1);  // classes beyond the count are left out
  EXPECT_EQ(a.categoryPatterns, (std::vector<int64_t>{7}));
}

TEST(ConfusionTableOf, OneKindPooledOverItsRuns) {
  ArchitectureSummary arch;
  arch.kinds = {{"train", {}}, {"test", {}}};
  arch.categoryPatterns.assign(2, 0);
  // kind, run, target, output, count: test (1) in two runs, train (0) apart.
  arch.confusions = {{1, 1, 0, 0, 4}, {1, 1, 0, 1, 1}, {1, 2, 0, 0, 2}, {1, 2, 1, -1, 3},
                     {1, 2, 1, 7, 2}, {0, 1, 0, 1, 9}, {1, 1, 5, 0, 1}};
  ClassNames names;
  names.names = {"cat"};
  const ConfusionTable test = confusionTableOf(arch, 1, names);
  EXPECT_EQ(test.labels, (std::vector<std::string>{"0 cat", "class 1"}));
  EXPECT_EQ(test.counts, (std::vector<std::vector<int64_t>>{{6, 1}, {0, 0}}));
  EXPECT_EQ(test.noWinner, (std::vector<int64_t>{0, 3}));
  EXPECT_EQ(test.beyond, (std::vector<int64_t>{0, 2}));  // a target beyond (5) is left out
  const ConfusionTable train = confusionTableOf(arch, 0, names);
  EXPECT_EQ(train.counts, (std::vector<std::vector<int64_t>>{{0, 9}, {0, 0}}));
}

TEST(KindsHeldOutFirst, TestThenValiThenTrain) {
  EXPECT_EQ(kindsHeldOutFirst({"train", "test", "vali"}), (std::vector<size_t>{1, 2, 0}));
  EXPECT_EQ(kindsHeldOutFirst({"train", "vali"}), (std::vector<size_t>{1, 0}));
  EXPECT_EQ(kindsHeldOutFirst({"train"}), (std::vector<size_t>{0}));
  EXPECT_EQ(kindsHeldOutFirst({"test"}), (std::vector<size_t>{0}));
  EXPECT_TRUE(kindsHeldOutFirst({}).empty());
}

TEST(ArchitectureTitle, NumberAndNameOrTheClassicWords) {
  ArchitectureSummary arch;
  arch.architecture = 3;
  EXPECT_EQ(architectureTitle(arch), "Architecture 3");
  EXPECT_EQ(architectureLabel(arch), "3");
  arch.name = "svc";
  EXPECT_EQ(architectureTitle(arch), "3 svc");
  EXPECT_EQ(architectureLabel(arch), "3 svc");
}

}  // namespace
}  // namespace reportgen
