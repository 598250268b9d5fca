// What a result file's blocks give the figures that look beyond the
// winner: how often the target class was among the k highest values, the
// winning values in the bins of a reliability diagram, and the Brier and
// log-loss terms of the blocks whose values form a distribution. Counted
// from the terms the decoder leaves in each block (result_file.h), once per
// file; the figures are worked out from the counts (figures/score_figures.h).
#ifndef REPORTGEN_SCORE_COUNTS_H
#define REPORTGEN_SCORE_COUNTS_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "reportgen/input/result_file.h"

namespace reportgen {

// The k of the top-k accuracies, in the order of ScoreCounts::topK.
constexpr std::array<int32_t, 3> kTopKs = {2, 3, 5};

// The reliability diagram's equal-width bins over [0, 1], scikit-learn's
// calibration_curve(n_bins=15, strategy="uniform").
constexpr int32_t kCalibrationBins = 15;

// The bin of a winning value, compared as a double with the edges i / 15
// computed in double: bin i holds the values in (i / 15, (i + 1) / 15], the
// first also 0 (and anything below), the last anything above 1.
int32_t calibrationBin(double value);

// The lower edge of bin i, i / 15 in double (the upper edge is that of bin
// i + 1).
double calibrationEdge(int32_t i);

struct CalibrationBin {
  int64_t patterns = 0;
  int64_t correct = 0;  // of them, with the target as the winner
  double valueSum = 0;  // of their winning values, in reading order
};

struct ScoreCounts {
  int64_t blocks = 0;  // with a target class
  // Blocks with a winning class (one of the n; no winner, or one beyond the
  // classes, is a miss) whose target rank is at most 2, 3 and 5.
  std::array<int64_t, kTopKs.size()> topK{};
  int64_t winners = 0;                                  // blocks with a winner, whatever its class
  int64_t winnersAboveOne = 0;                          // of them, with a winning value above 1
  std::array<CalibrationBin, kCalibrationBins> bins{};  // of the winners
  // The blocks whose first n values form a distribution (formsDistribution),
  // and why the others do not, the first reason that holds in this order:
  // fewer values than classes, a value outside [0, 1], a sum off 1.
  int64_t distributions = 0;
  int64_t shortLists = 0;
  int64_t valuesOutsideUnit = 0;
  int64_t sumsOffOne = 0;
  // Over the distributions, in reading order: the Brier terms and
  // -ln(max(target value, 1e-15)).
  double brierSum = 0;
  double logLossSum = 0;
};

// The smallest target value the log loss takes, as scikit-learn's log_loss
// clips.
constexpr double kLogLossFloor = 1e-15;

// Counts one block of a file with n classes.
void countScores(ScoreCounts& counts, const ResultBlock& block, int32_t classes);

// The same for every block of a file.
void countScores(ScoreCounts& counts, const ResultBlocks& blocks, int32_t classes);

// Adds `more` into `total` (`total`'s sums first).
void addScoreCounts(ScoreCounts& total, const ScoreCounts& more);

}  // namespace reportgen

#endif
