#include "reportgen/figures/run_tests.h"

#include <gtest/gtest.h>

#include <cmath>

namespace reportgen {
namespace {

// Student's t with 2 degrees of freedom has the distribution function
// 1/2 + t / (2 sqrt(2 + t^2)); with 4, 1/2 + s (1 + c^2 / 2) / 2 with
// s, c the sine and cosine of atan(t / 2).
double lowerTwo(double t) { return 0.5 + t / (2 * std::sqrt(2 + t * t)); }
double lowerFour(double t) {
  const double theta = std::atan(t / 2);
  return 0.5 + std::sin(theta) * (1 + std::cos(theta) * std::cos(theta) / 2) / 2;
}

TEST(CorrectedTest, ASmallTableWorkedByHand) {
  struct Case {
    std::vector<double> differences;
    double ratio;
    double (*lower)(double);  // the t distribution of J - 1 degrees of freedom
  };
  const Case cases[] = {
      // d-bar 0.02, s^2 1e-4, scale sqrt((1/3 + 1/2) 1e-4), t = 2.19089.
      {{0.01, 0.02, 0.03}, 0.5, lowerTwo},
      // Negative differences, four of five folds (n_test / n_train = 1/4).
      {{-0.012, 0.004, -0.03, -0.008, -0.02}, 0.25, lowerFour},
  };
  const double rope = 0.01;
  for (const Case& c : cases) {
    const double j = static_cast<double>(c.differences.size());
    double mean = 0;
    for (double d : c.differences) mean += d / j;
    double squares = 0;
    for (double d : c.differences) squares += (d - mean) * (d - mean);
    const double variance = squares / (j - 1);
    const double scale = std::sqrt((1 / j + c.ratio) * variance);
    const CorrectedTest test = correctedTest(c.differences, c.ratio, rope);
    EXPECT_EQ(test.state, RunTestState::Tested);
    EXPECT_EQ(test.runs, static_cast<int32_t>(c.differences.size()));
    EXPECT_NEAR(test.meanDifference, mean, 1e-15);
    EXPECT_NEAR(test.variance, variance, 1e-15);
    EXPECT_NEAR(test.t, mean / scale, 1e-12);
    EXPECT_NEAR(test.p, 2 * c.lower(-std::fabs(mean / scale)), 1e-12);
    EXPECT_NEAR(test.pWorse, 1 - c.lower((rope - mean) / scale), 1e-12);
    EXPECT_NEAR(test.pBetter, c.lower((-rope - mean) / scale), 1e-12);
    EXPECT_NEAR(test.pRope, c.lower((rope - mean) / scale) - c.lower((-rope - mean) / scale),
                1e-12);
    EXPECT_NEAR(test.pWorse + test.pRope + test.pBetter, 1.0, 1e-15);
  }
  // The first case's numbers, as worked out on paper.
  const CorrectedTest first = correctedTest({0.01, 0.02, 0.03}, 0.5, rope);
  EXPECT_NEAR(first.t, 2.190890, 1e-6);
  EXPECT_NEAR(first.p, 0.159832, 1e-6);
}

TEST(CorrectedTest, TheRatioWidensTheScale) {
  // Without the correction the same differences look surer.
  const std::vector<double> d = {0.01, 0.02, 0.03};
  EXPECT_LT(correctedTest(d, 0.0, 0.01).p, correctedTest(d, 0.5, 0.01).p);
  EXPECT_GT(correctedTest(d, 0.0, 0.01).t, correctedTest(d, 0.5, 0.01).t);
}

TEST(CorrectedTest, EdgesOfTheRuns) {
  struct Case {
    const char* what;
    std::vector<double> differences;
    double ratio;
    RunTestState state;
    double mean, p, worse, rope, better;  // NaN: none
  };
  const double n = NAN;
  const Case cases[] = {
      {"no runs", {}, 0.5, RunTestState::TooFewRuns, n, n, n, n, n},
      {"one run", {0.03}, 0.5, RunTestState::TooFewRuns, 0.03, n, n, n, n},
      {"s^2 = 0, no difference", {0, 0, 0}, 0.5, RunTestState::NoDifference, 0, 1, 0, 1, 0},
      {"s^2 = 0, worse by more than the rope",
       {0.02, 0.02},
       0.5,
       RunTestState::ConstantDifference,
       0.02,
       n,
       1,
       0,
       0},
      {"s^2 = 0, within the rope",
       {0.005, 0.005},
       0.5,
       RunTestState::ConstantDifference,
       0.005,
       n,
       0,
       1,
       0},
      // The rope's ends are inside it.
      {"s^2 = 0, worse by the rope exactly",
       {0.01, 0.01},
       0.5,
       RunTestState::ConstantDifference,
       0.01,
       n,
       0,
       1,
       0},
      {"s^2 = 0, better by the rope exactly",
       {-0.01, -0.01, -0.01},
       0.5,
       RunTestState::ConstantDifference,
       -0.01,
       n,
       0,
       1,
       0},
      {"s^2 = 0, better by more than the rope",
       {-0.25, -0.25, -0.25},
       0.5,
       RunTestState::ConstantDifference,
       -0.25,
       n,
       0,
       0,
       1},
      {"no pattern counts", {0.01, 0.03}, NAN, RunTestState::NoRatio, 0.02, n, n, n, n},
  };
  auto same = [](double got, double want) {
    return std::isnan(want) ? std::isnan(got) : std::fabs(got - want) < 1e-15;
  };
  for (const Case& c : cases) {
    const CorrectedTest test = correctedTest(c.differences, c.ratio, 0.01);
    EXPECT_EQ(test.state, c.state) << c.what;
    EXPECT_TRUE(same(test.meanDifference, c.mean)) << c.what << ": " << test.meanDifference;
    EXPECT_TRUE(same(test.p, c.p)) << c.what << ": " << test.p;
    EXPECT_TRUE(std::isnan(test.t)) << c.what;
    EXPECT_TRUE(same(test.pWorse, c.worse)) << c.what;
    EXPECT_TRUE(same(test.pRope, c.rope)) << c.what;
    EXPECT_TRUE(same(test.pBetter, c.better)) << c.what;
  }
}

TEST(AverageRanks, TiesShareTheMeanOfTheirPlaces) {
  struct Case {
    std::vector<double> values;
    std::vector<double> ranks;
  };
  const Case cases[] = {
      {{}, {}},
      {{0.2}, {1}},
      {{0.3, 0.1, 0.2}, {3, 1, 2}},
      {{0.1, 0.3, 0.1, 0.2}, {1.5, 4, 1.5, 3}},
      {{0.5, 0.5, 0.5}, {2, 2, 2}},
      {{0.4, 0.2, 0.2, 0.4, 0.1}, {4.5, 2.5, 2.5, 4.5, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(averageRanks(c.values), c.ranks);
}

// The error rates of runs that rank four architectures as Demsar's worked
// example does (section 3.2.2): rank sums 44, 28, 40.5 and 27.5 over 14
// runs, mean ranks 3.143, 2.000, 2.893, 1.964; rank r is a rate of r %,
// the tie of the last run 2.5 %.
std::vector<std::vector<double>> demsarRuns() {
  const std::vector<std::vector<double>> ranks = {
      {1, 4, 2, 3}, {1, 4, 3, 2}, {2, 1, 4, 3}, {2, 4, 3, 1},    {3, 1, 4, 2},
      {3, 1, 4, 2}, {4, 1, 2, 3}, {4, 1, 3, 2}, {4, 1, 3, 2},    {4, 1, 3, 2},
      {4, 2, 3, 1}, {4, 3, 2, 1}, {4, 3, 2, 1}, {4, 1, 2.5, 2.5}};
  std::vector<std::vector<double>> rates;
  for (const std::vector<double>& run : ranks) {
    rates.push_back({});
    for (double r : run) rates.back().push_back(r / 100);
  }
  return rates;
}

TEST(FriedmanTest, DemsarsWorkedExample) {
  // From the mean ranks as the paper prints them.
  const double chi = friedmanChiSquare({3.143, 2.000, 2.893, 1.964}, 14);
  EXPECT_NEAR(chi, 9.28, 0.005);
  EXPECT_NEAR(imanDavenportF(chi, 4, 14), 3.69, 0.005);
  EXPECT_NEAR(nemenyiCriticalDifference(4, 14), 1.25, 0.005);
  // From runs that rank so.
  const RankTest test = friedmanTest(demsarRuns());
  ASSERT_TRUE(test.tested);
  EXPECT_EQ(test.runs, 14);
  const std::vector<double> means = {44.0 / 14, 28.0 / 14, 40.5 / 14, 27.5 / 14};
  ASSERT_EQ(test.meanRanks.size(), 4u);
  for (size_t j = 0; j < 4; ++j) EXPECT_NEAR(test.meanRanks[j], means[j], 1e-15);
  EXPECT_NEAR(test.chiSquare, 9.28, 0.005);
  EXPECT_NEAR(test.f, 3.69, 0.005);
  EXPECT_NEAR(test.criticalDifference, 2.569 * std::sqrt(20.0 / 84), 1e-12);
  // F(3, 39) at 0.05 is 2.85 (Demsar): 3.69 lies beyond it, not beyond
  // the 0.01 value, 4.33.
  EXPECT_LT(test.p, 0.05);
  EXPECT_GT(test.p, 0.01);
}

TEST(FriedmanTest, TiesWorkedByHand) {
  // Run 1: 0.1, 0.1, 0.3 ranks 1.5, 1.5, 3; run 2: 0.2, 0.1, 0.3 ranks 2, 1,
  // 3. Mean ranks 1.75, 1.25, 3; chi^2 = 12 * 2 / 12 * (1.75^2 + 1.25^2 + 9
  // - 12) = 3.25; F = 3.25 / (4 - 3.25) = 13/3 on 2 and 2 degrees of
  // freedom, p = 1 / (1 + F) = 0.1875; CD = 2.343 sqrt(12 / 12).
  const RankTest test = friedmanTest({{0.1, 0.1, 0.3}, {0.2, 0.1, 0.3}});
  ASSERT_TRUE(test.tested);
  EXPECT_EQ(test.meanRanks, (std::vector<double>{1.75, 1.25, 3}));
  EXPECT_NEAR(test.chiSquare, 3.25, 1e-14);
  EXPECT_NEAR(test.f, 13.0 / 3, 1e-13);
  EXPECT_NEAR(test.p, 0.1875, 1e-13);
  EXPECT_NEAR(test.criticalDifference, 2.343, 1e-15);
}

TEST(FriedmanTest, EveryRunRankingAlikeHasNoFiniteF) {
  const RankTest test = friedmanTest({{0.1, 0.2, 0.3}, {0.15, 0.25, 0.35}, {0.0, 0.01, 0.5}});
  ASSERT_TRUE(test.tested);
  EXPECT_NEAR(test.chiSquare, 3 * 2, 1e-13);  // N (k - 1), the largest
  EXPECT_TRUE(std::isinf(test.f));
  EXPECT_EQ(test.p, 0.0);
  // With a tie in every run the agreement is not perfect.
  const RankTest tied = friedmanTest({{0.1, 0.1, 0.3}, {0.1, 0.1, 0.3}});
  EXPECT_TRUE(std::isfinite(tied.f));
}

TEST(FriedmanTest, TooFewArchitecturesOrRunsGiveOnlyTheMeanRanks) {
  const RankTest two = friedmanTest({{0.1, 0.2}, {0.3, 0.2}});
  EXPECT_FALSE(two.tested);
  EXPECT_EQ(two.meanRanks, (std::vector<double>{1.5, 1.5}));
  EXPECT_TRUE(std::isnan(two.chiSquare));
  const RankTest oneRun = friedmanTest({{0.3, 0.1, 0.2}});
  EXPECT_FALSE(oneRun.tested);
  EXPECT_EQ(oneRun.meanRanks, (std::vector<double>{3, 1, 2}));
  EXPECT_TRUE(std::isnan(oneRun.criticalDifference));
  EXPECT_FALSE(friedmanTest({}).tested);
}

TEST(RankGroups, StretchesOfRanksLessThanTheCriticalDifferenceApart) {
  struct Case {
    std::vector<double> ranks;
    double cd;
    std::vector<std::pair<size_t, size_t>> groups;
  };
  const Case cases[] = {
      // Demsar's example: even the best and the worst lie less than the CD
      // of 1.25 apart (1.179), so the post-hoc test separates none.
      {{1.964, 2.000, 2.893, 3.143}, 1.25, {{0, 3}}},
      {{1.964, 2.000, 2.893, 3.143}, 1.0, {{0, 2}, {2, 3}}},
      {{1, 2, 3}, 0.5, {}},      // every one apart
      {{1, 2, 3}, 5, {{0, 2}}},  // all in one
      {{1, 1.5, 3, 3.2}, 1, {{0, 1}, {2, 3}}},
      {{1, 2, 3}, 1, {}},  // exactly CD apart is apart
      {{1, 1.9, 2.5, 2.8}, 1, {{0, 1}, {1, 3}}},
      {{}, 1, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<size_t, size_t>> got;
    for (const RankGroup& g : rankGroups(c.ranks, c.cd)) got.emplace_back(g.first, g.last);
    EXPECT_EQ(got, c.groups) << c.ranks.size() << " ranks, CD " << c.cd;
  }
}

}  // namespace
}  // namespace reportgen
