/*
 * Pairs architectures run by run and tests their error rates, filling in the results that the
 * caller's kinds still lack. For each kind, the result files become one rate vector per
 * architecture, indexed by run number, with NaN marking a run that has no usable rate. Those
 * vectors feed two separate paths: the ranking of all architectures, and the paired test of each
 * one against the kind's best. Holm's adjustment and the verdicts come last, since they need the
 * p-values of the whole kind together.
 */
#include "reportgen/figures/run_comparison.h"

#include <cmath>
#include <cstddef>

#include "reportgen/figures/comparison.h"

namespace reportgen {

namespace {

// The error rate of every run (from 1) of one kind's result files, NaN for
// a run without blocks.
std::vector<double> runRates(const KindRuns& kind, size_t runs) {
  // Slot 0 stays NaN, so that a run number is its own index.
  std::vector<double> rates(runs + 1, NAN);
  for (const RunCounts& r : kind.runs) {
    // The test for r.run < 1 must precede the cast, which would turn a negative number into a huge
    // one. Should a run occur twice, its later entry wins.
    if (r.blocks <= 0 || r.run < 1 || static_cast<size_t>(r.run) > runs) continue;
    rates[static_cast<size_t>(r.run)] =
        static_cast<double>(r.wrong) / static_cast<double>(r.blocks);
  }
  return rates;
}

// The test set of run r over its training set, NaN when either count is
// unknown or there is no training pattern.
double patternRatio(const ExperimentSummary& summary, size_t kind, int32_t run) {
  const size_t at = static_cast<size_t>(run) - 1;
  if (at >= summary.runPatterns.size()) return NAN;
  const RunPatterns& p = summary.runPatterns[at];
  // Position alone is not trusted: entry run - 1 must also carry that run number. A test count of
  // 0 passes and gives the ratio 0, while a training count of 0 would divide by zero.
  if (p.run != run || kind >= p.kinds.size() || p.train <= 0 || p.kinds[kind] < 0) return NAN;
  return static_cast<double>(p.kinds[kind]) / static_cast<double>(p.train);
}

// The highest run number of any result file counted.
size_t runCount(const ExperimentSummary& summary) {
  int32_t last = 0;
  for (const ArchitectureSummary& arch : summary.architectures)
    for (const KindRuns& kind : arch.kinds)
      for (const RunCounts& r : kind.runs) last = r.run > last ? r.run : last;
  return static_cast<size_t>(last);
}

// `mine` and `best` must be equally long, as the loop bound comes from `mine` alone.
RunComparison againstTheBest(const ExperimentSummary& summary, size_t kind,
                             const std::vector<double>& mine, const std::vector<double>& best,
                             double rope) {
  RunComparison c;
  std::vector<double> differences;
  double ratioSum = 0;
  for (size_t r = 1; r < mine.size(); ++r) {
    if (std::isnan(mine[r]) || std::isnan(best[r])) continue;
    c.runs.push_back(static_cast<int32_t>(r));
    differences.push_back(mine[r] - best[r]);
    const double ratio = patternRatio(summary, kind, static_cast<int32_t>(r));
    if (std::isnan(ratio)) continue;
    ratioSum += ratio;
    ++c.runsWithRatio;
  }
  // The divisor is the number of runs with a ratio, not of differences: three paired runs with
  // ratios 0.25, unknown and 0.25 give 0.5 / 2 = 0.25.
  const double ratio = c.runsWithRatio > 0 ? ratioSum / c.runsWithRatio : NAN;
  c.test = correctedTest(differences, ratio, rope);
  return c;
}

void rankKind(KindComparison& kind, const std::vector<std::vector<double>>& rates) {
  KindRanks& ranks = kind.ranks;
  for (size_t a = 0; a < kind.rates.size(); ++a)
    if (kind.rates[a].patterns > 0) ranks.architectures.push_back(a);
  // Also keeps rates.front() below from being called on an empty vector.
  if (ranks.architectures.empty()) return;
  std::vector<std::vector<double>> table;
  const size_t runs = rates.front().size() - 1;
  for (size_t r = 1; r <= runs; ++r) {
    std::vector<double> row;
    for (size_t a : ranks.architectures)
      if (!std::isnan(rates[a][r])) row.push_back(rates[a][r]);
    // A short row would shift its values into other architectures' columns, so the whole run is
    // dropped.
    if (row.size() < ranks.architectures.size()) continue;
    ranks.runs.push_back(static_cast<int32_t>(r));
    table.push_back(row);
  }
  ranks.test = friedmanTest(table);
}

}  // namespace

void compareOverRuns(std::vector<KindComparison>& kinds, const ExperimentSummary& summary,
                     double ropePercent) {
  const double rope = ropePercent / 100;
  const size_t runs = runCount(summary);
  for (size_t k = 0; k < kinds.size(); ++k) {
    KindComparison& kind = kinds[k];
    kind.rope = rope;
    std::vector<std::vector<double>> rates;
    // An architecture without this kind still gets a vector, all NaN, which keeps rates[a] in step
    // with kind.rates[a].
    for (const ArchitectureSummary& arch : summary.architectures)
      rates.push_back(k < arch.kinds.size() ? runRates(arch.kinds[k], runs)
                                            : std::vector<double>(runs + 1, NAN));
    rankKind(kind, rates);
    // Without a valid best there is nothing to pair against, but the ranks above don't need one.
    if (kind.best >= kind.rates.size()) continue;
    std::vector<size_t> tested;
    std::vector<double> pValues;
    for (size_t a = 0; a < kind.rates.size(); ++a) {
      ArchitectureRate& rate = kind.rates[a];
      if (a == kind.best || rate.patterns == 0) continue;
      rate.overRuns = againstTheBest(summary, k, rates[a], rates[kind.best], rope);
      if (std::isnan(rate.overRuns.test.p)) continue;
      tested.push_back(a);
      pValues.push_back(rate.overRuns.test.p);
    }
    // adjusted[i] belongs to tested[i]; comparisons without a p don't enlarge the family.
    const std::vector<double> adjusted = holmAdjust(pValues);
    for (size_t i = 0; i < tested.size(); ++i) {
      RunComparison& c = kind.rates[tested[i]].overRuns;
      c.pHolm = adjusted[i];
      const bool significant = c.pHolm < 0.05;
      // Better is possible because this mean weighs runs equally: differences of 0.2, -0.4 and
      // -0.3 average about -0.17, even if the first run holds most blocks.
      c.verdict = significant && c.test.meanDifference > 0   ? Verdict::Worse
                  : significant && c.test.meanDifference < 0 ? Verdict::Better
                                                             : Verdict::NotDistinguishable;
    }
  }
}

const char* runVerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::NotDistinguishable:
      return "not distinguishable from the best at 5 %";
    case Verdict::Worse:
      return "worse than the best";
    case Verdict::Better:
      return "better than the best over the runs";
    default:
      return "no test";
  }
}

}  // namespace reportgen
