#include "reportgen/tally/ranking.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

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
constexpr size_t kKeySlots = 256;  // a table never more than a quarter full

struct KeyTable {
  int64_t keys[kMostKeys];
  size_t count = 0;
  int16_t slots[kKeySlots];  // key number + 1, 0 for a free slot
};

// The number of the key in the table, added when new; -1 when the table
// is full.
int32_t keyNumber(KeyTable& table, int64_t key) {
  size_t at = static_cast<size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 56);
  for (;; at = (at + 1) % kKeySlots) {
    const int16_t slot = table.slots[at];
    if (slot == 0) break;
    if (table.keys[slot - 1] == key) return slot - 1;
  }
  if (table.count == kMostKeys) return -1;
  table.keys[table.count] = key;
  table.slots[at] = static_cast<int16_t>(++table.count);
  return static_cast<int32_t>(table.count - 1);
}

// Puts each image into the run of its key, runs in descending key order,
// images in their order within a run; false (nothing moved) when the list
// holds too many distinct keys.
bool distributeByKey(ImageTallies& images) {
  KeyTable table;
  std::fill(std::begin(table.slots), std::end(table.slots), int16_t{0});
  std::vector<uint8_t> keyOf(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int32_t number = keyNumber(table, rankingKey(images[i]));
    if (number < 0) return false;
    keyOf[i] = static_cast<uint8_t>(number);
  }
  size_t order[kMostKeys];
  for (size_t k = 0; k < table.count; ++k) order[k] = k;
  std::sort(order, order + table.count,
            [&table](size_t a, size_t b) { return table.keys[a] > table.keys[b]; });
  size_t counts[kMostKeys] = {};
  for (uint8_t number : keyOf) ++counts[number];
  size_t start[kMostKeys];
  size_t next = 0;
  for (size_t k = 0; k < table.count; ++k) {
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

}  // namespace reportgen
