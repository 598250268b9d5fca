#include <gtest/gtest.h>

#include "reportgen/figures/run_comparison.h"
#include "reportgen/overview/overview_page.h"
#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

// Three architectures of one kind, runs of 100 blocks with the given wrong
// ones; names that must be escaped; test files of 100 patterns, training
// files of 300.
ExperimentSummary threeArchitectures() {
  ExperimentSummary summary;
  const int64_t wrong[3][3] = {{10, 12, 11}, {20, 25, 30}, {11, 30, 13}};
  const char* const names[3] = {"", "a<b & \"c\"", "d'e"};
  for (int32_t a = 0; a < 3; ++a) {
    ArchitectureSummary arch;
    arch.architecture = 7 + a;
    arch.name = names[a];
    arch.kinds.push_back({"test", {}});
    for (int32_t r = 0; r < 3; ++r) arch.kinds[0].runs.push_back({r + 1, 100, wrong[a][r], 0});
    summary.architectures.push_back(arch);
  }
  for (int32_t r = 1; r <= 3; ++r) summary.runPatterns.push_back({r, 300, {100}});
  summary.runPatterns[2].train = -1;  // run 3: train3.pat missing
  return summary;
}

std::string pageOf(const ExperimentSummary& summary, double rope = 1.0) {
  std::vector<KindComparison> comparisons = compareArchitectures(summary, PairedOutcomes());
  compareOverRuns(comparisons, summary, rope);
  // A page of each test's own: CTest runs the tests of this file side by side.
  const std::string path = testing::TempDir() + "overview_runs_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".html";
  EXPECT_TRUE(writeOverviewPage(path, summary, comparisons));
  return readFile(path);
}

TEST(OverviewRuns, NamesTheArchitecturesEscapedOnTheNewTablesAndDiagrams) {
  const std::string page = pageOf(threeArchitectures());
  EXPECT_EQ(page.find("a<b"), std::string::npos);
  EXPECT_EQ(page.find("d'e"), std::string::npos);
  // The tests over the runs, the per-run chart and the diagram name them.
  const std::pair<const char*, const char*> parts[] = {{"id=\"run-tests-test\"", "</table>"},
                                                       {"<svg id=\"run-chart-test\"", "</svg>"},
                                                       {"<svg id=\"cd-test\"", "</svg>"},
                                                       {"id=\"rank-table-test\"", "</table>"}};
  for (const auto& [id, end] : parts) {
    const size_t at = page.find(id);
    ASSERT_NE(at, std::string::npos) << id;
    const std::string part = page.substr(at, page.find(end, at) - at);
    EXPECT_NE(part.find("8 a&lt;b &amp; &quot;c&quot;"), std::string::npos) << id;
    EXPECT_NE(part.find("9 d&#39;e"), std::string::npos) << id;
  }
  EXPECT_NE(page.find("<td class=\"name\">Architecture 7</td>"), std::string::npos);
}

TEST(OverviewRuns, SaysTheRopeAndTheRunsWithoutPatternCounts) {
  const std::string page = pageOf(threeArchitectures(), 2.5);
  EXPECT_NE(page.find("is &plusmn;2.5 percentage points of error rate"), std::string::npos);
  EXPECT_NE(page.find("Runs without both counts here: 3."), std::string::npos);
  EXPECT_NE(page.find("A run whose pat\\train&lt;r&gt;.pat"), std::string::npos);
  // One rope point, said in the singular.
  EXPECT_NE(pageOf(threeArchitectures()).find("is &plusmn;1 percentage point of error rate"),
            std::string::npos);
}

TEST(OverviewRuns, TheVerdictOverTheRunsStandsBesideMcNemarsInTheComparisonTable) {
  const std::string page = pageOf(threeArchitectures());
  const size_t table = page.find("id=\"comparison-test\"");
  ASSERT_NE(table, std::string::npos);
  const std::string rows = page.substr(table, page.find("</table>", table) - table);
  // Each row: McNemar's verdict cell, then the corrected t-test's.
  EXPECT_EQ(countOf(rows, "</td><td class=\"name run-verdict\">"), 2u);
  EXPECT_NE(
      rows.find("<th class=\"name\">Verdict</th><th class=\"name\">Verdict over the runs</th>"),
      std::string::npos);
  EXPECT_NE(page.find("id=\"disagreement\""), std::string::npos);
}

TEST(OverviewRuns, TheDiagramHasABarPerGroupAndTheCaveatUnderIt) {
  const std::string page = pageOf(threeArchitectures());
  // Mean ranks 1, 3 and 2 over 3 runs; CD = 2.343 sqrt(12 / 18) = 1.913:
  // all three lie within it, one bar.
  EXPECT_EQ(countOf(page, "class=\"cd-group\""), 1u);
  EXPECT_NE(page.find("data-architectures=\"7 9 8\""), std::string::npos);
  EXPECT_EQ(countOf(page, "<g class=\"cd-architecture\""), 3u);
  const size_t diagram = page.find("<svg id=\"cd-test\"");
  const size_t caveat = page.find("Runs that share training data are not independent data sets");
  EXPECT_LT(diagram, caveat);
}

// Iman and Davenport's F has k - 1 and (k - 1)(N - 1) degrees of freedom:
// 2 and 4 for three architectures over three runs, 3 and 6 for four.
TEST(OverviewRuns, TheFriedmanLineGivesTheDegreesOfFreedomOfF) {
  ExperimentSummary summary = threeArchitectures();
  EXPECT_NE(pageOf(summary).find(" on 2 and 4 degrees of freedom, "), std::string::npos);
  ArchitectureSummary fourth = summary.architectures[0];
  fourth.architecture = 10;
  fourth.name.clear();
  for (RunCounts& run : fourth.kinds[0].runs) run.wrong += 40;
  summary.architectures.push_back(fourth);
  const std::string page = pageOf(summary);
  EXPECT_NE(page.find(" on 3 and 6 degrees of freedom, "), std::string::npos);
  EXPECT_NE(page.find("with k = 4, N = 3"), std::string::npos);
}

TEST(OverviewRuns, FewArchitecturesOrRunsSaySoInsteadOfATest) {
  ExperimentSummary summary = threeArchitectures();
  summary.architectures.pop_back();
  const std::string two = pageOf(summary);
  EXPECT_NE(two.find("need at least 3 architectures and 2 runs"), std::string::npos);
  EXPECT_EQ(two.find("<svg id=\"cd-test\""), std::string::npos);
  for (ArchitectureSummary& arch : summary.architectures) arch.kinds[0].runs.resize(1);
  summary.runPatterns.resize(1);
  const std::string one = pageOf(summary);
  EXPECT_NE(one.find("no test: one paired run"), std::string::npos);
}

}  // namespace
}  // namespace reportgen
