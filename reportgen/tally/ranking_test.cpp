/*
 * Checks the ranking of images by failure rate, the keys behind it, and the histogram of failure
 * percentages. Sorting is tested on small lists written out by hand and on generated lists
 * compared with a stable sort, because sortByFailureRate works in two ways: it distributes images
 * by key up to 64 distinct keys and falls back to a stable sort beyond that. Both ways must give
 * the same order. The tallies are written as link, failures, appearances.
 */
#include "reportgen/tally/ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/console.h"

namespace reportgen {
namespace {

// Images are told apart by their link numbers.
std::vector<LinkId> sortedLinks(ImageTallies images) {
  // The list is taken by value, so the in-place sort leaves the table of cases untouched.
  sortByFailureRate(images);
  std::vector<LinkId> links;
  for (const ImageTally& t : images) links.push_back(t.link);
  return links;
}

// These lists have few distinct keys, so those of two or more images take the path that
// distributes by key. In the third case the keys are 333333, 666666, 333333 and 0: link 2 moves to
// the front, and links 1 and 3 tie and stay in that order.
TEST(SortByFailureRate, DescendingKeyWithEqualKeysInTheirOrder) {
  struct Case {
    const char* what;
    ImageTallies images;
    std::vector<LinkId> expected;
  };
  const Case cases[] = {
      {"empty", {}, {}},
      {"one", {{1, 0, 1}}, {1}},
      {"1/3, 2/3, 2/6, 0/5", {{1, 1, 3}, {2, 2, 3}, {3, 2, 6}, {4, 0, 5}}, {2, 1, 3, 4}},
      {"1/1 before 99/100", {{1, 99, 100}, {2, 1, 1}}, {2, 1}},
      {"never failed keep url order", {{1, 0, 2}, {2, 1, 2}, {3, 0, 1}, {4, 0, 7}}, {2, 1, 3, 4}},
      {"beyond 2147 failures", {{1, 2999, 3000}, {2, 3000, 3000}}, {2, 1}},
      // 1/39 and 1/40 differ only in the fifth decimal; 1/3 and 333333 in
      // a million only below the millionth, so they count as equal.
      {"1/40 after 1/39", {{1, 1, 40}, {2, 1, 39}}, {2, 1}},
      {"equal in millionths", {{1, 333333, 1000000}, {2, 1, 3}, {3, 333334, 1000000}}, {3, 1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(sortedLinks(c.images), c.expected) << c.what;
}

// Lists with a few distinct keys, with as many as are distributed by key,
// one more, and hundreds: always the stable descending order.
TEST(SortByFailureRate, EqualsAStableSortWhateverTheNumberOfKeys) {
  // (13 appearances give 59 distinct keys, 14 give 65.)
  for (int appearancesUpTo : {1, 2, 10, 13, 14, 40}) {
    SCOPED_TRACE(appearancesUpTo);
    // Each limit gets its own fixed seed, so the lists differ from one another but are the same on
    // every run.
    uint32_t state = 7u + static_cast<uint32_t>(appearancesUpTo);
    ImageTallies images;
    for (int i = 0; i < 5000; ++i) {
      state = state * 1103515245u + 12345u;
      // At least 1, because the key divides by the appearances; failures then run from 0 to that
      // number, which keeps the rate between 0 and 1.
      const int32_t appearances = 1 + static_cast<int32_t>((state >> 8) % appearancesUpTo);
      const int32_t failures = static_cast<int32_t>((state >> 20) % (appearances + 1));
      // The link is the starting position, so images with equal keys must come out with ascending
      // links; a swap among ties shows up in the comparison.
      images.push_back({i, failures, appearances});
    }
    // The expected order from the failure rate in millionths, truncated,
    // worked out here rather than by the key under test.
    auto millionths = [](const ImageTally& t) {
      return static_cast<int64_t>(t.failures) * 1000000 / t.appearances;
    };
    // Copied before sortByFailureRate reorders images in place.
    ImageTallies expected = images;
    std::stable_sort(
        expected.begin(), expected.end(),
        [&](const ImageTally& a, const ImageTally& b) { return millionths(a) > millionths(b); });
    sortByFailureRate(images);
    ASSERT_EQ(images.size(), expected.size());
    for (size_t i = 0; i < images.size(); ++i) {
      // ASSERT stops at the first difference, since one misplaced image would otherwise report a
      // failure for many positions after it.
      ASSERT_EQ(images[i].link, expected[i].link) << i;
      ASSERT_EQ(images[i].failures, expected[i].failures) << i;
      ASSERT_EQ(images[i].appearances, expected[i].appearances) << i;
    }
  }
}

TEST(SortByFailureRate, MovesWholeTallies) {
  ImageTallies images = {{1, 0, 4}, {2, 3, 4}};
  sortByFailureRate(images);
  EXPECT_EQ(images[0].link, 2);
  EXPECT_EQ(images[0].failures, 3);
  EXPECT_EQ(images[0].appearances, 4);
  EXPECT_EQ(images[1].link, 1);
  EXPECT_EQ(images[1].appearances, 4);
}

// Fractions are cut off, not rounded: 2/3 gives 666666 and 66, not 666667 and 67. The large counts
// need the 64-bit product: 5000 x 1000000 and 30000000 x 100 both exceed the 32-bit range.
TEST(RankingKey, TruncatesLikeTheIntegerDivision) {
  EXPECT_EQ(rankingKey({0, 1, 3}), 333333);
  EXPECT_EQ(rankingKey({0, 2, 6}), 333333);
  EXPECT_EQ(rankingKey({0, 2, 3}), 666666);
  EXPECT_EQ(rankingKey({0, 1, 1}), 1000000);
  EXPECT_EQ(rankingKey({0, 5000, 5000}), 1000000);  // no 32-bit overflow
  EXPECT_EQ(failurePercentage({0, 2, 3}), 66);
  EXPECT_EQ(failurePercentage({0, 1, 3}), 33);
  EXPECT_EQ(failurePercentage({0, 30000000, 30000000}), 100);
}

// Each case adds its percentages one by one to the starting lists. For 10, 30, 20, 30, 5: 30 goes
// before 10, 20 between them, the second 30 raises its count to 2, and 5 goes to the end. Both 0
// and 100 are accepted, 101 and negative values are dropped. In the third case the count 3 must
// move along with its percentage 50.
TEST(AddToHistogram, KeepsDistinctPercentagesDescending) {
  struct Case {
    std::vector<int32_t> startPercentages, startCounts, added;
    std::vector<int32_t> percentages, counts;
  };
  const Case cases[] = {
      {{}, {}, {50, 80, 50, 0, 100, 101, -1}, {100, 80, 50, 0}, {1, 1, 2, 1}},
      {{}, {}, {0}, {0}, {1}},
      {{50}, {3}, {100}, {100, 50}, {1, 3}},
      {{}, {}, {10, 30, 20, 30, 5}, {30, 20, 10, 5}, {2, 1, 1, 1}},
      {{}, {}, {101, -5}, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> percentages = c.startPercentages;
    std::vector<int32_t> counts = c.startCounts;
    for (int32_t p : c.added) addToHistogram(p, percentages, counts);
    EXPECT_EQ(percentages, c.percentages);
    EXPECT_EQ(counts, c.counts);
  }
}

// The limit is a lower bound, not a cap: with lists of 3 and 7 images, 5 gives 7 while 20 stays
// 20.
TEST(ArchitectureLimits, TheLongestImageList) {
  TallyList tallies(2);
  tallies[0].images.resize(3);
  tallies[1].images.resize(7);
  EXPECT_EQ(longestImageList(tallies, 5), 7u);
  EXPECT_EQ(longestImageList(tallies, 20), 20u);
  EXPECT_EQ(longestImageList({}, 0), 0u);
  // A negative partial limit is a very large unsigned one.
  EXPECT_EQ(longestImageList(tallies, static_cast<uint32_t>(-1)), 0xFFFFFFFFu);
}

// The percentages arrive as 66, 33, 0 and then 33, 100. Both categories feed one histogram, so 1/3
// and 2/6 share the entry 33 with count 2, and 100 still comes out first although it was met last.
TEST(BuildHistogram, ListsThePercentagesOfRankedTallies) {
  TallyList tallies(2);
  tallies[0].images = {{0, 2, 3}, {1, 1, 3}, {2, 0, 4}};
  tallies[1].images = {{3, 2, 6}, {4, 5, 5}};
  testing::internal::CaptureStdout();
  const ErrorHistogram histogram = buildHistogram(tallies);
  platform::flushConsole();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Creando Indices\nIndices creados\n100 -- 1\n66 -- 1\n33 -- 2\n0 -- 1\n");
  EXPECT_EQ(histogram.percentages, (std::vector<int32_t>{100, 66, 33, 0}));
  EXPECT_EQ(histogram.imageCounts, (std::vector<int32_t>{1, 1, 2, 1}));

  // Without tallies the two messages are still printed, with no entry lines after them.
  testing::internal::CaptureStdout();
  const ErrorHistogram empty = buildHistogram({});
  platform::flushConsole();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Creando Indices\nIndices creados\n");
  EXPECT_TRUE(empty.percentages.empty());
}

}  // namespace
}  // namespace reportgen
