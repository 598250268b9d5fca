// How sure the report can be over the runs, not only over the patterns:
// each run trains on other data, so two architectures can swap places from
// one run to the next. The corrected resampled t-test (Nadeau and Bengio,
// Machine Learning 52, 2003) and the Bayesian correlated t-test (Corani
// and Benavoli, Machine Learning 100, 2015) compare two architectures by
// the differences of their error rates run by run; Friedman's test with
// Iman and Davenport's F and Nemenyi's critical difference (Demsar, JMLR 7,
// 2006) ranks all architectures of a kind within each run.
#ifndef REPORTGEN_RUN_TESTS_H
#define REPORTGEN_RUN_TESTS_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace reportgen {

// Why a comparison over the runs has or lacks a t-test.
enum class RunTestState {
  Tested,              // t and p computed
  NoDifference,        // s^2 = 0 and mean 0: p = 1, t undefined
  ConstantDifference,  // s^2 = 0 and mean not 0: no p, t unbounded
  TooFewRuns,          // fewer than two paired runs
  NoRatio,             // no paired run with both pattern counts known
};

// One architecture against another over J paired runs: d_r = its error
// rate minus the other's in run r, as fractions.
struct CorrectedTest {
  RunTestState state = RunTestState::TooFewRuns;
  int32_t runs = 0;             // J
  double meanDifference = NAN;  // d-bar; NaN without runs
  double variance = NAN;        // s^2, ddof 1; NaN with fewer than two runs
  double ratio = NAN;           // n_test / n_train as given
  double t = NAN;               // d-bar / sqrt((1/J + ratio) s^2)
  double p = NAN;               // two-sided, J - 1 degrees of freedom
  // The Bayesian correlated t-test: the posterior of the mean difference is
  // Student's t with J - 1 degrees of freedom, location d-bar and scale
  // sqrt((1/J + ratio) s^2); with s^2 = 0 all of it lies at d-bar.
  double pWorse = NAN;   // P(difference > rope)
  double pRope = NAN;    // P(-rope <= difference <= rope)
  double pBetter = NAN;  // P(difference < -rope)
};

// The corrected resampled t-test and the Bayesian correlated t-test of the
// differences, with `ratio` (n_test / n_train; NaN when unknown) and
// `rope` (a fraction of error rate, >= 0).
CorrectedTest correctedTest(const std::vector<double>& differences, double ratio, double rope);

// The ranks of the values, 1 for the lowest, equal values sharing the mean
// of the ranks they take.
std::vector<double> averageRanks(const std::vector<double>& values);

// Friedman's test over N runs (rows) of k architectures (columns), each run
// ranked on its own (1 = lowest error rate, ties averaged):
// chi^2_F = 12 N / (k (k + 1)) (sum_j R_j^2 - k (k + 1)^2 / 4) with R_j the
// mean ranks (no correction for ties), Iman and Davenport's
// F_F = (N - 1) chi^2_F / (N (k - 1) - chi^2_F) on k - 1 and (k - 1)(N - 1)
// degrees of freedom with its p-value (F_F infinite and p 0 when every run
// ranks alike), and Nemenyi's critical difference at 0.05,
// CD = q_0.05 sqrt(k (k + 1) / (6 N)).
struct RankTest {
  int32_t runs = 0;  // N
  std::vector<double> meanRanks;
  bool tested = false;  // k >= 3 and N >= 2; else only the mean ranks
  double chiSquare = NAN;
  double f = NAN;
  double p = NAN;
  double criticalDifference = NAN;
};
RankTest friedmanTest(const std::vector<std::vector<double>>& rates);

// The bars of a critical-difference diagram: with the mean ranks in
// ascending order, each maximal stretch of them, first to last, whose ends
// lie less than `cd` apart (Nemenyi's test does not separate them), as the
// positions of its first and last rank; stretches of one rank are left out.
struct RankGroup {
  size_t first = 0;
  size_t last = 0;
};
std::vector<RankGroup> rankGroups(const std::vector<double>& sortedRanks, double cd);

// Chi^2_F and F_F from the mean ranks alone (Demsar's worked examples give
// only those).
double friedmanChiSquare(const std::vector<double>& meanRanks, int32_t runs);
double imanDavenportF(double chiSquare, int32_t architectures, int32_t runs);
double nemenyiCriticalDifference(int32_t architectures, int32_t runs);

}  // namespace reportgen

#endif
