// The records the report generator passes between its stages.
#ifndef REPORTGEN_REPORT_TYPES_H
#define REPORTGEN_REPORT_TYPES_H

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/large_memory.h"

namespace reportgen {

// Row = target class, column = output class, both 0-based; n x n counts.
using ConfusionMatrix = std::vector<std::vector<int32_t>>;

// An image name as a pattern file gives it, by its number in the run's
// ImageCatalog (image_catalog.h), which holds the text once.
using ImageId = int32_t;

// A link text by its number in the run's ImageCatalog. Two images are the
// same image exactly when their links are the same number.
using LinkId = int32_t;

// The image names of one pattern file, in pattern order.
using ImageList = std::vector<ImageId>;

// One outcome: a classified pattern (a result block with its image). A class index of -1 means no
// value on the line was above 0. `image` is a number of the catalog the image list was read into
// (the pattern's number picked it). `value` is the winning output's value as the decoder held it,
// in single precision: 0 without a winner; `targetValue` the target output's value held the same
// way (0 where the list ended before it), and `rank` 1 + the number of the first n values strictly
// above it. Twenty bytes: the report keeps one per block, so the target class (below the class
// limit, 10000) and the rank (at most the class count) share four.
struct PatternOutcome {
  ImageId image = -1;
  int16_t target = -1;
  uint16_t rank = 1;
  int32_t output = -1;
  float value = 0.0f;
  float targetValue = 0.0f;
};
static_assert(sizeof(PatternOutcome) == 20, "the report keeps one outcome per block");

using PatternOutcomes = platform::LargeVector<PatternOutcome>;

// Stretches [first, second) of an outcome list: those of one file kind,
// for instance, which the list holds file by file.
using OutcomeRanges = std::vector<std::pair<size_t, size_t>>;

// Counters of one image within one category. Invariant:
// 0 <= failures <= appearances and appearances >= 1. The image is its link
// in the run's catalog, which holds the url: a list of hundreds of
// thousands of images then copies no url, and sorting it moves small
// records. Beside the counts, the target values of its outcomes
// (PatternOutcome::targetValue): the smallest (the first of equal ones)
// and their sum, in single precision, in the order they were counted.
// Twenty bytes: the report keeps one per image and category, and two
// lists of them (one architecture's and all together).
struct ImageTally {
  LinkId link = -1;
  int32_t failures = 0;
  int32_t appearances = 0;
  float targetValueMin = 0.0f;
  float targetValueSum = 0.0f;
};

// A category's images: hundreds of thousands in large experiments.
using ImageTallies = platform::LargeVector<ImageTally>;

// One category of a tally list: the target class index + 1, and its images
// (in ascending byte order of their urls while outcomes are added; ranked
// after).
struct CategoryTally {
  int32_t category = 0;
  ImageTallies images;
};

// Categories in the order in which they first occurred. Pages number a
// category by its position here plus one.
using TallyList = std::vector<CategoryTally>;

// Distinct failure percentages (0..100, strictly descending) and, at the
// same index, how many images have that percentage.
struct ErrorHistogram {
  std::vector<int32_t> percentages;
  std::vector<int32_t> imageCounts;
};

}  // namespace reportgen

#endif
