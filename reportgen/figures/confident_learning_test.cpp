#include "reportgen/figures/confident_learning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace reportgen {
namespace {

struct Set {
  std::vector<float> p;
  std::vector<int32_t> labels;
  int32_t classes;
};

LabelIssues find(const Set& set) {
  return findLabelIssues(set.p.data(), set.labels.data(), set.labels.size(), set.classes);
}

std::vector<int32_t> rowsOf(const LabelIssues& found) {
  std::vector<int32_t> rows;
  for (const LabelIssue& issue : found.issues) rows.push_back(issue.row);
  return rows;
}

TEST(ConfidentLearning, ACleanSetHasNoIssues) {
  const Set set{{0.8f, 0.1f, 0.1f, 0.7f, 0.2f, 0.1f, 0.1f, 0.8f, 0.1f, 0.2f, 0.7f, 0.1f, 0.1f, 0.1f,
                 0.8f, 0.1f, 0.2f, 0.7f},
                {0, 0, 1, 1, 2, 2},
                3};
  const LabelIssues found = find(set);
  EXPECT_TRUE(found.issues.empty());
  // Every row confident of its own class: the joint is the class counts.
  EXPECT_EQ(found.confidentJoint, (std::vector<int64_t>{2, 0, 0, 0, 2, 0, 0, 0, 2}));
}

// Row 3 (given 0) scores like class 1, row 7 (given 1) like class 0: both
// are flagged, row 7 first (its given class scores 0.05, row 3's 0.1), each
// with the class it scores highest.
TEST(ConfidentLearning, ASwappedPairIsFoundAndRanked) {
  const Set set{{0.8f,  0.1f, 0.1f, 0.8f, 0.1f, 0.1f, 0.8f, 0.1f, 0.1f, 0.1f, 0.8f,
                 0.1f,  0.1f, 0.8f, 0.1f, 0.1f, 0.8f, 0.1f, 0.1f, 0.8f, 0.1f, 0.85f,
                 0.05f, 0.1f, 0.1f, 0.1f, 0.8f, 0.1f, 0.1f, 0.8f, 0.1f, 0.1f, 0.8f},
                {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2},
                3};
  const LabelIssues found = find(set);
  EXPECT_EQ(found.confidentJoint, (std::vector<int64_t>{3, 1, 0, 1, 3, 0, 0, 0, 3}));
  ASSERT_EQ(rowsOf(found), (std::vector<int32_t>{7, 3}));
  EXPECT_EQ(found.issues[0].given, 1);
  EXPECT_EQ(found.issues[0].suggested, 0);
  EXPECT_DOUBLE_EQ(found.issues[0].selfConfidence, double{0.05f});
  EXPECT_DOUBLE_EQ(found.issues[0].normalizedMargin, (double{0.05f} - double{0.85f} + 1) / 2);
  EXPECT_EQ(found.issues[1].given, 0);
  EXPECT_EQ(found.issues[1].suggested, 1);
  EXPECT_DOUBLE_EQ(found.issues[1].normalizedMargin, (double{0.1f} - double{0.8f} + 1) / 2);
}

// A score equal to its class's threshold makes the row confident of it:
// row 1 (0.75 of class 1, whose threshold is 0.75) counts as (0, 1) and is
// flagged; row 2 ties its two scores, 0.5 each, and takes the first class,
// 0, whose threshold (0.5) it meets, so it counts as (1, 0); the first of
// its equal scores is also the class it is said to be.
TEST(ConfidentLearning, AScoreAtItsThresholdIsConfident) {
  const Set set{{0.75f, 0.25f, 0.25f, 0.75f, 0.5f, 0.5f, 0.0f, 1.0f}, {0, 0, 1, 1}, 2};
  EXPECT_EQ(confidentThresholds(set.p.data(), set.labels.data(), 4, 2),
            (std::vector<double>{0.5, 0.75}));
  const LabelIssues found = find(set);
  EXPECT_EQ(found.confidentJoint, (std::vector<int64_t>{1, 1, 1, 1}));
  ASSERT_EQ(rowsOf(found), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(found.issues[1].suggested, 0);
}

// A row confident of two classes with equal scores counts for the first:
// row 4 (given 2) scores 0.4 for classes 0 and 1, each at its threshold
// (the mean of its rows' own scores, 0.4), and 0.2 for its own class
// (threshold 0.5). It counts as (2, 0), is pruned as class 0 and said to
// be class 0.
TEST(ConfidentLearning, EqualScoresAtTheirThresholdsCountForTheFirstClass) {
  const Set set{{0.4f, 0.3f, 0.3f, 0.4f, 0.3f, 0.3f, 0.3f, 0.4f, 0.3f, 0.3f, 0.4f, 0.3f, 0.4f, 0.4f,
                 0.2f, 0.1f, 0.1f, 0.8f},
                {0, 0, 1, 1, 2, 2},
                3};
  const std::vector<double> t = confidentThresholds(set.p.data(), set.labels.data(), 6, 3);
  EXPECT_EQ(t[0], double{0.4f});
  EXPECT_EQ(t[1], double{0.4f});
  const LabelIssues found = find(set);
  EXPECT_EQ(found.confidentJoint, (std::vector<int64_t>{2, 0, 0, 0, 2, 0, 1, 0, 1}));
  EXPECT_EQ(found.pruneCounts[0 * 3 + 2], 1);
  EXPECT_EQ(found.pruneCounts[1 * 3 + 2], 0);
  ASSERT_EQ(rowsOf(found), (std::vector<int32_t>{4}));
  EXPECT_EQ(found.issues[0].suggested, 0);
}

// A class of one image keeps it, whatever its scores; a class no row is
// given has no threshold, so no row is confident of it.
TEST(ConfidentLearning, AClassOfOneImageKeepsIt) {
  const Set set{{0.9f, 0.05f, 0.05f, 0.9f, 0.05f, 0.05f, 0.05f, 0.9f, 0.05f, 0.05f, 0.9f, 0.05f,
                 0.9f, 0.05f, 0.05f},
                {0, 0, 1, 1, 2},
                3};
  EXPECT_TRUE(find(set).issues.empty());
  const std::vector<double> t = confidentThresholds(set.p.data(), set.labels.data(), 5, 3);
  EXPECT_DOUBLE_EQ(t[2], double{0.05f});
  const Set unused{{0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f}, {0, 1}, 3};
  EXPECT_TRUE(std::isinf(confidentThresholds(unused.p.data(), unused.labels.data(), 2, 3)[2]));
}

// A given class keeps at least one row of its own. Class 0's two rows are
// confident of classes 1 and 2; its joint row, {1 (every class counts once
// for itself), 1, 1} scaled to its 2 rows, rounds to {0, 1, 1} (the lowest
// class gives first of equal remainders). Its own count is raised to 1,
// which is taken from the other two: 1 - 1 each, so no row of class 0 is
// pruned, though neither scores class 0 highest.
TEST(ConfidentLearning, AClassWhoseOwnCountRoundsToZeroKeepsOne) {
  const Set set{{0.1f, 0.8f, 0.1f, 0.1f, 0.1f, 0.8f, 0.1f, 0.8f, 0.1f, 0.1f, 0.8f, 0.1f, 0.1f, 0.1f,
                 0.8f, 0.1f, 0.1f, 0.8f},
                {0, 0, 1, 1, 2, 2},
                3};
  const LabelIssues found = find(set);
  EXPECT_EQ(found.confidentJoint, (std::vector<int64_t>{0, 1, 1, 0, 2, 0, 0, 0, 2}));
  // True class by given class: given 0 keeps its 1, prunes none as 1 or 2.
  EXPECT_EQ(found.pruneCounts, (std::vector<int64_t>{1, 0, 0, 0, 2, 0, 0, 0, 2}));
  EXPECT_TRUE(found.issues.empty());
}

// A class its own rows all score 0 gets the lowest threshold, 2e-6, not 0:
// a score of 0 makes no row confident of it. Row 2 (given 0) reaches no
// threshold, 0.3 of class 0's 0.7 and 0.7 of class 1's 0.9, and its 0 for
// class 2 does not count either: it counts for no class.
TEST(ConfidentLearning, AScoreOfZeroIsConfidentOfNoClass) {
  const Set set{{0.9f, 0.1f, 0.0f, 0.9f, 0.1f, 0.0f, 0.3f, 0.7f, 0.0f, 0.1f, 0.9f,
                 0.0f, 0.1f, 0.9f, 0.0f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f},
                {0, 0, 0, 1, 1, 2, 2},
                3};
  const std::vector<double> t = confidentThresholds(set.p.data(), set.labels.data(), 7, 3);
  EXPECT_EQ(t[2], 2e-6);
  const LabelIssues found = find(set);
  // Rows 0 and 1 of class 0 scaled to its 3 rows; class 2 counts once for
  // itself, scaled to its 2.
  EXPECT_EQ(found.confidentJoint, (std::vector<int64_t>{3, 0, 0, 0, 2, 0, 0, 0, 2}));
  EXPECT_TRUE(found.issues.empty());
}

// Of equal margins the earlier row goes first: rows 1 and 2 of class 0
// both score class 1 by 0.5 more than class 0, and the joint prunes one of
// class 0 as class 1 (only row 1 reaches class 1's threshold, 0.75).
TEST(ConfidentLearning, EqualMarginsTakeTheEarlierRow) {
  const Set set{{1.0f,  0.0f,  0.0f, 0.25f, 0.75f, 0.0f, 0.125f, 0.625f, 0.25f, 1.0f, 0.0f, 0.0f,
                 0.25f, 0.75f, 0.0f, 0.25f, 0.75f, 0.0f, 0.0f,   0.0f,   1.0f,  0.0f, 0.0f, 1.0f},
                {0, 0, 0, 0, 1, 1, 2, 2},
                3};
  const LabelIssues found = find(set);
  // Row 0 of the joint, 2, 1 and 0 of class 0's 4 rows, scaled to 8/3,
  // 4/3 and 0 and rounded keeping the total.
  EXPECT_EQ(found.confidentJoint, (std::vector<int64_t>{3, 1, 0, 0, 2, 0, 0, 0, 2}));
  EXPECT_EQ(found.pruneCounts[1 * 3 + 0], 1);
  EXPECT_EQ(rowsOf(found), (std::vector<int32_t>{1}));
}

TEST(ConfidentLearning, RoundingKeepsEachRowsTotal) {
  // Halves go to the even number, then the row's total is made up from the
  // largest remainder, the lowest class first among equals.
  EXPECT_EQ(roundKeepingRowTotals({0.5, 0.5}, 2), (std::vector<int64_t>{1, 0}));
  EXPECT_EQ(roundKeepingRowTotals({1.5, 1.5, 0.0}, 3), (std::vector<int64_t>{1, 2, 0}));
  EXPECT_EQ(roundKeepingRowTotals({2.4, 0.3, 0.3, 1.6, 1.7, 0.7}, 3),
            (std::vector<int64_t>{3, 0, 0, 1, 2, 1}));
}

}  // namespace
}  // namespace reportgen

