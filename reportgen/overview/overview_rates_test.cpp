// The interval chart of the overview, read back from the page: where its
// axis ends and where the intervals lie on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportgen/figures/architecture_comparison.h"
#include "reportgen/overview/overview_page.h"
#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

// The overview of one kind ("test") and one run, architecture a + 1 having
// wrong[a] wrong blocks (the first ones) of patterns[a].
std::string overviewOf(const std::vector<std::pair<int64_t, int64_t>>& wrongOfPatterns) {
  ExperimentSummary summary;
  PairedOutcomes paired;
  for (size_t a = 0; a < wrongOfPatterns.size(); ++a) {
    const int64_t wrong = wrongOfPatterns[a].first, patterns = wrongOfPatterns[a].second;
    ArchitectureSummary arch;
    arch.architecture = static_cast<int32_t>(a) + 1;
    arch.kinds = {{"test", {{1, patterns, wrong, 0}}}};
    summary.architectures.push_back(arch);
    ResultBlocks blocks;
    for (int64_t p = 1; p <= patterns; ++p)
      blocks.push_back({static_cast<int32_t>(p), 0, p <= wrong ? 1 : 0});
    recordBlocks(paired, 0, 1, arch.architecture, blocks);
  }
  // One file per test: ctest runs the tests side by side.
  const std::string path = testing::TempDir() + "overview_chart_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".html";
  if (!writeOverviewPage(path, summary, compareArchitectures(summary, paired))) return "";
  return readFile(path);
}

// The chart of the kind: from its <svg> to its </svg>.
std::string chartOf(const std::string& page) {
  const size_t from = page.find("<svg id=\"chart-test\"");
  if (from == std::string::npos) return "";
  const size_t to = page.find("</svg>", from);
  return page.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// The texts of the tick labels, in order, without " %".
std::vector<std::string> tickLabels(const std::string& chart) {
  std::vector<std::string> labels;
  const std::string open = "class=\"tick\">", close = " %</text>";
  for (size_t at = chart.find(open); at != std::string::npos; at = chart.find(open, at)) {
    at += open.size();
    const size_t end = chart.find(close, at);
    if (end == std::string::npos) break;
    labels.push_back(chart.substr(at, end - at));
  }
  return labels;
}

// The x2 of the interval line of an architecture.
std::string intervalEnd(const std::string& chart, int32_t architecture) {
  const std::string group =
      "<g class=\"interval\" data-architecture=\"" + std::to_string(architecture) + "\">";
  const size_t at = chart.find(group);
  if (at == std::string::npos) return "<no interval>";
  const size_t x2 = chart.find("x2=\"", at);
  return chart.substr(x2 + 4, chart.find('"', x2 + 4) - x2 - 4);
}

// The axis runs from 0 to the first of 1, 2, 5, 10, 20, 50, 100 % that
// reaches the highest upper bound of the intervals, and at least to 1 %;
// five ticks divide it. The upper bounds below are the 95 % Wilson bounds
// worked out separately (for 0 wrong of n: 3.8415 / (n + 3.8415)).
TEST(OverviewChart, TheAxisEndsAtTheFirstRoundValueThatHoldsEveryInterval) {
  struct Case {
    const char* label;
    std::vector<std::pair<int64_t, int64_t>> rates;  // wrong of patterns, per architecture
    std::vector<std::string> ticks;
  };
  const std::vector<std::string> to1 = {"0", "0.2", "0.4", "0.6", "0.8", "1"};
  const std::vector<std::string> to2 = {"0", "0.4", "0.8", "1.2", "1.6", "2"};
  const std::vector<std::string> to10 = {"0", "2", "4", "6", "8", "10"};
  const std::vector<std::string> to20 = {"0", "4", "8", "12", "16", "20"};
  const std::vector<std::string> to50 = {"0", "10", "20", "30", "40", "50"};
  const std::vector<std::string> to100 = {"0", "20", "40", "60", "80", "100"};
  const Case cases[] = {
      // Every pattern wrong: the upper bound is exactly 100 %, the axis too.
      {"always wrong", {{100, 100}}, to100},
      {"always wrong beside a good one", {{2, 100}, {100, 100}}, to100},
      {"one of one wrong", {{1, 1}}, to100},
      {"59.6 %", {{50, 100}}, to100},
      {"39.6 %", {{30, 100}}, to50},
      {"11.2 %", {{5, 100}}, to20},
      {"7.0 %", {{2, 100}}, to10},
      {"5.4 %", {{40, 1000}}, to10},
      {"1.83 %", {{10, 1000}}, to2},
      // Every bound under 1 %: the axis stays at 1 %.
      {"1.0008 %", {{0, 380}}, to2},
      {"0.998 %", {{0, 381}}, to1},
      {"0.88 % and 0.38 %", {{3, 1000}, {0, 1000}}, to1},
      // No patterns: no interval, nothing to hold.
      {"no patterns beside 0.38 %", {{0, 1000}, {0, 0}}, to1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string chart = chartOf(overviewOf(c.rates));
    ASSERT_FALSE(chart.empty());
    EXPECT_EQ(tickLabels(chart), c.ticks);
  }
}

// The axis spans 150 to 620 in the picture: an interval up to 100 % on an
// axis to 100 % ends at its end, one to 0.998 % on an axis to 1 % just
// before it.
TEST(OverviewChart, IntervalsLieOnTheAxis) {
  const std::string always = chartOf(overviewOf({{100, 100}, {5, 100}}));
  EXPECT_EQ(intervalEnd(always, 1), "620.0");
  const std::string small = chartOf(overviewOf({{0, 381}}));
  EXPECT_EQ(intervalEnd(small, 1), "619.2");  // 150 + 470 x 0.99819
}

}  // namespace
}  // namespace reportgen
