/*
 * Checks the directory name, the row-limit helper and the histogram on small hand-made tallies,
 * comparing both the returned values and the printed text.
 */
#include "reportgen/report_architecture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/console.h"

namespace reportgen {
namespace {

TEST(ArchitectureLimits, NamesAndTheAllRowsLimit) {
  EXPECT_EQ(architectureDirectoryName(12), "Architecture_12");
  EXPECT_EQ(architectureDirectoryName(-3), "Architecture_-3");
  TallyList tallies(2);
  tallies[0].images.resize(3);
  tallies[1].images.resize(7);
  EXPECT_EQ(longestImageList(tallies, 5), 7u);
  EXPECT_EQ(longestImageList(tallies, 20), 20u);
  EXPECT_EQ(longestImageList({}, 0), 0u);
  // A negative partial limit is a very large unsigned one.
  EXPECT_EQ(longestImageList(tallies, static_cast<uint32_t>(-1)), 0xFFFFFFFFu);
}

TEST(BuildHistogram, ListsThePercentagesOfRankedTallies) {
  TallyList tallies(2);
  // The second and third numbers are failures and appearances: 2 of 3 gives 66, the fraction
  // dropped, and 1 of 3 gives 33.
  tallies[0].images = {{0, 2, 3}, {1, 1, 3}, {2, 0, 4}};
  // 2 of 6 is 33 again and joins the first category's entry; 5 of 5 must be listed first although
  // it is added last.
  tallies[1].images = {{3, 2, 6}, {4, 5, 5}};
  testing::internal::CaptureStdout();
  const ErrorHistogram histogram = buildHistogram(tallies);
  // Flushed before the capture is read, so that buffered lines are in it.
  platform::flushConsole();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Creando Indices\nIndices creados\n100 -- 1\n66 -- 1\n33 -- 2\n0 -- 1\n");
  EXPECT_EQ(histogram.percentages, (std::vector<int32_t>{100, 66, 33, 0}));
  EXPECT_EQ(histogram.imageCounts, (std::vector<int32_t>{1, 1, 2, 1}));

  testing::internal::CaptureStdout();
  // Without tallies both headings are still printed, with no entries after them.
  const ErrorHistogram empty = buildHistogram({});
  platform::flushConsole();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Creando Indices\nIndices creados\n");
  EXPECT_TRUE(empty.percentages.empty());
}

}  // namespace
}  // namespace reportgen
