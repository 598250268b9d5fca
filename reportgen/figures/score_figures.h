// The figures that look beyond the winner, from the counts of
// tally/score_counts.h: top-k accuracy, the calibration of the winning
// value (expected and maximum calibration error over the reliability
// diagram's 15 bins), the Brier score and the log loss. Pooled over the
// runs of a kind and per run, with the spread over the runs, as the other
// figures of the overview.
//
// They agree with scikit-learn on the same values (each the float the
// decoder holds): top_k_accuracy_score where no values tie (its ties go by
// sorting, ours in the target's favour); calibration_curve(correct,
// winning value, n_bins=15, strategy="uniform") gives the bins' points;
// log_loss where each pattern's values sum to 1 (it divides them by their
// sum, we take them as they are) and lie in [1e-15, 1 - 1e-15]. The Brier
// score sums over the classes: with two classes it is twice
// brier_score_loss, which looks at the positive class alone.
#ifndef REPORTGEN_SCORE_FIGURES_H
#define REPORTGEN_SCORE_FIGURES_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reportgen/tally/experiment_summary.h"
#include "reportgen/tally/score_counts.h"

namespace reportgen {

// Fractions, NaN where undefined; a note says why a figure is undefined.
struct ScoreFigures {
  // The share of the blocks whose target rank is at most k and that have
  // a winning class; NaN where there are no more than k classes, or no
  // blocks.
  std::array<double, kTopKs.size()> topK{};
  // ECE = sum over the bins of (patterns / all) |accuracy - mean value|,
  // MCE the largest of those gaps, over the blocks with a winner; NaN
  // where there is none or where a winning value lies above 1.
  double ece = 0;
  double mce = 0;
  std::string calibrationNote;
  // The means over the blocks of their Brier and log-loss terms, where
  // every block's values form a distribution; NaN otherwise.
  double brier = 0;
  double logLoss = 0;
  std::string distributionNote;
};

ScoreFigures scoreFigures(const ScoreCounts& counts, int32_t classes);

// One run of one kind.
struct RunScoreFigures {
  int32_t run = 0;
  ScoreFigures figures;
};

// One architecture and kind: the counts and figures pooled over the runs,
// those of each run that has blocks (in run order), and their spread.
struct KindScoreFigures {
  ScoreCounts counts;
  ScoreFigures pooled;
  std::vector<RunScoreFigures> runs;
  std::array<FigureSpread, kTopKs.size()> topK{};
  FigureSpread ece;
  FigureSpread mce;
  FigureSpread brier;
  FigureSpread logLoss;
};

KindScoreFigures kindScoreFigures(const ArchitectureSummary& arch, size_t kind);

}  // namespace reportgen

#endif
