// Ranking images by failure rate, and the histogram of failure percentages.
#ifndef REPORTGEN_RANKING_H
#define REPORTGEN_RANKING_H

#include <cstdint>
#include <vector>

#include "reportgen/util/report_types.h"

namespace reportgen {

// failures x 1000000 / appearances, truncated; the product is taken in 64
// bits so that counts beyond 2147 failures rank correctly too.
int64_t rankingKey(const ImageTally& tally);

// failures x 100 / appearances, truncated (64-bit product).
int64_t failurePercentage(const ImageTally& tally);

// Descending ranking key; images with equal keys keep their order.
void sortByFailureRate(ImageTallies& images);

// Counts one image at `percentage` (0..100; anything else is ignored),
// keeping `percentages` strictly descending and `imageCounts` parallel.
void addToHistogram(int32_t percentage, std::vector<int32_t>& percentages,
                    std::vector<int32_t>& imageCounts);

// The largest image list of any category, starting from `limit`
// (unsigned comparison, so a negative limit counts as a very large one).
uint32_t longestImageList(const TallyList& tallies, uint32_t limit);

// The row limit of an architecture's errors_all page: the longest global
// list, or the partial limit when that is longer (as a signed count, the
// bits unchanged).
int32_t allRowsLimit(const TallyList& globalTallies, uint32_t partialRowLimit);

// Builds the failure-rate histogram of ranked tallies and prints its lines
// ("Creando Indices", one "ERROR:" per percentage outside 0..100,
// "Indices creados", then "<percentage> -- <count>" per entry).
ErrorHistogram buildHistogram(const TallyList& tallies);

}  // namespace reportgen

#endif
