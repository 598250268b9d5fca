#include "reportgen/figures/architecture_comparison.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "reportgen/csv/report_csv.h"
#include "reportgen/overview/overview_page.h"
#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

// An experiment given block by block: the summary and the paired outcomes
// are both made from the same blocks, as the report makes them.
struct Experiment {
  ExperimentSummary summary;
  PairedOutcomes paired;
};

Experiment experiment(const std::vector<int32_t>& architectures,
                      const std::vector<std::string>& kinds) {
  Experiment e;
  for (int32_t number : architectures) {
    ArchitectureSummary arch;
    arch.architecture = number;
    for (const std::string& kind : kinds) arch.kinds.push_back({kind, {}});
    e.summary.architectures.push_back(arch);
  }
  return e;
}

// One result file of architecture `a` (by index), kind `k` and `run`: block
// i is pattern i + 1, 'R' right, 'W' wrong, 'N' without a winner.
void addFile(Experiment& e, size_t a, size_t k, int32_t run, const std::string& outcomes) {
  ResultBlocks blocks;
  RunCounts counts;
  counts.run = run;
  for (size_t i = 0; i < outcomes.size(); ++i) {
    const int32_t output = outcomes[i] == 'R' ? 1 : (outcomes[i] == 'N' ? -1 : 0);
    blocks.push_back({static_cast<int32_t>(i) + 1, 1, output});
    ++counts.blocks;
    if (output != 1) ++counts.wrong;
    if (output < 0) ++counts.noWinner;
  }
  e.summary.architectures[a].kinds[k].runs.push_back(counts);
  recordBlocks(e.paired, k, run, e.summary.architectures[a].architecture, blocks);
}

// `wrong` wrong blocks followed by `right` right ones, or the other order.
std::string wrongFirst(size_t wrong, size_t right) {
  return std::string(wrong, 'W') + std::string(right, 'R');
}
std::string rightFirst(size_t right, size_t wrong) {
  return std::string(right, 'R') + std::string(wrong, 'W');
}

// The rows of a CSV file written by the report (no quoted fields in these
// files), by the header's column names.
std::vector<std::vector<std::pair<std::string, std::string>>> csvRows(const std::string& path) {
  std::vector<std::vector<std::string>> lines;
  const std::string text = readFile(path);
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    std::vector<std::string> fields;
    std::stringstream line(text.substr(at, end - at));
    std::string field;
    while (std::getline(line, field, ',')) fields.push_back(field);
    if (end > at && text[end - 1] == ',') fields.push_back("");
    lines.push_back(fields);
    at = end + 2;
  }
  std::vector<std::vector<std::pair<std::string, std::string>>> rows;
  for (size_t r = 1; r < lines.size(); ++r) {
    std::vector<std::pair<std::string, std::string>> row;
    for (size_t c = 0; c < lines[0].size(); ++c)
      row.emplace_back(lines[0][c], c < lines[r].size() ? lines[r][c] : "<missing>");
    rows.push_back(row);
  }
  return rows;
}

std::string column(const std::vector<std::pair<std::string, std::string>>& row,
                   const std::string& name) {
  for (const auto& cell : row)
    if (cell.first == name) return cell.second;
  return "<no column " + name + ">";
}

// Architecture number -> the `best` column of architectures.csv for kind.
std::vector<std::pair<std::string, std::string>> bestColumn(const std::string& path,
                                                            const std::string& kind) {
  std::vector<std::pair<std::string, std::string>> best;
  for (const auto& row : csvRows(path))
    if (column(row, "kind") == kind)
      best.emplace_back(column(row, "architecture"), column(row, "best"));
  return best;
}

// A verdict as the overview words it, so that a failure shows words.
std::string said(Verdict verdict) { return verdictText(verdict); }

std::string nameCell(int32_t architecture, const char* mark) {
  const std::string n = std::to_string(architecture);
  return "<td class=\"name\" data-value=\"" + n + "\">" + n +
         (*mark ? std::string(" ") + mark : "") + "</td>";
}

