#include "reportgen/report_label_issues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"

namespace reportgen {
namespace {

// An architecture read with one vector per image (links 0 to 4), the
// given classes 0, 0, 1, 1, 1.
ArchitectureInput readWith(int32_t architecture, const std::vector<std::vector<float>>& rows) {
  ArchitectureInput input;
  input.summary.architecture = architecture;
  input.heldOutSelected = true;
  input.scores = makeScoreMatrix(2);
  const int32_t targets[] = {0, 0, 1, 1, 1};
  for (size_t r = 0; r < rows.size(); ++r)
    addScoreVector(input.scores, static_cast<LinkId>(r), targets[r], rows[r].data());
  return input;
}

const std::vector<std::vector<float>> kFirst = {
    {0.9f, 0.1f}, {0.8f, 0.2f}, {0.25f, 0.75f}, {0.2f, 0.8f}, {0.9f, 0.1f}};
const std::vector<std::vector<float>> kSecond = {
    {0.7f, 0.3f}, {0.6f, 0.4f}, {0.25f, 0.75f}, {0.3f, 0.7f}, {0.05f, 0.95f}};

// All together is the mean of the architectures' means: image 4 (given 1)
// scores 0.475 and 0.525 there, its given class highest, which is no
// issue, though the first architecture, which scores it 0.9 and 0.1, flags
// it.
TEST(ReportLabelIssues, AllTogetherTakesTheMeanOfTheArchitectures) {
  ExperimentSummary summary;
  AllScores all;
  const ImageCatalog catalog = makeImageCatalog("file:///x/");
  for (const auto& [architecture, rows] : {std::pair{3, kFirst}, std::pair{4, kSecond}}) {
    ArchitectureInput input = readWith(architecture, rows);
    findArchitectureLabelIssues(input, false, catalog, all);
    EXPECT_TRUE(input.scores.links.empty()) << "the matrix is let go";
    summary.architectures.push_back(input.summary);
  }
  ASSERT_EQ(summary.architectures[0].labelIssues.flagged.size(), 1u);
  EXPECT_EQ(summary.architectures[0].labelIssues.flagged[0].link, 4);
  EXPECT_TRUE(summary.architectures[1].labelIssues.flagged.empty());
  ASSERT_EQ(all.matrix.links.size(), 5u);
  EXPECT_EQ(all.matrix.counts[4], 2);
  findAllLabelIssues(all, false, catalog, summary);
  EXPECT_EQ(summary.allLabelIssues.state, LabelIssueState::Found);
  EXPECT_EQ(summary.allLabelIssues.images, 5);
  EXPECT_TRUE(summary.allLabelIssues.flagged.empty());
  EXPECT_TRUE(all.matrix.links.empty());
}

// A run's only architecture is all together; an architecture whose matrix
// was too large leaves all together without its rows, so it is not looked
// for either, and one line on standard error names both.
TEST(ReportLabelIssues, TheOnlyArchitectureIsAllAndTooLargeIsSaidOnce) {
  const ImageCatalog catalog = makeImageCatalog("file:///x/");
  ExperimentSummary only;
  AllScores unused;
  ArchitectureInput input = readWith(3, kFirst);
  findArchitectureLabelIssues(input, true, catalog, unused);
  only.architectures.push_back(input.summary);
  findAllLabelIssues(unused, true, catalog, only);
  EXPECT_FALSE(unused.made);
  ASSERT_EQ(only.allLabelIssues.flagged.size(), 1u);
  EXPECT_EQ(only.allLabelIssues.flagged[0].link, 4);

  ExperimentSummary summary;
  AllScores all;
  ArchitectureInput fits = readWith(3, kFirst);
  ArchitectureInput large = readWith(4, kSecond);
  large.scores = makeScoreMatrix(2, 2);
  for (LinkId link = 0; link < 2; ++link) addScoreVector(large.scores, link, 0, kSecond[0].data());
  for (ArchitectureInput* each : {&fits, &large}) {
    findArchitectureLabelIssues(*each, false, catalog, all);
    summary.architectures.push_back(each->summary);
  }
  findAllLabelIssues(all, false, catalog, summary);
  EXPECT_EQ(summary.architectures[0].labelIssues.state, LabelIssueState::Found);
  EXPECT_EQ(summary.architectures[1].labelIssues.state, LabelIssueState::TooLarge);
  EXPECT_EQ(summary.allLabelIssues.state, LabelIssueState::TooLarge);
  testing::internal::CaptureStderr();
  printLabelIssuesSkipped(summary);
  printLabelIssuesSkipped(only);
  platform::flushConsole();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "reportgen: possibly mislabelled images not looked for (architecture 4, all "
            "architectures together): the held-out scores would hold more than 20000000 image "
            "x class values, the most kept\n");
}

// A run's only architecture, too large, is named once: it is all together
// as well, which is not named again.
TEST(ReportLabelIssues, ALoneArchitectureTooLargeIsNamedOnlyAsItself) {
  const ImageCatalog catalog = makeImageCatalog("file:///x/");
  ExperimentSummary only;
  AllScores unused;
  ArchitectureInput large = readWith(3, kFirst);
  large.scores = makeScoreMatrix(2, 2);
  for (LinkId link = 0; link < 2; ++link) addScoreVector(large.scores, link, 0, kFirst[0].data());
  findArchitectureLabelIssues(large, true, catalog, unused);
  only.architectures.push_back(large.summary);
  findAllLabelIssues(unused, true, catalog, only);
  EXPECT_EQ(only.allLabelIssues.state, LabelIssueState::TooLarge);
  testing::internal::CaptureStderr();
  printLabelIssuesSkipped(only);
  platform::flushConsole();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "reportgen: possibly mislabelled images not looked for (architecture 3): the held-out "
            "scores would hold more than 20000000 image x class values, the most kept\n");
}

}  // namespace
}  // namespace reportgen
