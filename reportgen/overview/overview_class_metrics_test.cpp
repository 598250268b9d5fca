#include <gtest/gtest.h>

#include "reportgen/overview/overview_page.h"
#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

// The text between the first `from` and the next `to` after it.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t start = text.find(from);
  if (start == std::string::npos) return "";
  const size_t end = text.find(to, start + from.size());
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Four classes, the last of them nowhere. Architecture 3 (one run) never
// predicts class 2; architecture 4 is perfect in run 1 and takes class 1
// for class 0 in run 2.
ExperimentSummary summaryOfTwo() {
  ExperimentSummary summary;
  summary.classNames.names = {"zero", "", "two & co", ""};
  ArchitectureSummary a3;
  a3.architecture = 3;
  a3.kinds = {{"test", {{1, 8, 3, 0}}}};
  a3.categoryPatterns = {4, 2, 2, 0};
  a3.confusions = {
      {0, 1, 0, 0, 3}, {0, 1, 0, 1, 1}, {0, 1, 1, 1, 2}, {0, 1, 2, 0, 1}, {0, 1, 2, 1, 1}};
  ArchitectureSummary a4;
  a4.architecture = 4;
  a4.kinds = {{"test", {{1, 6, 0, 0}, {2, 6, 2, 0}}}};
  a4.categoryPatterns = {4, 4, 4, 0};
  a4.confusions = {{0, 1, 0, 0, 2}, {0, 1, 1, 1, 2}, {0, 1, 2, 2, 2},
                   {0, 2, 0, 0, 2}, {0, 2, 1, 0, 2}, {0, 2, 2, 2, 2}};
  summary.architectures = {a3, a4};
  return summary;
}

std::string pageOf(const ExperimentSummary& summary, const std::string& name) {
  const std::vector<KindComparison> comparisons = compareArchitectures(summary, PairedOutcomes());
  const std::string path = testing::TempDir() + name;
  EXPECT_TRUE(writeOverviewPage(path, summary, comparisons));
  return readFile(path);
}

TEST(OverviewClassMetrics, TableHasAColumnGroupPerArchitectureAndARowPerClass) {
  const std::string page = pageOf(summaryOfTwo(), "overview_classes.html");
  const std::string table =
      between(page, "<table class=\"sortable\" id=\"classes-test\">", "</table>");
  ASSERT_FALSE(table.empty());
  // The sort script takes a heading's column from its place in its row:
  // the row of headings has a cell for every column of the body, and the
  // row over it no heading at all.
  const std::string headings = between(table, "<tr><th", "</tr>");
  EXPECT_EQ(countOf(headings, "<th"), 8u);
  EXPECT_EQ(countOf(between(table, "<thead", "<tr><th").substr(6), "<th"), 0u);
  const std::string body = between(table, "<tbody>", "</tbody>");
  EXPECT_EQ(countOf(body, "<tr>"), 3u);  // class 3 has neither patterns nor predictions
  EXPECT_EQ(countOf(body, "<td"), 3u * 8u);
  EXPECT_NE(table.find(">Architecture 3</td>"), std::string::npos);
  EXPECT_NE(table.find(">Architecture 4</td>"), std::string::npos);
  // Labels by index and name, escaped.
  EXPECT_NE(body.find("data-value=\"0\">0 zero</td>"), std::string::npos);
  EXPECT_NE(body.find("data-value=\"1\">class 1</td>"), std::string::npos);
  EXPECT_NE(body.find("data-value=\"2\">2 two &amp; co</td>"), std::string::npos);
  // Class 2: 2 patterns for architecture 3, 4 for architecture 4; never
  // predicted by 3: precision n/a (grey, sorted last), recall 0, F1 0.
  const std::string row2 = between(body, "2 two &amp; co", "</tr>");
  EXPECT_NE(row2.find("<td data-value=\"4\">2&ndash;4</td>"), std::string::npos);
  EXPECT_NE(row2.find("<td style=\"background: #f4f4f4; border-left: 2px solid #555\" "
                      "data-value=\"\" title=\"precision: 0 of 0 predictions\">n/a</td>"),
            std::string::npos);
  EXPECT_NE(row2.find("data-value=\"0\" title=\"recall: 0 of 2 patterns, 95 % interval "
                      "0.000&ndash;0.658\">0.000</td>"),
            std::string::npos);
  EXPECT_NE(row2.find("title=\"F1: 2 &times; 0 / (2 + 0)\">0.000</td>"), std::string::npos);
  // Class 0 for architecture 4: 4 right of 6 predictions, all 4 patterns;
  // shaded as the success table shades 66.7 % and 100 %.
  const std::string row0 = between(body, "0 zero", "</tr>");
  EXPECT_NE(row0.find("<td style=\"background: hsl(0, 75%, 82%); border-left: 2px solid #555\" "
                      "data-value=\"0.6666666666666666\" title=\"precision: 4 of 6 predictions, "
                      "95 % interval 0.300&ndash;0.903\">0.667</td>"),
            std::string::npos);
  EXPECT_NE(row0.find("<td style=\"background: hsl(0, 75%, 100%)\" data-value=\"1\" "
                      "title=\"recall: 4 of 4 patterns, 95 % interval 0.510&ndash;1.000\">1.000"),
            std::string::npos);
  EXPECT_NE(page.find("has precision n/a, not 0"), std::string::npos);
  EXPECT_NE(page.find("href=\"classes.csv\""), std::string::npos);
}

TEST(OverviewClassMetrics, LineUnderTheRatesGivesAccuracyMacroF1AndKappa) {
  const std::string page = pageOf(summaryOfTwo(), "overview_agreement.html");
  // Under the rates table, before the chart.
  const std::string line =
      between(page, "</table>\r\n<p class=\"agreement\">", "</p>\r\n<figure class=\"chart\">");
  ASSERT_FALSE(line.empty());
  // Architecture 3: 5 of 8 right, macro F1 (0.75 + 2/3 + 0) / 3, kappa
  // (5/8 - 24/64) / (1 - 24/64); one run, so no spread.
  EXPECT_NE(line.find("Architecture 3: accuracy 62.50 % (30.57&ndash;86.32), macro F1 0.472, "
                      "&kappa; 0.400<br>"),
            std::string::npos);
  // Architecture 4: 10 of 12; runs 6 of 6 and 4 of 6. Kappa pooled
  // (120 - 48) / (144 - 48), by run 1 and 0.5; macro F1 by run 1 and
  // (2/3 + 0 + 1) / 3.
  EXPECT_NE(line.find("Architecture 4: accuracy 83.33 % (55.20&ndash;95.30), macro F1 0.822, "
                      "&kappa; 0.750 <small>(mean &plusmn; sd over 2 runs: 83.33 &plusmn; 23.57 %, "
                      "0.778 &plusmn; 0.314, 0.750 &plusmn; 0.354)</small>"),
            std::string::npos);
}

TEST(OverviewClassMetrics, KindsWithoutPatterns) {
  ExperimentSummary summary = summaryOfTwo();
  for (ArchitectureSummary& a : summary.architectures) {
    a.kinds.push_back({"vali", {}});
    for (RunCounts& r : a.kinds[0].runs) r.blocks = r.wrong = 0;
    a.confusions.clear();
  }
  const std::string page = pageOf(summary, "overview_no_patterns.html");
  EXPECT_EQ(countOf(page, "<p>No class has patterns of this kind.</p>"), 2u);
  EXPECT_EQ(page.find("<table class=\"sortable\" id=\"classes-"), std::string::npos);
  EXPECT_EQ(page.find("<p class=\"agreement\">"), std::string::npos);
}

}  // namespace
}  // namespace reportgen
