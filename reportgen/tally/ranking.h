// Ranking images by failure rate, and the histogram of failure percentages.
#ifndef REPORTGEN_RANKING_H
#define REPORTGEN_RANKING_H

#include <cstdint>
#include <vector>

#include "reportgen/report_types.h"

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

}  // namespace reportgen

#endif
