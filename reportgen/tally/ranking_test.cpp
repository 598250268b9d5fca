#include "reportgen/tally/ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace reportgen {
namespace {

std::vector<std::string> sortedUrls(ImageTallies images) {
  sortByFailureRate(images);
  std::vector<std::string> urls;
  for (const ImageTally& t : images) urls.emplace_back(t.url);
  return urls;
}

TEST(SortByFailureRate, DescendingKeyWithEqualKeysInTheirOrder) {
  struct Case {
    const char* what;
    ImageTallies images;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"empty", {}, {}},
      {"one", {{"a", 0, 1}}, {"a"}},
      {"1/3, 2/3, 2/6, 0/5",
       {{"first", 1, 3}, {"second", 2, 3}, {"third", 2, 6}, {"fourth", 0, 5}},
       {"second", "first", "third", "fourth"}},
      {"1/1 before 99/100", {{"a", 99, 100}, {"b", 1, 1}}, {"b", "a"}},
      {"never failed keep url order",
       {{"a", 0, 2}, {"b", 1, 2}, {"c", 0, 1}, {"d", 0, 7}},
       {"b", "a", "c", "d"}},
      {"beyond 2147 failures", {{"a", 2999, 3000}, {"b", 3000, 3000}}, {"b", "a"}},
      // 1/39 and 1/40 differ only in the fifth decimal; 1/3 and 333333 in
      // a million only below the millionth, so they count as equal.
      {"1/40 after 1/39", {{"a", 1, 40}, {"b", 1, 39}}, {"b", "a"}},
      {"equal in millionths",
       {{"a", 333333, 1000000}, {"b", 1, 3}, {"c", 333334, 1000000}},
       {"c", "a", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(sortedUrls(c.images), c.expected) << c.what;
}

// Lists with a few distinct keys, with as many as are distributed by key,
// one more, and hundreds: always the stable descending order.
TEST(SortByFailureRate, EqualsAStableSortWhateverTheNumberOfKeys) {
  // (13 appearances give 59 distinct keys, 14 give 65.)
  for (int appearancesUpTo : {1, 2, 10, 13, 14, 40}) {
    SCOPED_TRACE(appearancesUpTo);
    uint32_t state = 7u + static_cast<uint32_t>(appearancesUpTo);
    std::vector<std::string> urls;
    ImageTallies images;
    for (int i = 0; i < 5000; ++i) urls.push_back("u" + std::to_string(i));
    for (int i = 0; i < 5000; ++i) {
      state = state * 1103515245u + 12345u;
      const int32_t appearances = 1 + static_cast<int32_t>((state >> 8) % appearancesUpTo);
      const int32_t failures = static_cast<int32_t>((state >> 20) % (appearances + 1));
      images.push_back({urls[static_cast<size_t>(i)], failures, appearances});
    }
    // The expected order from the failure rate in millionths, truncated,
    // worked out here rather than by the key under test.
    auto millionths = [](const ImageTally& t) {
      return static_cast<int64_t>(t.failures) * 1000000 / t.appearances;
    };
    ImageTallies expected = images;
    std::stable_sort(
        expected.begin(), expected.end(),
        [&](const ImageTally& a, const ImageTally& b) { return millionths(a) > millionths(b); });
    sortByFailureRate(images);
    ASSERT_EQ(images.size(), expected.size());
    for (size_t i = 0; i < images.size(); ++i) {
      ASSERT_EQ(images[i].url, expected[i].url) << i;
      ASSERT_EQ(images[i].failures, expected[i].failures) << i;
      ASSERT_EQ(images[i].appearances, expected[i].appearances) << i;
    }
  }
}

TEST(SortByFailureRate, MovesWholeTallies) {
  ImageTallies images = {{"a", 0, 4}, {"b", 3, 4}};
  sortByFailureRate(images);
  EXPECT_EQ(images[0].url, "b");
  EXPECT_EQ(images[0].failures, 3);
  EXPECT_EQ(images[0].appearances, 4);
  EXPECT_EQ(images[1].url, "a");
  EXPECT_EQ(images[1].appearances, 4);
}

TEST(RankingKey, TruncatesLikeTheIntegerDivision) {
  EXPECT_EQ(rankingKey({"", 1, 3}), 333333);
  EXPECT_EQ(rankingKey({"", 2, 6}), 333333);
  EXPECT_EQ(rankingKey({"", 2, 3}), 666666);
  EXPECT_EQ(rankingKey({"", 1, 1}), 1000000);
  EXPECT_EQ(rankingKey({"", 5000, 5000}), 1000000);  // no 32-bit overflow
  EXPECT_EQ(failurePercentage({"", 2, 3}), 66);
  EXPECT_EQ(failurePercentage({"", 1, 3}), 33);
  EXPECT_EQ(failurePercentage({"", 30000000, 30000000}), 100);
}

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

}  // namespace
}  // namespace reportgen
