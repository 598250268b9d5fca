/*
 * Finds which classes are mistaken for which, and on which images. One walk over the outcomes
 * fills three tallies: patterns per target, patterns per pair of target and output, and patterns
 * per image link within a pair. Each pair then keeps its most frequent images, and the pairs are
 * sorted by count.
 */
#include "confused_pairs.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include "image_tallies.h"

namespace reportgen {

namespace {

// "No winner" (-1) sorts after every real output class.
int64_t outputOrder(int32_t output) {
  // INT64_MAX lies above every int32_t, so even output 2147483647 comes before a negative one.
  return output < 0 ? INT64_MAX : output;
}

}  // namespace

std::vector<ConfusedPair> collectConfusedPairs(const PatternOutcomes& outcomes,
                                               const std::string& patternUrl) {
  std::map<int32_t, int64_t> patternsOfTarget;
  std::map<std::pair<int32_t, int32_t>, std::unordered_map<std::string, int32_t>> byPair;
  std::map<std::pair<int32_t, int32_t>, int64_t> pairCounts;
  std::string link;
  for (const PatternOutcome& o : outcomes) {
    // Counted before correct patterns are skipped: with 10 patterns of target 3, two of them read
    // as 5, the pair has count 2 and targetPatterns 10.
    ++patternsOfTarget[o.target];
    if (o.target == o.output) continue;
    std::pair<int32_t, int32_t> key(o.target, o.output);
    ++pairCounts[key];
    link = imageUrl(o.imageName ? std::string_view(*o.imageName) : std::string_view(), patternUrl);
    ++byPair[key][link];
  }
  std::vector<ConfusedPair> pairs;
  pairs.reserve(pairCounts.size());
  for (const auto& entry : pairCounts) {
    ConfusedPair pair;
    pair.target = entry.first.first;
    pair.output = entry.first.second;
    pair.count = entry.second;
    pair.targetPatterns = patternsOfTarget[pair.target];
    const auto& images = byPair[entry.first];
    std::vector<ConfusedImage> list;
    list.reserve(images.size());
    for (const auto& image : images) list.push_back({image.first, image.second});
    size_t keep = std::min(list.size(), kMaxConfusedImages);
    // Only the first `keep` places get sorted; the rest is cut off below.
    std::partial_sort(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(keep), list.end(),
                      [](const ConfusedImage& a, const ConfusedImage& b) {
                        if (a.count != b.count) return a.count > b.count;
                        // The hash map's order is unspecified, so ties need the link to give the
                        // same list every time.
                        return urlBefore(a.url, b.url);
                      });
    list.resize(keep);
    pair.images = std::move(list);
    pairs.push_back(std::move(pair));
  }
  std::stable_sort(pairs.begin(), pairs.end(), [](const ConfusedPair& a, const ConfusedPair& b) {
    if (a.count != b.count) return a.count > b.count;
    if (a.target != b.target) return a.target < b.target;
    return outputOrder(a.output) < outputOrder(b.output);
  });
  return pairs;
}

}  // namespace reportgen