namespace reportgen {
namespace {

ScoreMatrix matrixOf(const std::vector<std::vector<float>>& rows,
                     const std::vector<int32_t>& targets, int32_t classes) {
  ScoreMatrix m = makeScoreMatrix(classes);
  for (size_t r = 0; r < rows.size(); ++r)
    addScoreVector(m, static_cast<LinkId>(10 + r), targets[r], rows[r].data());
  finishMeans(m);
  return m;
}

// Why a scope shows nothing, in the order the reasons are weighed; what it
// found, by link.
TEST(FindScopeLabelIssues, SaysWhyWhenNotLookedFor) {
  const std::vector<std::vector<float>> scored = {
      {0.9f, 0.1f}, {0.8f, 0.2f}, {0.3f, 0.7f}, {0.2f, 0.8f}, {0.95f, 0.05f}};
  const std::vector<int32_t> targets = {0, 0, 1, 1, 1};
  const ScoreMatrix found = matrixOf(scored, targets, 2);
  EXPECT_EQ(findScopeLabelIssues(found, false, 0).state, LabelIssueState::NoHeldOut);
  const ScopeLabelIssues issues = findScopeLabelIssues(found, true, 4);
  EXPECT_EQ(issues.state, LabelIssueState::Found);
  EXPECT_EQ(issues.images, 5);
  EXPECT_EQ(issues.leftOut, 4);
  ASSERT_EQ(issues.flagged.size(), 1u);  // row 4: given 1, scored as 0
  EXPECT_EQ(issues.flagged[0].link, 14);
  EXPECT_EQ(issues.flagged[0].given, 1);
  EXPECT_EQ(issues.flagged[0].suggested, 0);
  EXPECT_EQ(issues.flagged[0].selfConfidence, 0.05f);
  EXPECT_EQ(findScopeLabelIssues(makeScoreMatrix(2), true, 3).state, LabelIssueState::NoScores);
  const ScoreMatrix oneHot = matrixOf({{1, 0}, {0, 1}, {0, 1}}, {0, 0, 1}, 2);
  EXPECT_EQ(findScopeLabelIssues(oneHot, true, 0).state, LabelIssueState::OneHot);
  ScoreMatrix large = makeScoreMatrix(2, 4);
  for (LinkId link = 0; link < 3; ++link) addScoreVector(large, link, 0, scored[0].data());
  EXPECT_EQ(findScopeLabelIssues(large, true, 0).state, LabelIssueState::TooLarge);
}

}  // namespace
}  // namespace reportgen
