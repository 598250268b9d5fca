#include "reportgen/figures/run_tests.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "reportgen/figures/distributions.h"

namespace reportgen {

namespace {

// The posterior of the Bayesian correlated t-test cut at -rope and rope,
// each share from the tails that hold it, so that none is the difference
// of two numbers near 1.
void posteriorShares(CorrectedTest& test, double scale, double rope) {
  const double df = static_cast<double>(test.runs - 1);
  const Tails high = studentTTails((rope - test.meanDifference) / scale, df);
  const Tails low = studentTTails((-rope - test.meanDifference) / scale, df);
  test.pWorse = high.upper;
  test.pBetter = low.lower;
  if (low.lower >= 0.5)  // both cuts above the middle: the upper tails are small
    test.pRope = low.upper - high.upper;
  else if (high.upper >= 0.5)  // both below it: the lower tails are
    test.pRope = high.lower - low.lower;
  else
    test.pRope = 1 - test.pWorse - test.pBetter;
  if (test.pRope < 0) test.pRope = 0;
}

}  // namespace

CorrectedTest correctedTest(const std::vector<double>& differences, double ratio, double rope) {
  CorrectedTest test;
  test.runs = static_cast<int32_t>(differences.size());
  test.ratio = ratio;
  if (differences.empty()) return test;
  double sum = 0;
  for (double d : differences) sum += d;
  test.meanDifference = sum / static_cast<double>(differences.size());
  if (differences.size() < 2) return test;
  double squares = 0;
  for (double d : differences) squares += (d - test.meanDifference) * (d - test.meanDifference);
  test.variance = squares / static_cast<double>(differences.size() - 1);
  if (std::isnan(ratio)) {
    test.state = RunTestState::NoRatio;
    return test;
  }
  if (test.variance == 0) {
    // Every run differs by the same amount: the posterior is all at d-bar.
    const double d = test.meanDifference;
    test.pWorse = d > rope ? 1 : 0;
    test.pBetter = d < -rope ? 1 : 0;
    test.pRope = 1 - test.pWorse - test.pBetter;
    test.state = d == 0 ? RunTestState::NoDifference : RunTestState::ConstantDifference;
    if (d == 0) test.p = 1;
    return test;
  }
  const double scale = std::sqrt((1 / static_cast<double>(test.runs) + ratio) * test.variance);
  test.state = RunTestState::Tested;
  test.t = test.meanDifference / scale;
  test.p = studentTTwoSided(test.t, static_cast<double>(test.runs - 1));
  posteriorShares(test, scale, rope);
  return test;
}

std::vector<double> averageRanks(const std::vector<double>& values) {
  std::vector<size_t> order(values.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&values](size_t a, size_t b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  for (size_t from = 0; from < order.size();) {
    size_t to = from + 1;
    while (to < order.size() && values[order[to]] == values[order[from]]) ++to;
    // Positions from + 1 .. to share their mean.
    const double rank = static_cast<double>(from + 1 + to) / 2;
    for (size_t i = from; i < to; ++i) ranks[order[i]] = rank;
    from = to;
  }
  return ranks;
}

double friedmanChiSquare(const std::vector<double>& meanRanks, int32_t runs) {
  const double k = static_cast<double>(meanRanks.size());
  double squares = 0;
  for (double r : meanRanks) squares += r * r;
  return 12 * static_cast<double>(runs) / (k * (k + 1)) * (squares - k * (k + 1) * (k + 1) / 4);
}

double imanDavenportF(double chiSquare, int32_t architectures, int32_t runs) {
  const double n = static_cast<double>(runs);
  const double rest = n * static_cast<double>(architectures - 1) - chiSquare;
  if (!(rest > 0)) return INFINITY;
  return (n - 1) * chiSquare / rest;
}

double nemenyiCriticalDifference(int32_t architectures, int32_t runs) {
  const double k = static_cast<double>(architectures);
  return nemenyiCriticalValue(architectures) *
         std::sqrt(k * (k + 1) / (6 * static_cast<double>(runs)));
}

std::vector<RankGroup> rankGroups(const std::vector<double>& sortedRanks, double cd) {
  std::vector<RankGroup> groups;
  for (size_t first = 0; first < sortedRanks.size(); ++first) {
    size_t last = first;
    while (last + 1 < sortedRanks.size() && sortedRanks[last + 1] - sortedRanks[first] < cd) ++last;
    // A stretch inside the one before it adds nothing.
    if (last > first && (groups.empty() || last > groups.back().last))
      groups.push_back({first, last});
  }
  return groups;
}

RankTest friedmanTest(const std::vector<std::vector<double>>& rates) {
  RankTest test;
  test.runs = static_cast<int32_t>(rates.size());
  if (rates.empty()) return test;
  const size_t k = rates.front().size();
  std::vector<double> sums(k, 0);
  std::vector<double> first;
  bool alike = true;  // every run ranks the architectures the same, without ties
  for (const std::vector<double>& run : rates) {
    const std::vector<double> ranks = averageRanks(run);
    for (size_t j = 0; j < k; ++j) sums[j] += ranks[j];
    if (first.empty()) {
      first = ranks;
      for (double r : ranks) alike = alike && r == std::floor(r);
    } else {
      alike = alike && ranks == first;
    }
  }
  for (double sum : sums) test.meanRanks.push_back(sum / static_cast<double>(rates.size()));
  if (k < 3 || rates.size() < 2) return test;
  test.tested = true;
  const int32_t architectures = static_cast<int32_t>(k);
  test.chiSquare = friedmanChiSquare(test.meanRanks, test.runs);
  // All alike is the largest chi^2, N (k - 1), where F_F has no finite
  // value; rounding must not make it a large finite one.
  test.f = alike ? INFINITY : imanDavenportF(test.chiSquare, architectures, test.runs);
  test.p = fUpperTail(test.f, static_cast<double>(k - 1),
                      static_cast<double>(k - 1) * static_cast<double>(rates.size() - 1));
  test.criticalDifference = nemenyiCriticalDifference(architectures, test.runs);
  return test;
}

}  // namespace reportgen
