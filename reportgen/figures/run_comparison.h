// The comparisons of the architectures over the runs rather than over the
// pooled patterns: run r of every architecture is trained and tested on
// the same pattern files, so the runs pair, and the spread of the
// differences from run to run says how much of a lead the luck of the
// folds could give.
#ifndef REPORTGEN_RUN_COMPARISON_H
#define REPORTGEN_RUN_COMPARISON_H

#include <vector>

#include "reportgen/figures/architecture_comparison.h"
#include "reportgen/tally/experiment_summary.h"

namespace reportgen {

// Fills in `overRuns` of every architecture with blocks but the best, and
// the ranks of every kind, with a rope of `ropePercent` percentage points.
//
// Against the best, over the J runs in which both have blocks of the kind:
// d_r = the other's error rate minus the best's in run r (fractions); the
// ratio n_test / n_train is the mean over those runs of the patterns of the
// kind's pattern file over those of the run's training file (their
// headers' counts), leaving out the runs where either is unknown or the
// training file counts none. Holm's adjustment runs over the p-values of
// the kind's comparisons that have one. Verdict, with the adjusted p: worse
// when below 0.05 and d-bar > 0, better when below 0.05 and d-bar < 0, not
// distinguishable otherwise; no test where there is no p.
//
// The ranks: the architectures with blocks of the kind, over the runs in
// which every one of them has blocks (friedmanTest).
void compareOverRuns(std::vector<KindComparison>& kinds, const ExperimentSummary& summary,
                     double ropePercent);

// The verdict of the corrected t-test as the overview words it.
const char* runVerdictText(Verdict verdict);

}  // namespace reportgen

#endif
