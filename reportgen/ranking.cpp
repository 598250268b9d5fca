#include "ranking.h"

#include <algorithm>

namespace reportgen {

namespace {

// Appearances are at least 1 in every tally the tally operations build.
int64_t ratio(const ImageTally& tally, int64_t scale) {
  return static_cast<int64_t>(tally.failures) * scale / tally.appearances;
}

}  // namespace

int64_t rankingKey(const ImageTally& tally) { return ratio(tally, 1000000); }

int64_t failurePercentage(const ImageTally& tally) { return ratio(tally, 100); }

void sortByFailureRate(ImageTallies& images) {
  // A stable sort by descending key gives exactly the list of repeated
  // bubble passes that only move strictly greater keys forward.
  std::stable_sort(images.begin(), images.end(),
                   [](const ImageTally& a, const ImageTally& b) {
                     return rankingKey(a) > rankingKey(b);
                   });
}

void addToHistogram(int32_t percentage, std::vector<int32_t>& percentages,
                    std::vector<int32_t>& imageCounts) {
  if (percentage < 0 || percentage > 100) return;
  size_t insertAt = 0;
  for (size_t k = 0; k < percentages.size(); ++k) {
    if (percentages[k] == percentage) {
      ++imageCounts[k];
      return;
    }
    if (percentage < percentages[k]) insertAt = k + 1;
  }
  percentages.insert(percentages.begin() + insertAt, percentage);
  imageCounts.insert(imageCounts.begin() + insertAt, 1);
}

}  // namespace reportgen
