// Which architecture is best for each file kind, and how sure that is: the
// pooled error rate of every architecture with its 95 % interval, and the
// exact paired test of every other architecture against the best, with
// Holm's adjustment over the architectures of a kind.
#ifndef REPORTGEN_ARCHITECTURE_COMPARISON_H
#define REPORTGEN_ARCHITECTURE_COMPARISON_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reportgen/figures/comparison.h"
#include "reportgen/figures/run_tests.h"
#include "reportgen/tally/experiment_summary.h"
#include "reportgen/tally/paired_outcomes.h"

namespace reportgen {

enum class Verdict { Best, NotDistinguishable, Worse, Better, NoPatterns, NoTest };

// One architecture against the best of a kind over the runs
// (run_comparison.h): the error rates paired by run, the corrected
// resampled t-test with Holm's adjustment over the kind, and the Bayesian
// correlated t-test.
struct RunComparison {
  std::vector<int32_t> runs;  // where both have blocks of the kind, in order
  int32_t runsWithRatio = 0;  // of those, with both pattern counts known
  CorrectedTest test;         // of this one's error rate minus the best's
  double pHolm = NAN;         // NaN where the test gives no p
  Verdict verdict = Verdict::NoTest;
};

// All architectures of a kind ranked within each run: those with blocks of
// the kind, over the runs in which every one of them has blocks.
struct KindRanks {
  std::vector<size_t> architectures;  // indices into the summary's architectures
  std::vector<int32_t> runs;
  RankTest test;  // meanRanks in the order of `architectures`
};

// One architecture for one kind.
struct ArchitectureRate {
  size_t architecture = 0;  // index into the summary's architectures
  int64_t patterns = 0;     // over all runs
  int64_t wrong = 0;
  double errorRate = 0;  // a fraction; NaN without patterns
  Interval interval;     // 95 % Wilson interval of errorRate
  // Against the best of the kind (absent for the best and without patterns).
  PairCounts paired;
  double p = 1;      // exact paired p-value
  double pHolm = 1;  // adjusted over the kind's comparisons
  Verdict verdict = Verdict::NoPatterns;
  RunComparison overRuns;  // absent for the best and without patterns
};

struct KindComparison {
  std::string kind;
  size_t best = 0;  // index into `rates`; rates.size() when no architecture has patterns
  std::vector<ArchitectureRate> rates;  // in the summary's architecture order
  KindRanks ranks;                      // see compareOverRuns
  double rope = NAN;                    // of the comparisons over the runs, a fraction
};

// The best of a kind has the lowest pooled error rate, the first of equals
// in the run. Another is worse at 5 % when its adjusted p-value is below
// 0.05 and only the best got more of the paired patterns right; better when
// the p-value is below 0.05 the other way round; else not distinguishable.
std::vector<KindComparison> compareArchitectures(const ExperimentSummary& summary,
                                                 const PairedOutcomes& paired);

// The verdict as the overview words it.
const char* verdictText(Verdict verdict);

}  // namespace reportgen

#endif
