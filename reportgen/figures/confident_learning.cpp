#include "reportgen/figures/confident_learning.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace reportgen {

namespace {

// The lowest threshold cleanlab lets a class have: a class whose rows all
// score it 0 does not make every row confident of it.
constexpr double kLowestThreshold = 2e-6;

size_t cell(int32_t row, int32_t column, int32_t classes) {
  return static_cast<size_t>(row) * static_cast<size_t>(classes) + static_cast<size_t>(column);
}

// The first of the highest scores of a row.
int32_t argmax(const float* row, int32_t classes) {
  int32_t best = 0;
  for (int32_t k = 1; k < classes; ++k)
    if (row[k] > row[best]) best = k;
  return best;
}

// Step 2 and 3: each row counts, under its given class, for the class it
// is confident of (a score at or above that class's threshold), the highest
// scored of several (the first of equal ones); a row confident of none
// counts for none. Then every class counts at least once for itself.
std::vector<int64_t> confidentCounts(const float* p, const int32_t* labels, size_t rows,
                                     int32_t classes, const std::vector<double>& thresholds) {
  std::vector<int64_t> joint(static_cast<size_t>(classes) * classes, 0);
  for (size_t r = 0; r < rows; ++r) {
    const float* const row = p + r * static_cast<size_t>(classes);
    int32_t guess = -1;
    for (int32_t k = 0; k < classes; ++k) {
      if (static_cast<double>(row[k]) < thresholds[static_cast<size_t>(k)]) continue;
      if (guess < 0 || row[k] > row[guess]) guess = k;
    }
    if (guess >= 0) ++joint[cell(labels[r], guess, classes)];
  }
  for (int32_t k = 0; k < classes; ++k)
    joint[cell(k, k, classes)] = std::max<int64_t>(joint[cell(k, k, classes)], 1);
  return joint;
}

// Step 4: each row scaled to its class's rows, the whole to all rows, then
// rounded keeping the rows' totals.
std::vector<int64_t> calibrate(const std::vector<int64_t>& joint,
                               const std::vector<int64_t>& labelCounts, int32_t classes) {
  std::vector<double> scaled(joint.size());
  double total = 0;
  for (int32_t k = 0; k < classes; ++k) {
    int64_t rowSum = 0;
    for (int32_t j = 0; j < classes; ++j) rowSum += joint[cell(k, j, classes)];
    for (int32_t j = 0; j < classes; ++j) {
      const size_t at = cell(k, j, classes);
      scaled[at] = static_cast<double>(joint[at]) / static_cast<double>(rowSum) *
                   static_cast<double>(labelCounts[static_cast<size_t>(k)]);
      total += scaled[at];
    }
  }
  const double all =
      static_cast<double>(std::accumulate(labelCounts.begin(), labelCounts.end(), int64_t{0}));
  if (total > 0)
    for (double& value : scaled) value = value / total * all;
  return roundKeepingRowTotals(scaled, classes);
}

// Step 5: the counts to prune by, true class by given class: the calibrated
// joint turned over, each given class keeping at least one row of its own;
// where its own count is raised to 1, that is taken evenly from its other
// counts that are not 0 (as cleanlab counts them: all not-0 counts of the
// column but one), none below 0, and the counts cut to whole numbers.
std::vector<int64_t> pruneCounts(const std::vector<int64_t>& calibrated, int32_t classes) {
  std::vector<int64_t> prune(calibrated.size());
  for (int32_t k = 0; k < classes; ++k) {  // given class: a column of the turned joint
    const int64_t own = calibrated[cell(k, k, classes)];
    const int64_t raised = std::max<int64_t>(own, 1);
    int64_t notZero = 0;
    for (int32_t j = 0; j < classes; ++j) notZero += calibrated[cell(k, j, classes)] != 0;
    const double share =
        static_cast<double>(raised - own) / std::max(static_cast<double>(notZero) - 1.0, 1.0);
    for (int32_t j = 0; j < classes; ++j) {
      const double left =
          std::max(static_cast<double>(calibrated[cell(k, j, classes)]) - share, 0.0);
      prune[cell(j, k, classes)] = j == k ? raised : static_cast<int64_t>(left);
    }
  }
  return prune;
}

// Step 6: in each given class of more than one row, for every other class
// j, the rows with the largest margins p_j - p_given, as many as the prune
// count (true j, given k) says, the earlier row first among equal margins.
void flagByNoiseRate(const float* p, const int32_t* labels, size_t rows, int32_t classes,
                     const std::vector<int64_t>& prune, std::vector<bool>& flagged) {
  // The rows of each given class, in row order, in one list: class k's
  // from start[k] to start[k + 1].
  std::vector<size_t> start(static_cast<size_t>(classes) + 1, 0);
  for (size_t r = 0; r < rows; ++r) ++start[static_cast<size_t>(labels[r]) + 1];
  for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<int32_t> byClass(rows);
  std::vector<size_t> next(start.begin(), start.end() - 1);
  for (size_t r = 0; r < rows; ++r)
    byClass[next[static_cast<size_t>(labels[r])]++] = static_cast<int32_t>(r);
  std::vector<std::pair<double, int32_t>> margins;
  for (int32_t k = 0; k < classes; ++k) {
    const size_t from = start[static_cast<size_t>(k)], to = start[static_cast<size_t>(k) + 1];
    if (to - from <= 1) continue;
    for (int32_t j = 0; j < classes; ++j) {
      const int64_t count = prune[cell(j, k, classes)];
      if (j == k || count <= 0) continue;
      margins.clear();
      for (size_t i = from; i < to; ++i) {
        const int32_t r = byClass[i];
        margins.emplace_back(-(static_cast<double>(p[cell(r, j, classes)]) -
                               static_cast<double>(p[cell(r, k, classes)])),
                             r);
      }
      const size_t take = std::min(margins.size(), static_cast<size_t>(count));
      std::nth_element(margins.begin(), margins.begin() + static_cast<std::ptrdiff_t>(take) - 1,
                       margins.end());
      for (size_t i = 0; i < take; ++i) flagged[static_cast<size_t>(margins[i].second)] = true;
    }
  }
}

}  // namespace

