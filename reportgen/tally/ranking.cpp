#include "reportgen/tally/ranking.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/hash.h"
#include "platform/hash_table.h"

namespace reportgen {

namespace {

// Appearances are at least 1 in every tally the tally operations build.
int64_t ratio(const ImageTally& tally, int64_t scale) {
  return static_cast<int64_t>(tally.failures) * scale / tally.appearances;
}

}  // namespace

int64_t rankingKey(const ImageTally& tally) { return ratio(tally, 1000000); }

int64_t failurePercentage(const ImageTally& tally) { return ratio(tally, 100); }

namespace {

// The distinct keys of a list, when there are few: k failures out of n
// appearances for the handful of n that runs and file kinds give.
constexpr size_t kMostKeys = 64;

// Puts each image into the run of its key, runs in descending key order,
// images in their order within a run; false (nothing moved) when the list
// holds too many distinct keys.
bool distributeByKey(ImageTallies& images) {
  std::vector<int64_t> keys;  // key number k is keys[k]
  platform::HashTable table;
  std::vector<uint8_t> keyOf(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int64_t key = rankingKey(images[i]);
    const platform::TableEntry entry = platform::addNumber(
        table, platform::hashNumber(key),
        [&keys, key](int32_t k) { return keys[static_cast<size_t>(k)] == key; });
    if (entry.added) {
      if (keys.size() == kMostKeys) return false;
      keys.push_back(key);
    }
    keyOf[i] = static_cast<uint8_t>(entry.number);
  }
  size_t order[kMostKeys];
  for (size_t k = 0; k < keys.size(); ++k) order[k] = k;
  std::sort(order, order + keys.size(), [&keys](size_t a, size_t b) { return keys[a] > keys[b]; });
  size_t counts[kMostKeys] = {};
  for (uint8_t number : keyOf) ++counts[number];
  size_t start[kMostKeys];
  size_t next = 0;
  for (size_t k = 0; k < keys.size(); ++k) {
    start[order[k]] = next;
    next += counts[order[k]];
  }
  ImageTallies placed(images.size());
  for (size_t i = 0; i < images.size(); ++i) placed[start[keyOf[i]]++] = images[i];
  images.swap(placed);
  return true;
}

}  // namespace

void sortByFailureRate(ImageTallies& images) {
  // A stable sort by descending key gives exactly the list of repeated
  // bubble passes that only move strictly greater keys forward; with few
  // distinct keys, distributing the images by key gives the same list in
  // two passes.
  if (images.size() < 2 || distributeByKey(images)) return;
  std::stable_sort(images.begin(), images.end(), [](const ImageTally& a, const ImageTally& b) {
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

uint32_t longestImageList(const TallyList& tallies, uint32_t limit) {
  for (const CategoryTally& category : tallies) {
    const uint32_t size = static_cast<uint32_t>(category.images.size());
    if (limit < size) limit = size;
  }
  return limit;
}

int32_t allRowsLimit(const TallyList& globalTallies, uint32_t partialRowLimit) {
  return static_cast<int32_t>(longestImageList(globalTallies, partialRowLimit));
}

ErrorHistogram buildHistogram(const TallyList& tallies) {
  ErrorHistogram histogram;
  platform::printLine("Creando Indices");
  for (const CategoryTally& category : tallies) {
    for (const ImageTally& image : category.images) {
      const int64_t percentage = failurePercentage(image);
      if (percentage < 0 || percentage > 100) {
        platform::printLine("ERROR:");
        continue;
      }
      addToHistogram(static_cast<int32_t>(percentage), histogram.percentages,
                     histogram.imageCounts);
    }
  }
  platform::printLine("Indices creados");
  for (size_t k = 0; k < histogram.percentages.size(); ++k) {
    platform::printLine(std::to_string(histogram.percentages[k]) + " -- " +
                        std::to_string(histogram.imageCounts[k]));
  }
  return histogram;
}

}  // namespace reportgen
