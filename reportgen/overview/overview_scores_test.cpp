#include <gtest/gtest.h>

#include "reportgen/overview/overview_page.h"
#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

// One run of 10 test blocks with the scores of ScoreFigures' hand-made
// table: four values of 0.9 (three right) and six of 0.6 (three right),
// top-2 8 and Brier terms summing to 2.5 over distributions only.
RunCounts scoredRun(int32_t run, bool aboveOne) {
  RunCounts r;
  r.run = run;
  r.blocks = 10;
  r.wrong = 4;
  ScoreCounts& s = r.scores;
  s.blocks = 10;
  s.topK = {8, 9, 10};
  s.winners = 10;
  s.winnersAboveOne = aboveOne ? 1 : 0;
  s.bins[13] = {4, 3, 3.6};
  s.bins[8] = {6, 3, 3.6};
  s.distributions = 10;
  s.brierSum = 2.5;
  s.logLossSum = 5.0;
  return r;
}

ArchitectureSummary scoredArchitecture(int32_t number, const std::string& name, bool aboveOne) {
  ArchitectureSummary a;
  a.architecture = number;
  a.name = name;
  a.kinds = {{"train", {scoredRun(1, aboveOne)}}, {"test", {scoredRun(1, aboveOne)}}};
  a.categoryPatterns = {10, 10, 0, 0, 0, 0};
  a.categoryCorrect = {6, 6, 0, 0, 0, 0};
  return a;
}

TEST(OverviewScores, ALinePerArchitectureAndADiagramWhereCalibrationIsDefined) {
  ExperimentSummary summary;
  summary.architectures = {scoredArchitecture(3, "svc <rbf>", false),
                           scoredArchitecture(4, "", true)};
  const std::string path = testing::TempDir() + "overview_scores.html";
  ASSERT_TRUE(writeOverviewPage(path, summary, {}));
  const std::string page = readFile(path);
  EXPECT_NE(page.find("<li>3 svc &lt;rbf&gt;: top-2 80.00 %, top-3 90.00 %, top-5 100.00 %, ECE "
                      "0.1200, MCE 0.1500, Brier 0.2500, log loss 0.5000</li>"),
            std::string::npos);
  EXPECT_NE(page.find("<li>Architecture 4: top-2 80.00 %, top-3 90.00 %, top-5 100.00 %, ECE "
                      "n/a (1 of 10 winning values lie above 1), MCE n/a, Brier 0.2500"),
            std::string::npos);
  // A diagram for architecture 3 in each kind, none for 4, each with a dot
  // and a count for its two bins.
  EXPECT_EQ(countOf(page, "<figure class=\"chart reliability\">"), 2u);
  EXPECT_NE(page.find("aria-label=\"3 svc &lt;rbf&gt;, test: reliability diagram\""),
            std::string::npos);
  EXPECT_EQ(countOf(page, "<circle "), 4u);
  // Bin 13's dot at mean 0.9 and accuracy 0.75 of the 180 by 180 plot.
  EXPECT_NE(page.find("<circle cx=\"192.0\" cy=\"55.0\" r=\"3\" fill=\"#36c\"><title>(0.867, "
                      "0.933]: 4 patterns, 3 right (75.00 %), mean value 0.9000</title>"),
            std::string::npos);
  EXPECT_EQ(countOf(page, "text-anchor=\"middle\">6</text>"), 2u);
}

TEST(OverviewScores, MostConfusedPairsOverAllArchitecturesOfEachHeldOutKind) {
  ExperimentSummary summary;
  summary.classNames = ClassNames{{"cat", "dog & co", "bird"}};
  summary.architectures = {scoredArchitecture(3, "", false), scoredArchitecture(4, "", false)};
  // Test: 0 -> 1 three times and 2 -> 1 three times (a tie, in the order of
  // the pair), 1 -> 0 once, a right answer and no winner play no part;
  // train pairs are not shown.
  summary.architectures[0].confusions = {
      {0, 1, 0, 1, 50}, {1, 1, 0, 1, 2}, {1, 1, 2, 1, 3}, {1, 1, 1, 1, 9}, {1, 1, 1, -1, 4}};
  summary.architectures[1].confusions = {{1, 1, 0, 1, 1}, {1, 1, 1, 0, 1}};
  const std::string path = testing::TempDir() + "overview_confused.html";
  ASSERT_TRUE(writeOverviewPage(path, summary, {}));
  const std::string page = readFile(path);
  const size_t table = page.find("<table class=\"sortable\" id=\"confused-pairs-test\">");
  ASSERT_NE(table, std::string::npos);
  EXPECT_EQ(page.find("id=\"most-confused-train\""), std::string::npos);
  const std::string rows = page.substr(table, page.find("</table>", table) - table);
  EXPECT_EQ(countOf(rows, "<tr><td"), 3u);
  const size_t first = rows.find(
      "<tr><td class=\"name\" data-value=\"0\">0 cat</td><td class=\"name\" data-value=\"1\">1 "
      "dog &amp; co</td><td data-value=\"3\"><a class=\"count\" "
      "href=\"explore.html#view=patterns&amp;"
      "arch=all&amp;kind=test&amp;target=0&amp;output=1\">3</a></td><td data-value=\"2\"><a "
      "class=\"count\" "
      "href=\"explore.html#view=patterns&amp;arch=3&amp;kind=test&amp;target=0&amp;output=1\">2"
      "</a></td><td data-value=\"1\"><a class=\"count\" href=\"explore.html#view=patterns&amp;"
      "arch=4&amp;kind=test&amp;target=0&amp;output=1\">1</a></td></tr>");
  const size_t second = rows.find("<tr><td class=\"name\" data-value=\"2\">2 bird</td>");
  const size_t third = rows.find("<tr><td class=\"name\" data-value=\"1\">1 dog &amp; co</td>");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(third, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
}

}  // namespace
}  // namespace reportgen