std::vector<double> confidentThresholds(const float* p, const int32_t* labels, size_t rows,
                                        int32_t classes) {
  std::vector<double> sums(static_cast<size_t>(classes), 0.0);
  std::vector<int64_t> counts(static_cast<size_t>(classes), 0);
  for (size_t r = 0; r < rows; ++r) {
    const size_t k = static_cast<size_t>(labels[r]);
    sums[k] += static_cast<double>(p[r * static_cast<size_t>(classes) + k]);
    ++counts[k];
  }
  std::vector<double> thresholds(static_cast<size_t>(classes));
  for (size_t k = 0; k < thresholds.size(); ++k) {
    thresholds[k] = counts[k] == 0
                        ? std::numeric_limits<double>::infinity()
                        : std::max(sums[k] / static_cast<double>(counts[k]), kLowestThreshold);
  }
  return thresholds;
}

std::vector<int64_t> roundKeepingRowTotals(const std::vector<double>& values, int32_t classes) {
  std::vector<int64_t> rounded(values.size());
  std::vector<int32_t> order(static_cast<size_t>(classes));
  for (size_t start = 0; start < values.size(); start += static_cast<size_t>(classes)) {
    double total = 0;
    int64_t sum = 0;
    for (int32_t k = 0; k < classes; ++k) {
      const double v = values[start + static_cast<size_t>(k)];
      total += v;
      rounded[start + static_cast<size_t>(k)] = static_cast<int64_t>(std::nearbyint(v));
      sum += rounded[start + static_cast<size_t>(k)];
    }
    const int64_t wanted = static_cast<int64_t>(std::nearbyint(total));
    if (sum == wanted) continue;
    const int64_t step = wanted > sum ? 1 : -1;
    const auto remainder = [&](int32_t k) {
      return values[start + static_cast<size_t>(k)] -
             static_cast<double>(rounded[start + static_cast<size_t>(k)]);
    };
    std::iota(order.begin(), order.end(), 0);
    // Up: the largest remainders first; down: the smallest; equal ones by class.
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
      return step > 0 ? remainder(a) > remainder(b) : remainder(a) < remainder(b);
    });
    for (int64_t i = 0; sum != wanted; ++i, sum += step)
      rounded[start + static_cast<size_t>(order[static_cast<size_t>(i % classes)])] += step;
  }
  return rounded;
}

LabelIssues findLabelIssues(const float* p, const int32_t* labels, size_t rows, int32_t classes) {
  LabelIssues result;
  if (rows == 0 || classes < 1) return result;
  std::vector<int64_t> labelCounts(static_cast<size_t>(classes), 0);
  for (size_t r = 0; r < rows; ++r) ++labelCounts[static_cast<size_t>(labels[r])];
  const std::vector<double> thresholds = confidentThresholds(p, labels, rows, classes);
  result.confidentJoint =
      calibrate(confidentCounts(p, labels, rows, classes, thresholds), labelCounts, classes);
  result.pruneCounts = pruneCounts(result.confidentJoint, classes);
  std::vector<bool> flagged(rows, false);
  flagByNoiseRate(p, labels, rows, classes, result.pruneCounts, flagged);
  for (size_t r = 0; r < rows; ++r) {
    if (!flagged[r]) continue;
    const float* const row = p + r * static_cast<size_t>(classes);
    const int32_t given = labels[r];
    const int32_t best = argmax(row, classes);
    if (best == given) continue;  // Step 7: its highest score is its given class's
    float other = -std::numeric_limits<float>::infinity();
    for (int32_t k = 0; k < classes; ++k)
      if (k != given) other = std::max(other, row[k]);
    const double self = static_cast<double>(row[given]);
    result.issues.push_back({static_cast<int32_t>(r), given, best, self,
                             (self - static_cast<double>(other) + 1.0) / 2.0});
  }
  // Step 8: the lowest score of the given class first, equal ones in row order.
  std::stable_sort(
      result.issues.begin(), result.issues.end(),
      [](const LabelIssue& a, const LabelIssue& b) { return a.selfConfidence < b.selfConfidence; });
  return result;
}

ScopeLabelIssues findScopeLabelIssues(const ScoreMatrix& matrix, bool heldOutSelected,
                                      int64_t leftOut) {
  ScopeLabelIssues scope;
  scope.leftOut = leftOut;
  scope.images = static_cast<int64_t>(matrix.links.size());
  if (!heldOutSelected) {
    scope.state = LabelIssueState::NoHeldOut;
  } else if (matrix.tooLarge) {
    scope.state = LabelIssueState::TooLarge;
  } else if (matrix.added == 0) {
    scope.state = LabelIssueState::NoScores;
  } else if (matrix.onlyOneHot) {
    scope.state = LabelIssueState::OneHot;
  } else {
    scope.state = LabelIssueState::Found;
    const LabelIssues found = findLabelIssues(matrix.values.data(), matrix.targets.data(),
                                              matrix.links.size(), matrix.classes);
    for (const LabelIssue& issue : found.issues) {
      const size_t row = static_cast<size_t>(issue.row);
      scope.flagged.push_back({matrix.links[row], issue.given, issue.suggested,
                               static_cast<float>(issue.selfConfidence), issue.normalizedMargin});
    }
  }
  return scope;
}

}  // namespace reportgen
