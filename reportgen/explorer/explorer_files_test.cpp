#include "reportgen/explorer/explorer_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reportgen {
namespace {

ArchitectureSummary architecture(int32_t number, const std::string& name, size_t classes) {
  ArchitectureSummary a;
  a.architecture = number;
  a.name = name;
  a.kinds = {{"train", {}}, {"test", {}}};
  a.categoryPatterns.assign(classes, 1);
  return a;
}

TEST(ExplorerSummary, NamesArchitecturesByPlaceAndClassesAsThePagesLabelThem) {
  ExperimentSummary summary;
  // One named, one without a name, one with a name that needs escaping;
  // the classes are those of the widest architecture, named in part.
  summary.architectures = {architecture(3, "svc", 2), architecture(4, "", 3),
                           architecture(5, "a \"b\" \\c", 1)};
  summary.classNames.names = {"zero", ""};
  EXPECT_EQ(explorerSummaryLine(summary, {3, 4, 5}),
            "EXPLORER.summary({kinds:[\"train\",\"test\"],architectures:[3,4,5],"
            "architectureNames:[\"svc\",\"\",\"a \\\"b\\\" \\\\c\"],"
            "classes:[\"0 zero\",\"class 1\",\"class 2\"]});");
  // Only the architectures whose data is written, in their order; one the
  // summary lacks has no name.
  EXPECT_EQ(explorerSummaryLine(summary, {5, 9}),
            "EXPLORER.summary({kinds:[\"train\",\"test\"],architectures:[5,9],"
            "architectureNames:[\"a \\\"b\\\" \\\\c\",\"\"],"
            "classes:[\"0 zero\",\"class 1\",\"class 2\"]});");
}

TEST(ExplorerSummary, AnEmptyExperimentHasEmptyLists) {
  EXPECT_EQ(explorerSummaryLine(ExperimentSummary{}, {}),
            "EXPLORER.summary({kinds:[],architectures:[],architectureNames:[],classes:[]});");
}

// Each scope's state and its flagged images in rank order, each the place
// of its link in url order, its given and its suggested class, in codes of
// the widths the line starts with (65 links: two digits, link 1 at place
// 63, "0_"; 3 classes: one).
TEST(ExplorerLabelIssues, EachScopeItsStateAndItsImagesInRankOrder) {
  ExperimentSummary summary;
  summary.architectures = {architecture(3, "", 3), architecture(4, "", 3)};
  summary.architectures[0].labelIssues.state = LabelIssueState::Found;
  summary.architectures[0].labelIssues.flagged = {{64, 2, 0, 0.1f, 0.2}, {1, 0, 1, 0.3f, 0.4}};
  summary.architectures[1].labelIssues.state = LabelIssueState::OneHot;
  summary.allLabelIssues.state = LabelIssueState::TooLarge;
  platform::LargeVector<int32_t> ranks(65);
  for (int32_t link = 0; link < 65; ++link) ranks[static_cast<size_t>(link)] = 64 - link;
  EXPECT_EQ(explorerLabelIssuesLine(summary, ranks),
            "EXPLORER.issues(2,1,[{a:3,s:\"found\",c:\"00200_01\"},{a:4,s:\"onehot\",c:\"\"},"
            "{a:\"all\",s:\"toolarge\",c:\"\"}]);");
  summary.architectures.clear();
  summary.allLabelIssues = ScopeLabelIssues();
  EXPECT_EQ(explorerLabelIssuesLine(summary, {}),
            "EXPLORER.issues(1,1,[{a:\"all\",s:\"noheldout\",c:\"\"}]);");
}

}  // namespace
}  // namespace reportgen
