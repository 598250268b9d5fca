#include "reportgen/tally/score_matrix.h"

#include <gtest/gtest.h>

namespace reportgen {
namespace {

// A row per link and target class, in the order they first come; the sums
// in single precision, divided by the count.
TEST(ScoreMatrix, AnImagesVectorsAddUpToTheirMeanPerTargetClass) {
  ScoreMatrix m = makeScoreMatrix(3);
  const float a[] = {0.2f, 0.7f, 0.1f}, b[] = {0.4f, 0.5f, 0.1f}, c[] = {1.0f, 0.0f, 0.0f};
  addScoreVector(m, 5, 1, a);
  addScoreVector(m, 2, 0, c);
  addScoreVector(m, 5, 1, b);
  addScoreVector(m, 5, 2, c);  // the same image under another target class
  ASSERT_EQ(m.links, (std::vector<LinkId>{5, 2, 5}));
  EXPECT_EQ(m.targets, (std::vector<int32_t>{1, 0, 2}));
  EXPECT_EQ(m.counts, (std::vector<int32_t>{2, 1, 1}));
  EXPECT_EQ(m.added, 4);
  EXPECT_FALSE(m.onlyOneHot);
  finishMeans(m);
  EXPECT_EQ(m.values[0], (0.2f + 0.4f) / 2.0f);
  EXPECT_EQ(m.values[1], (0.7f + 0.5f) / 2.0f);
  EXPECT_EQ(m.values[3], 1.0f);
  EXPECT_EQ(m.values[8], 0.0f);
}

TEST(ScoreMatrix, OneHotVectorsAreTold) {
  ScoreMatrix m = makeScoreMatrix(2);
  const float one[] = {0.0f, 1.0f}, other[] = {1.0f, 0.0f}, none[] = {0.5f, 0.5f};
  addScoreVector(m, 0, 0, one);
  addScoreVector(m, 1, 0, other);
  EXPECT_TRUE(m.onlyOneHot);
  addScoreVector(m, 1, 0, none);
  EXPECT_FALSE(m.onlyOneHot);
}

// Beyond its most values the matrix is emptied and takes nothing more.
TEST(ScoreMatrix, AMatrixBeyondItsMostValuesIsEmptied) {
  ScoreMatrix m = makeScoreMatrix(4, 8);
  const float v[] = {0.25f, 0.25f, 0.25f, 0.25f};
  addScoreVector(m, 0, 0, v);
  addScoreVector(m, 1, 0, v);
  EXPECT_FALSE(m.tooLarge);
  addScoreVector(m, 0, 0, v);  // a row it has
  EXPECT_FALSE(m.tooLarge);
  addScoreVector(m, 2, 0, v);  // a third row: 12 values
  EXPECT_TRUE(m.tooLarge);
  EXPECT_TRUE(m.links.empty());
  EXPECT_TRUE(m.values.empty());
  addScoreVector(m, 0, 0, v);
  EXPECT_TRUE(m.links.empty());
}

// All together: the mean over the architectures of their means, one-hot
// where each architecture's classifications were.
TEST(ScoreMatrix, AllTogetherAddsTheArchitecturesMeans) {
  ScoreMatrix first = makeScoreMatrix(2), second = makeScoreMatrix(2);
  const float a[] = {0.2f, 0.8f}, b[] = {0.6f, 0.4f}, one[] = {0.0f, 1.0f};
  addScoreVector(first, 3, 1, a);
  addScoreVector(first, 3, 1, b);
  addScoreVector(second, 3, 1, one);
  addScoreVector(second, 4, 0, one);
  finishMeans(first);
  finishMeans(second);
  ScoreMatrix all = makeScoreMatrix(2);
  addArchitectureMeans(all, first);
  addArchitectureMeans(all, second);
  finishMeans(all);
  ASSERT_EQ(all.links, (std::vector<LinkId>{3, 4}));
  EXPECT_EQ(all.counts, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(all.values[1], ((0.8f + 0.4f) / 2.0f + 1.0f) / 2.0f);
  EXPECT_FALSE(all.onlyOneHot);
  ScoreMatrix hot = makeScoreMatrix(2);
  addArchitectureMeans(hot, second);
  EXPECT_TRUE(hot.onlyOneHot);
}

}  // namespace
}  // namespace reportgen
