#include "reportgen/read_architecture.h"

#include <gtest/gtest.h>

namespace reportgen {
namespace {

TEST(CountFileConfusions, CountsEveryPairInOrder) {
  // (target, output) of blocks; n = 3 classes. Outputs 7 and 9 lie beyond
  // the classes, -1 is no winner.
  const ResultBlocks blocks = {{1, 2, 2}, {2, 0, -1}, {3, 2, 2}, {4, 1, 0},  {5, 0, 9},
                               {6, 0, 0}, {7, 0, 9},  {8, 2, 7}, {9, 0, -1}, {10, 1, 1}};
  struct Expected {
    int32_t target, output;
    int64_t count;
  };
  const Expected expected[] = {{0, -1, 2}, {0, 0, 1}, {0, 9, 2}, {1, 0, 1},
                               {1, 1, 1},  {2, 2, 2}, {2, 7, 1}};
  for (int32_t n : {3, 2000}) {  // in the table, and sorted
    SCOPED_TRACE("n = " + std::to_string(n));
    std::vector<FileConfusion> confusions;
    countFileConfusions(1, 4, n, blocks, confusions);
    ASSERT_EQ(confusions.size(), std::size(expected));
    for (size_t k = 0; k < confusions.size(); ++k) {
      EXPECT_EQ(confusions[k].kind, 1u);
      EXPECT_EQ(confusions[k].run, 4);
      EXPECT_EQ(confusions[k].target, expected[k].target) << k;
      EXPECT_EQ(confusions[k].output, expected[k].output) << k;
      EXPECT_EQ(confusions[k].count, expected[k].count) << k;
    }
  }
}

}  // namespace
}  // namespace reportgen
