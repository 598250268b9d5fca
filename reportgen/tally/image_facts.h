// What an image's wrong outcomes were taken for, and how surely: per
// image and target class, the wrong output class it got most often and the
// winning values of its wrong outcomes. images.csv shows them per
// architecture and over all architectures together.
//
// A wrong outcome counts here when it has an output class (an index
// other than the target, one beyond the classes included). One without a
// winner is wrong too, but has neither an output class nor a winning value:
// it counts toward none of these facts.
#ifndef REPORTGEN_IMAGE_FACTS_H
#define REPORTGEN_IMAGE_FACTS_H

#include <cstdint>
#include <vector>

#include "reportgen/catalog/image_catalog.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// The wrong outcomes of one image (link) and target class as one
// output class: how many, the sum of their winning values (each a float,
// summed in double in reading order) and the largest of them.
struct WrongOutput {
  LinkId link = -1;
  int32_t target = -1;
  int32_t output = -1;
  int32_t count = 0;
  double valueSum = 0;
  float valueMax = 0;
};

// Ascending by (link, target, output), each triple once.
using WrongOutputs = std::vector<WrongOutput>;

// The wrong outcomes with an output class among `outcomes`.
WrongOutputs collectWrongOutputs(const PatternOutcomes& outcomes, const ImageCatalog& catalog);

// Adds `more` into `total`: counts and sums added, the larger maximum kept;
// `total`'s sum comes first.
void addWrongOutputs(WrongOutputs& total, const WrongOutputs& more);

// The facts of one image and target class that has wrong outcomes
// with an output class.
struct ImageFacts {
  LinkId link = -1;
  int32_t target = -1;
  int32_t mistakenFor = -1;  // the output class of most of them; the lowest of equals
  int32_t mistakenForCount = 0;
  int32_t wrongWithValue = 0;  // all of them, whatever the output class
  double valueSum = 0;
  float valueMax = 0;
};

// Ascending by (link, target).
using ImageFactsList = std::vector<ImageFacts>;

ImageFactsList imageFactsOf(const WrongOutputs& wrong);

}  // namespace reportgen

#endif