// Equal pooled rates: the best is the first of them in the run, whatever
// their counts, and every output says so — the verdicts, the star of the
// overview, the best columns of architectures.csv and comparisons.csv.
TEST(CompareArchitectures, TheFirstOfEqualPooledRatesIsTheBest) {
  struct Case {
    const char* label;
    std::vector<std::string> files;  // one run of one kind per architecture 1, 2, ...
    size_t best;
  };
  const Case cases[] = {
      // 10/100 each, wrong on different patterns: the paired test has
      // something to count (b = c = 10).
      {"two at 10/100", {wrongFirst(10, 90), rightFirst(90, 10)}, 0},
      // The same rate from other counts: 10/100 and 20/200 are the same double.
      {"10/100 and 20/200", {wrongFirst(10, 90), rightFirst(180, 20)}, 0},
      {"20/200 and 10/100", {rightFirst(180, 20), wrongFirst(10, 90)}, 0},
      // The tie lies behind a worse first architecture.
      {"15/100, then two at 10/100",
       {wrongFirst(15, 85), wrongFirst(10, 90), rightFirst(90, 10)},
       1},
      {"three at 10/100", {wrongFirst(10, 90), rightFirst(90, 10), wrongFirst(10, 90)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<int32_t> numbers;
    for (size_t a = 0; a < c.files.size(); ++a) numbers.push_back(static_cast<int32_t>(a) + 1);
    Experiment e = experiment(numbers, {"test"});
    for (size_t a = 0; a < c.files.size(); ++a) addFile(e, a, 0, 1, c.files[a]);
    const std::vector<KindComparison> kinds = compareArchitectures(e.summary, e.paired);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].best, c.best);
    for (size_t a = 0; a < c.files.size(); ++a) {
      const ArchitectureRate& rate = kinds[0].rates[a];
      if (a == c.best) {
        EXPECT_EQ(said(rate.verdict), said(Verdict::Best)) << "architecture " << a + 1;
      } else {
        EXPECT_NE(said(rate.verdict), said(Verdict::Best)) << "architecture " << a + 1;
      }
    }

    const std::string dir = testing::TempDir();
    const std::string architecturesCsv = dir + "tied_architectures.csv";
    const std::string comparisonsCsv = dir + "tied_comparisons.csv";
    const std::string overview = dir + "tied_index.html";
    ASSERT_TRUE(writeArchitecturesCsv(architecturesCsv, e.summary, kinds));
    ASSERT_TRUE(writeComparisonsCsv(comparisonsCsv, e.summary, kinds));
    ASSERT_TRUE(writeOverviewPage(overview, e.summary, kinds));

    std::vector<std::pair<std::string, std::string>> expectedBest;
    for (size_t a = 0; a < c.files.size(); ++a)
      expectedBest.emplace_back(std::to_string(a + 1), a == c.best ? "1" : "0");
    EXPECT_EQ(bestColumn(architecturesCsv, "test"), expectedBest);

    const auto comparisons = csvRows(comparisonsCsv);
    EXPECT_EQ(comparisons.size(), c.files.size() - 1);
    for (const auto& row : comparisons) {
      EXPECT_EQ(column(row, "best_architecture"), std::to_string(c.best + 1));
      EXPECT_NE(column(row, "architecture"), std::to_string(c.best + 1));
    }

    const std::string page = readFile(overview);
    EXPECT_EQ(countOf(page, "&#9733;"), 3u);  // the legend, the table and the chart
    EXPECT_NE(page.find(nameCell(static_cast<int32_t>(c.best) + 1, "&#9733;")), std::string::npos);
    EXPECT_NE(page.find("Paired with the best, architecture " + std::to_string(c.best + 1) + ","),
              std::string::npos);
  }
}

// Which architecture leads is decided on the pooled rate of every run, not
// on the first run or the first kind.
TEST(CompareArchitectures, TheBestIsChosenPerKindOnThePooledRate) {
  Experiment e = experiment({7, 8}, {"train", "test"});
  // train: 7 has 3/20 and 1/20 (4/40), 8 has 0/20 and 5/20 (5/40).
  addFile(e, 0, 0, 1, wrongFirst(3, 17));
  addFile(e, 0, 0, 2, wrongFirst(1, 19));
  addFile(e, 1, 0, 1, wrongFirst(0, 20));
  addFile(e, 1, 0, 2, wrongFirst(5, 15));
  // test: 7 has 2/10, 8 has 1/10.
  addFile(e, 0, 1, 1, wrongFirst(2, 8));
  addFile(e, 1, 1, 1, wrongFirst(1, 9));
  const std::vector<KindComparison> kinds = compareArchitectures(e.summary, e.paired);
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(kinds[0].kind, "train");
  EXPECT_EQ(kinds[0].best, 0u);
  EXPECT_EQ(kinds[0].rates[0].wrong, 4);
  EXPECT_EQ(kinds[0].rates[0].patterns, 40);
  EXPECT_EQ(kinds[1].kind, "test");
  EXPECT_EQ(kinds[1].best, 1u);
}

