/*
 * Gathers score vectors into one flat table with a row per pair of link and target class, then
 * turns the sums into means. addScoreVector gets its row from scoreRow, which finds it or appends
 * it to the parallel arrays. finishMeans belongs once after the last vector, since it divides the
 * values but leaves the counts standing. Only then are the rows ready for addArchitectureMeans,
 * whose receiving matrix needs a finishMeans of its own.
 */
#include "reportgen/tally/score_matrix.h"

#include <algorithm>

namespace reportgen {

namespace {

// The link fills the upper 32 bits and the target the lower; going through uint32_t keeps a
// negative target from spilling sign bits over the link.
uint64_t otherKey(LinkId link, int32_t target) {
  return static_cast<uint64_t>(static_cast<uint32_t>(link)) << 32 | static_cast<uint32_t>(target);
}

// Compares exactly, so 0.999 fails, and a vector of zeros is not one-hot either.
bool isOneHot(const float* vector, int32_t classes) {
  int32_t ones = 0;
  for (int32_t k = 0; k < classes; ++k) {
    if (vector[k] == 1.0f)
      ++ones;
    else if (vector[k] != 0.0f)
      return false;
  }
  return ones == 1;
}

void empty(ScoreMatrix& matrix) {
  matrix.tooLarge = true;
  matrix.links = {};
  matrix.targets = {};
  matrix.counts = {};
  matrix.values = {};
  matrix.firstRow = {};
  matrix.otherRows = {};
}

}  // namespace

ScoreMatrix makeScoreMatrix(int32_t classes, int64_t mostValues) {
  ScoreMatrix matrix;
  matrix.classes = classes;
  matrix.mostValues = mostValues;
  return matrix;
}

void reserveScoreRows(ScoreMatrix& matrix, int64_t rows, size_t links) {
  if (matrix.tooLarge || matrix.classes < 1) return;
  const size_t most = static_cast<size_t>(std::min(rows, matrix.mostValues / matrix.classes));
  matrix.links.reserve(most);
  matrix.targets.reserve(most);
  matrix.counts.reserve(most);
  matrix.values.reserve(most * static_cast<size_t>(matrix.classes));
  matrix.firstRow.reserve(links);
}

namespace {

// The row of an image and target class, or -1 when it has none yet.
int32_t foundRow(const ScoreMatrix& matrix, LinkId link, int32_t target) {
  const size_t at = static_cast<size_t>(link);
  if (at >= matrix.firstRow.size()) return -1;
  const int32_t first = matrix.firstRow[at];
  // A link without a first row has no others, so the hash map is searched only for a second or
  // later target class.
  if (first < 0 || matrix.targets[static_cast<size_t>(first)] == target) return first;
  const auto found = matrix.otherRows.find(otherKey(link, target));
  return found == matrix.otherRows.end() ? -1 : found->second;
}

}  // namespace

int32_t scoreRow(ScoreMatrix& matrix, LinkId link, int32_t target) {
  if (matrix.tooLarge) return -1;
  const int32_t found = foundRow(matrix, link, target);
  if (found >= 0) return found;
  const int64_t rows = static_cast<int64_t>(matrix.links.size());
  // Tested before anything is appended: with 4 classes and a limit of 8, the third row would need
  // 12 values.
  if ((rows + 1) * matrix.classes > matrix.mostValues) {
    empty(matrix);
    return -1;
  }
  const size_t at = static_cast<size_t>(link);
  // Skipped links get -1, because 0 is a valid row.
  if (at >= matrix.firstRow.size()) matrix.firstRow.resize(at + 1, -1);
  const int32_t row = static_cast<int32_t>(rows);
  if (matrix.firstRow[at] < 0)
    matrix.firstRow[at] = row;
  else
    matrix.otherRows.emplace(otherKey(link, target), row);
  matrix.links.push_back(link);
  matrix.targets.push_back(target);
  matrix.counts.push_back(0);
  matrix.values.resize(matrix.values.size() + static_cast<size_t>(matrix.classes), 0.0f);
  return row;
}

void addScoreVector(ScoreMatrix& matrix, LinkId link, int32_t target, const float* vector) {
  const int32_t row = scoreRow(matrix, link, target);
  if (row < 0) return;
  // Taken after scoreRow, whose resize may move the values.
  float* const sums = matrix.values.data() + static_cast<size_t>(row) * matrix.classes;
  for (int32_t k = 0; k < matrix.classes; ++k) sums[k] += vector[k];
  ++matrix.counts[static_cast<size_t>(row)];
  ++matrix.added;
  if (matrix.onlyOneHot) matrix.onlyOneHot = isOneHot(vector, matrix.classes);
}

void finishMeans(ScoreMatrix& matrix) {
  for (size_t row = 0; row < matrix.counts.size(); ++row) {
    const float count = static_cast<float>(matrix.counts[row]);
    float* const means = matrix.values.data() + row * static_cast<size_t>(matrix.classes);
    for (int32_t k = 0; k < matrix.classes; ++k) means[k] /= count;
  }
}

// Each architecture weighs the same per image, however many vectors its mean came from. Both
// matrices must have the same number of classes.
void addArchitectureMeans(ScoreMatrix& all, const ScoreMatrix& architecture) {
  // The means are no classifications of their own: all together is one-hot
  // where every architecture's classifications were.
  const bool oneHot = all.onlyOneHot && architecture.onlyOneHot;
  for (size_t row = 0; row < architecture.links.size() && !all.tooLarge; ++row)
    addScoreVector(all, architecture.links[row], architecture.targets[row],
                   architecture.values.data() + row * static_cast<size_t>(architecture.classes));
  // Undoes what addScoreVector concluded from the means: one-hot vectors for two different classes
  // average to 0.5 and 0.5, which would clear the flag.
  all.onlyOneHot = oneHot;
}

}  // namespace reportgen
