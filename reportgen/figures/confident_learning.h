// Confident learning (Northcutt, Jiang and Chuang, "Confident Learning:
// Estimating Uncertainty in Dataset Labels", JAIR 2021), as cleanlab's
// find_label_issues(labels, pred_probs, filter_by="prune_by_noise_rate",
// return_indices_ranked_by="self_confidence") runs it with its defaults:
// the images whose given class the held-out scores most doubt, ranked by
// the score of their given class, lowest first, each with the class its
// scores suggest. Every step and tie rule is in reportgen(1), LABEL ISSUES,
// with the corners where this differs from the library.
#ifndef REPORTGEN_CONFIDENT_LEARNING_H
#define REPORTGEN_CONFIDENT_LEARNING_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "reportgen/tally/scope_label_issues.h"
#include "reportgen/tally/score_matrix.h"

namespace reportgen {

// One image whose label is doubted: its row, its given class, the class
// with its highest score (the first of equal ones), its score of the given
// class and the normalised margin (p_given - max of the others + 1) / 2.
struct LabelIssue {
  int32_t row = 0;
  int32_t given = 0;
  int32_t suggested = 0;
  double selfConfidence = 0;
  double normalizedMargin = 0;
};

struct LabelIssues {
  std::vector<LabelIssue> issues;  // in rank order: rank = index + 1
  // The calibrated confident joint, given class by guessed true class
  // (classes x classes), and the counts it prunes by, true by given.
  std::vector<int64_t> confidentJoint;
  std::vector<int64_t> pruneCounts;
};

// The rows x classes scores `p` (each row a normalised vector), the given
// class of every row (from 0, below classes).
LabelIssues findLabelIssues(const float* p, const int32_t* labels, size_t rows, int32_t classes);

// The per-class thresholds: the mean score of each class over the rows
// given it (in double, the rows in order), at least 2e-6; a class no row is
// given has none (infinity).
std::vector<double> confidentThresholds(const float* p, const int32_t* labels, size_t rows,
                                        int32_t classes);

// Rounds each row of `values` (classes wide) to whole numbers with the
// row's rounded total: each to the nearest (an exact half to the even
// one), then the difference made up one at a time from the largest
// remainder up (or the smallest down), the lowest class first among equal
// ones.
std::vector<int64_t> roundKeepingRowTotals(const std::vector<double>& values, int32_t classes);

// The label issues of a scope from its matrix of means (finishMeans), or
// why none were looked for: no held-out kind selected (`heldOutSelected`
// false), no vector added, a matrix too large, or only one-hot vectors.
// `leftOut` counts the held-out classifications without a usable vector.
ScopeLabelIssues findScopeLabelIssues(const ScoreMatrix& matrix, bool heldOutSelected,
                                      int64_t leftOut);

}  // namespace reportgen

#endif
