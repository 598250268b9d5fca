/*
 * Turns one architecture's outcomes into a ranked list of its errors. A single pass over the
 * ranges counts every pattern by target and sets aside the wrong ones with their image link.
 * Sorting those entries puts equal pairs side by side, and within a pair equal links, so one walk
 * can cut them into pairs and count images without a lookup. The pairs are ranked only at the end,
 * because their counts are known only once each run has been measured.
 */
#include "reportgen/tally/confused_pairs.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace reportgen {

namespace {

// "No winner" (-1) sorts after every real output class.
int64_t outputOrder(int32_t output) { return output < 0 ? INT64_MAX : output; }

}  // namespace

std::vector<ConfusedPair> collectConfusedPairs(const PatternOutcomes& outcomes,
                                               const OutcomeRanges& ranges,
                                               const ImageCatalog& catalog) {
  // Patterns per target class: classes below the matrix size by position,
  // any other number (possible only in hand-made lists) in the map.
  constexpr int32_t kDirectTargets = 1 << 16;
  std::vector<int64_t> patternsOfSmallTarget;
  std::map<int32_t, int64_t> patternsOfOtherTarget;
  struct Wrong {
    int32_t target;
    int32_t output;
    LinkId link;
  };
  std::vector<Wrong> wrong;
  for (const auto& [from, to] : ranges)
    for (size_t i = from; i < to; ++i) {
      const PatternOutcome& o = outcomes[i];
      const int32_t target = o.target;
      if (target >= 0 && target < kDirectTargets) {
        // Grows to the highest target seen so far, so target 5 arriving first makes six counters,
        // five of them zero.
        if (static_cast<size_t>(target) >= patternsOfSmallTarget.size())
          patternsOfSmallTarget.resize(static_cast<size_t>(target) + 1, 0);
        ++patternsOfSmallTarget[static_cast<size_t>(target)];
      } else {
        ++patternsOfOtherTarget[target];
      }
      // Right answers end here, having counted only towards their target's total. The link is
      // stored instead of the image, so that different names with the same link merge later.
      if (target != o.output) wrong.push_back({target, o.output, linkOf(catalog, o.image)});
    }
  auto patternsOf = [&](int32_t target) -> int64_t {
    if (target >= 0 && target < kDirectTargets)
      return static_cast<size_t>(target) < patternsOfSmallTarget.size()
                 ? patternsOfSmallTarget[static_cast<size_t>(target)]
                 : 0;
    return patternsOfOtherTarget[target];
  };
  // Grouped by pair, then by image: each run of equal entries is one count.
  std::sort(wrong.begin(), wrong.end(), [](const Wrong& a, const Wrong& b) {
    if (a.target != b.target) return a.target < b.target;
    if (a.output != b.output) return a.output < b.output;
    return a.link < b.link;
  });
  struct Candidate {
    LinkId link;
    int32_t count;
  };
  std::vector<ConfusedPair> pairs;
  std::vector<Candidate> candidates;
  for (size_t from = 0; from < wrong.size();) {
    size_t to = from;
    candidates.clear();
    while (to < wrong.size() && wrong[to].target == wrong[from].target &&
           wrong[to].output == wrong[from].output) {
      // The first entry of a pair must open a candidate even if the pair before ended with the
      // same link; otherwise back() would be called on an empty list.
      if (to == from || wrong[to].link != wrong[to - 1].link)
        candidates.push_back({wrong[to].link, 0});
      ++candidates.back().count;
      ++to;
    }
    ConfusedPair pair;
    pair.target = wrong[from].target;
    pair.output = wrong[from].output;
    pair.count = static_cast<int64_t>(to - from);
    pair.targetPatterns = patternsOf(pair.target);
    const size_t keep = std::min(candidates.size(), kMaxConfusedImages);
    // Only the first `keep` places are put in order; the rest are dropped. Link ids served for
    // grouping alone, so ties compare the url text.
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(keep),
                      candidates.end(), [&catalog](const Candidate& a, const Candidate& b) {
                        if (a.count != b.count) return a.count > b.count;
                        return urlBefore(linkText(catalog, a.link), linkText(catalog, b.link));
                      });
    for (size_t k = 0; k < keep; ++k)
      pair.images.push_back(
          {std::string(linkText(catalog, candidates[k].link)), candidates[k].count});
    pairs.push_back(std::move(pair));
    // The inner loop takes at least the entry at `from`, so this always moves forward.
    from = to;
  }
  std::stable_sort(pairs.begin(), pairs.end(), [](const ConfusedPair& a, const ConfusedPair& b) {
    if (a.count != b.count) return a.count > b.count;
    if (a.target != b.target) return a.target < b.target;
    return outputOrder(a.output) < outputOrder(b.output);
  });
  return pairs;
}

}  // namespace reportgen
