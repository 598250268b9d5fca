// The held-out scores of every image: per image (a link under one target
// class, a row of images.csv) the mean of the normalised vectors of its
// classifications in the held-out file kinds (test and vali, never train),
// one row of classes floats, in single precision. One matrix per scope:
// an architecture's, filled as its result files are counted, and that of
// all architectures together, the mean of the architectures' rows. Confident
// learning (figures/confident_learning.h) looks for mislabelled images in it.
#ifndef REPORTGEN_SCORE_MATRIX_H
#define REPORTGEN_SCORE_MATRIX_H

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/large_memory.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// The most image x class values a scope's matrix holds (400 000 images of
// 50 classes, 80 MB); beyond that the scope's computation is skipped.
constexpr int64_t kMostMatrixValues = 20'000'000;

struct ScoreMatrix {
  int32_t classes = 0;
  std::vector<LinkId> links;     // per row, in the order the rows first occur
  std::vector<int32_t> targets;  // per row
  std::vector<int32_t> counts;   // per row: the vectors added
  // rows x classes: the sums while vectors are added, the means after
  // finishMeans.
  platform::LargeVector<float> values;
  // Where each link's row of its first target class is (-1: none yet), and
  // those of its other target classes.
  std::vector<int32_t> firstRow;
  std::unordered_map<uint64_t, int32_t> otherRows;
  int64_t mostValues = kMostMatrixValues;
  bool tooLarge = false;   // more rows than mostValues allows: emptied
  bool onlyOneHot = true;  // every vector added was one-hot (a 1 and 0s)
  int64_t added = 0;       // vectors added
};

ScoreMatrix makeScoreMatrix(int32_t classes, int64_t mostValues = kMostMatrixValues);

// Room for `rows` rows and `links` links ahead, so that the matrix does
// not grow by copies (kept within its most values).
void reserveScoreRows(ScoreMatrix& matrix, int64_t rows, size_t links);

// The row of an image and target class, made when new; -1 when the matrix
// would grow beyond its most values (it is then emptied and tooLarge).
int32_t scoreRow(ScoreMatrix& matrix, LinkId link, int32_t target);

// Adds the image's vector of `classes` values (summed in single precision,
// in the order they come).
void addScoreVector(ScoreMatrix& matrix, LinkId link, int32_t target, const float* vector);

// The sums become means: each divided by the row's count, in single
// precision.
void finishMeans(ScoreMatrix& matrix);

// Adds every row of `architecture` (means) to `all`, for the mean over the
// architectures.
void addArchitectureMeans(ScoreMatrix& all, const ScoreMatrix& architecture);

}  // namespace reportgen

#endif
