#include "winning_scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "snnsfiles/output_values.h"

namespace {

using predimport::ScoreWriting;

// Values as the simulator writes them, "[0.69999 0.7]".
std::string shown(const std::vector<double>& values) {
  std::string text = "[";
  for (size_t k = 0; k < values.size(); ++k) {
    if (k) text += " ";
    snnsfiles::appendOutputValue(text, values[k]);
  }
  return text + "]";
}

std::string writingText(const ScoreWriting& w) {
  return std::string(w.lowered ? " lowered" : "") + (w.raised ? " raised" : "") +
         (w.cleared ? " cleared" : "");
}

// letWin on written scores in header order, the classes' order given by
// `classPlace`; what it wrote, what it took, and the report's winner.
std::string won(std::vector<double> written, const std::vector<size_t>& classPlace, size_t winner) {
  const ScoreWriting w = predimport::letWin(written, classPlace, winner);
  std::vector<size_t> classOrder(classPlace.size());
  for (size_t s = 0; s < classPlace.size(); ++s) classOrder[classPlace[s]] = s;
  return shown(written) + writingText(w) + " -> " +
         std::to_string(predimport::reportWinner(written, classOrder));
}

TEST(WinningScores, TheWinnerWinsByTheReportsRule) {
  const std::vector<size_t> same = {0, 1, 2};
  const std::vector<size_t> reversed = {2, 1, 0};  // the header's last score is class 0
  struct Case {
    std::vector<double> written;
    const std::vector<size_t>& classPlace;
    size_t winner;
    std::string expected;
  } cases[] = {
      {{0.1, 0.7, 0.2}, same, 1, "[0.1 0.7 0.2] -> 1"},
      {{0.7, 0.7, 0.2}, same, 0, "[0.7 0.69999 0.2] lowered -> 0"},
      {{0.7, 0.7, 0.2}, same, 1, "[0.69999 0.7 0.2] lowered -> 1"},
      // The header's first is the classes' last: the report alone would
      // take it for 0.7, not for 0.3.
      {{0.3, 0.3, 0.1}, reversed, 0, "[0.3 0.29999 0.1] lowered -> 0"},
      {{0.3, 0.3, 0.1}, reversed, 1, "[0.29999 0.3 0.1] lowered -> 1"},
      {{1, 1, 1}, same, 2, "[0.99999 0.99999 1] lowered -> 2"},
      {{0.00001, 0.00001, 0}, same, 1, "[0 0.00001 0] lowered -> 1"},
      // Not above 0: the winner is written as 0.00001, rivals above it as 0.
      {{0.5, 0, -1}, same, 1, "[0 0.00001 -1] lowered raised -> 1"},
      {{-0.5, -2, -1}, same, 1, "[-0.5 0.00001 -1] raised -> 1"},
      {{0.2, 0.7, 0.9}, same, 0, "[0.2 0.19999 0.19999] lowered -> 0"},
      // Beyond 256 a float cannot tell 0.00001 apart: the earlier rival
      // goes below the float under the winner's value.
      {{1000.00004, 1000.00005, 0}, same, 1, "[1000 1000.00005 0] lowered -> 1"},
      {{1000.00005, 1000.00005, 0}, same, 1, "[1000 1000.00005 0] lowered -> 1"},
      {{1000.00005, 1000.00005, 0}, same, 0, "[1000.00005 1000.00004 0] lowered -> 0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(won(c.written, c.classPlace, c.winner), c.expected) << shown(c.written);
}

TEST(WinningScores, NoWinnerLeavesNoScoreAboveZero) {
  struct Case {
    std::vector<double> written;
    std::string expected;
  } cases[] = {
      {{0.1, 0.7, -0.2}, "[0 0 -0.2] cleared"},
      {{0, -1, -0.00001}, "[0 -1 -0.00001]"},
  };
  for (const Case& c : cases) {
    std::vector<double> written = c.written;
    const ScoreWriting w = predimport::letNoneWin(written);
    EXPECT_EQ(shown(written) + writingText(w), c.expected) << shown(c.written);
    EXPECT_EQ(predimport::reportWinner(written, {0, 1, 2}), -1);
  }
}

// Whatever the values and the winner: the report's rule decodes the
// winner, its value stays (or is 0.00001 where it was not above 0), every
// other value is below it and at most what it was, and each reads back as
// itself once written.
TEST(WinningScores, TheReportDecodesTheWinnerForAnyValues) {
  const double pool[] = {0,      0.00001,   0.3,  0.5,        0.7,        0.9,          1,
                         12.5,   255.99999, 256,  1000.00005, 1000.00004, 123456.78901, -0.5,
                         3.4e38, 3.5e38,    1e300};
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    const size_t count = 1 + random() % 5;
    std::vector<double> written(count);
    for (double& value : written) value = pool[random() % std::size(pool)];
    std::vector<size_t> classOrder(count);
    for (size_t k = 0; k < count; ++k) classOrder[k] = k;
    std::shuffle(classOrder.begin(), classOrder.end(), random);
    std::vector<size_t> classPlace(count);
    for (size_t p = 0; p < count; ++p) classPlace[classOrder[p]] = p;
    const size_t winner = random() % count;
    const std::vector<double> before = written;
    predimport::letWin(written, classPlace, winner);
    const std::string what = shown(before) + " winner " + std::to_string(winner);
    ASSERT_EQ(predimport::reportWinner(written, classOrder), static_cast<int32_t>(winner))
        << what << " -> " << shown(written);
    EXPECT_EQ(written[winner], before[winner] > 0 ? before[winner] : 0.00001) << what;
    for (size_t s = 0; s < count; ++s) {
      EXPECT_EQ(snnsfiles::writtenOutputValue(written[s]), written[s]) << what;
      if (s == winner) continue;
      EXPECT_LT(written[s], written[winner]) << what;
      EXPECT_LE(written[s], before[s]) << what;
    }
  }
}

}  // namespace