// An architecture without patterns of a kind has no rate to compare: it
// gets no test, no share of Holm's adjustment and no row of the comparison
// tables, and the others' verdicts are what they are without it.
TEST(CompareArchitectures, AnArchitectureWithoutPatternsOfAKindIsNotCompared) {
  // 1: 0/100; 2: 6/100, wrong where 1 is right (b = 6, c = 0: p = 2 / 2^6 =
  // 0.03125, and with one comparison Holm leaves it so: worse); 3: no result
  // file of this kind at all, or a file without blocks.
  for (bool emptyFile : {false, true}) {
    SCOPED_TRACE(emptyFile ? "a file without blocks" : "no file");
    Experiment e = experiment({1, 2, 3}, {"test"});
    addFile(e, 0, 0, 1, wrongFirst(0, 100));
    addFile(e, 1, 0, 1, wrongFirst(6, 94));
    if (emptyFile) addFile(e, 2, 0, 1, "");
    const std::vector<KindComparison> kinds = compareArchitectures(e.summary, e.paired);
    ASSERT_EQ(kinds.size(), 1u);
    const KindComparison& kind = kinds[0];
    EXPECT_EQ(kind.best, 0u);
    const ArchitectureRate& second = kind.rates[1];
    EXPECT_EQ(second.paired.paired, 100);
    EXPECT_EQ(second.paired.onlyFirstRight, 6);
    EXPECT_EQ(second.paired.onlySecondRight, 0);
    EXPECT_DOUBLE_EQ(second.p, 0.03125);
    EXPECT_DOUBLE_EQ(second.pHolm, 0.03125);
    EXPECT_EQ(said(second.verdict), said(Verdict::Worse));
    const ArchitectureRate& third = kind.rates[2];
    EXPECT_EQ(third.patterns, 0);
    EXPECT_EQ(said(third.verdict), said(Verdict::NoPatterns));
    EXPECT_EQ(third.paired.paired, 0);

    const std::string dir = testing::TempDir();
    const std::string comparisonsCsv = dir + "empty_group_comparisons.csv";
    const std::string architecturesCsv = dir + "empty_group_architectures.csv";
    const std::string overview = dir + "empty_group_index.html";
    ASSERT_TRUE(writeComparisonsCsv(comparisonsCsv, e.summary, kinds));
    ASSERT_TRUE(writeArchitecturesCsv(architecturesCsv, e.summary, kinds));
    ASSERT_TRUE(writeOverviewPage(overview, e.summary, kinds));
    const auto rows = csvRows(comparisonsCsv);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(column(rows[0], "architecture"), "2");
    EXPECT_EQ(column(rows[0], "p_holm"), "0.03125");
    EXPECT_EQ(column(rows[0], "worse_at_5_percent"), "1");
    const auto archRows = csvRows(architecturesCsv);
    ASSERT_EQ(archRows.size(), 3u);
    EXPECT_EQ(column(archRows[2], "patterns"), "0");
    EXPECT_EQ(column(archRows[2], "error_rate"), "");  // 0 of 0
    EXPECT_EQ(column(archRows[2], "best"), "0");
    const std::string page = readFile(overview);
    EXPECT_EQ(countOf(page, "<td class=\"name verdict\">"), 1u);
    EXPECT_EQ(countOf(page, "<td class=\"name verdict\">worse than the best</td>"), 1u);
    EXPECT_EQ(countOf(page, "&#9734;"), 1u);  // the legend only
    EXPECT_NE(page.find(nameCell(3, "")), std::string::npos);
    EXPECT_EQ(countOf(page, "<g class=\"interval\""), 2u);
  }
}

// No patterns in the first architecture, or in any: the best is the first
// with patterns, or none.
TEST(CompareArchitectures, TheBestHasPatterns) {
  Experiment e = experiment({4, 5, 6}, {"train", "vali"});
  addFile(e, 1, 0, 1, wrongFirst(3, 7));
  addFile(e, 2, 0, 1, wrongFirst(2, 8));
  addFile(e, 0, 1, 1, "");
  const std::vector<KindComparison> kinds = compareArchitectures(e.summary, e.paired);
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(kinds[0].best, 2u);
  EXPECT_EQ(said(kinds[0].rates[0].verdict), said(Verdict::NoPatterns));
  EXPECT_EQ(said(kinds[0].rates[1].verdict), said(Verdict::NotDistinguishable));
  EXPECT_EQ(kinds[1].best, kinds[1].rates.size());
  for (const ArchitectureRate& rate : kinds[1].rates)
    EXPECT_EQ(said(rate.verdict), said(Verdict::NoPatterns));
  const std::string path = testing::TempDir() + "no_best_comparisons.csv";
  ASSERT_TRUE(writeComparisonsCsv(path, e.summary, kinds));
  const auto rows = csvRows(path);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(column(rows[0], "kind"), "train");
  EXPECT_EQ(column(rows[0], "architecture"), "5");
  EXPECT_EQ(column(rows[0], "best_architecture"), "6");
}

}  // namespace
}  // namespace reportgen
