/*
 * Checks the section on possibly mislabelled images in the finished overview page. Each test fills
 * a summary by hand, writes the whole page to the temporary folder and searches the part that
 * sectionOf cuts out. States and flagged images are set directly and no confident learning runs,
 * so the expectations concern only how given results are shown. One test covers counts, pairs and
 * ranked images, the other the reasons for showing none.
 */
#include <gtest/gtest.h>

#include <string>

#include "reportgen/overview/overview_page.h"
#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

// An architecture with one held-out kind that has no runs, and with 40 images looked at, the
// number the expected "of 40 images" comes from. Nothing is flagged until a test adds it.
ArchitectureSummary architectureWith(int32_t number, const std::string& name,
                                     LabelIssueState state) {
  ArchitectureSummary a;
  a.architecture = number;
  a.name = name;
  a.kinds = {{"test", {}}};
  a.labelIssues.state = state;
  a.labelIssues.images = 40;
  return a;
}

// Writes the page without comparisons and returns the text from the section's heading up to the
// next heading of the same level.
std::string sectionOf(const ExperimentSummary& summary, const std::string& file) {
  const std::string path = testing::TempDir() + file;
  EXPECT_TRUE(writeOverviewPage(path, summary, {}));
  const std::string page = readFile(path);
  const size_t start = page.find("<h2 id=\"label-issues\">");
  EXPECT_NE(start, std::string::npos);
  // The search for the next heading starts 4 characters on, past the section's own opening tag,
  // which it would otherwise find again. If no heading follows, the length is larger than what is
  // left and substr stops at the end of the page.
  return page.substr(start, page.find("<h2", start + 4) - start);
}

// Per scope its count of flagged images as a link, the pairs by count
// (equal ones in the order of the classes), each a link, and the images in
// rank order with the names the summary keeps.
TEST(OverviewLabelIssues, FlaggedImagesByPairAndRank) {
  ExperimentSummary summary;
  summary.classNames.names = {"cat", "dog <big>", ""};
  ArchitectureSummary a = architectureWith(3, "svc", LabelIssueState::Found);
  a.labelIssues.leftOut = 2;
  // The pair (2,0) occurs twice and (1,0) once, so ordering by class alone would put class 1 first
  // and only the sort by count puts class 2 first. The self-confidences 1/64, 1/8 and 1/4 are
  // exact as floats, so their printed digits are certain.
  a.labelIssues.flagged = {
      {7, 2, 0, 0.015625f, 0.1}, {8, 1, 0, 0.125f, 0.2}, {9, 2, 0, 0.25f, 0.3}};
  a.labelIssues.shownNames = {"x/seven.png", "eight & co.png", "nine.png"};
  // One page thus covers three outcomes: architecture 3 with flagged images, architecture 4 looked
  // at with none, and all together over the size limit.
  summary.architectures = {a, architectureWith(4, "", LabelIssueState::Found)};
  summary.allLabelIssues.state = LabelIssueState::TooLarge;
  const std::string section = sectionOf(summary, "overview_label_issues.html");
  EXPECT_NE(section.find("<h3 id=\"label-issues-3\">3 svc</h3>\r\n<p><a class=\"count\" "
                         "href=\"explore.html#view=issues&amp;arch=3\">3</a> of 40 images "
                         "flagged (an image under one given class each). 2 held-out "
                         "classifications were left out"),
            std::string::npos);
  // Both searches start at the top of the section, so comparing the positions shows that the pair
  // with 2 images comes before the pair with 1.
  const size_t first = section.find("class=2&amp;suggested=0\">2</a>");
  const size_t second = section.find("class=1&amp;suggested=0\">1</a>");
  EXPECT_NE(first, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_NE(section.find("<tr><td>2</td><td class=\"name\">eight &amp; co.png</td><td "
                         "class=\"name\">1 dog &lt;big&gt;</td><td class=\"name\">0 cat</td><td>"
                         "0.1250</td><td>0.2000</td></tr>"),
            std::string::npos);
  // Nothing flagged: the count alone, a link to the empty view.
  EXPECT_NE(section.find("<h3 id=\"label-issues-4\">Architecture 4</h3>\r\n<p><a class=\"count\" "
                         "href=\"explore.html#view=issues&amp;arch=4\">0</a> of 40 images"),
            std::string::npos);
  // writeScope returns after the count line when nothing is flagged, so no table with architecture
  // 4's id may exist.
  EXPECT_EQ(section.find("label-issue-pairs-4"), std::string::npos);
  EXPECT_NE(section.find("<h3 id=\"label-issues-all\">All architectures together</h3>\r\n<p>Not "
                         "looked for: the held-out scores would hold more than 20000000 image "
                         "&times; class values"),
            std::string::npos);
}

// Each reason to show nothing is said in its scope, without a table or a
// count; without a held-out kind, once for the section.
TEST(OverviewLabelIssues, WhyAScopeShowsNothing) {
  ExperimentSummary summary;
  summary.architectures = {architectureWith(3, "", LabelIssueState::OneHot),
                           architectureWith(4, "", LabelIssueState::NoScores)};
  // OneHot holds for architecture 3 and for all together, which makes its text appear twice;
  // NoScores holds for architecture 4 alone and appears once.
  summary.allLabelIssues.state = LabelIssueState::OneHot;
  const std::string section = sectionOf(summary, "overview_label_issues_why.html");
  EXPECT_EQ(countOf(section, "confident learning needs the models' scores"), 2u);
  EXPECT_EQ(countOf(section, "No held-out classification of an image has values"), 1u);
  EXPECT_EQ(countOf(section, "<table"), 0u);
  EXPECT_EQ(countOf(section, "class=\"count\""), 0u);
  ExperimentSummary trainOnly;
  trainOnly.architectures = {architectureWith(3, "", LabelIssueState::NoHeldOut),
                             architectureWith(4, "", LabelIssueState::NoHeldOut)};
  trainOnly.allLabelIssues.state = LabelIssueState::NoHeldOut;
  const std::string alone = sectionOf(trainOnly, "overview_label_issues_train.html");
  // Three scopes have this state, yet the sentence appears once and no scope heading follows,
  // because the section ends before its first scope.
  EXPECT_EQ(countOf(alone, "No held-out file kind (test, vali) is selected"), 1u);
  EXPECT_EQ(countOf(alone, "<h3"), 0u);
}

}  // namespace
}  // namespace reportgen
