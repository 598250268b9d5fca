/*
 * Checks the chart page byte for byte. The expected page is put together in the writer's order:
 * kStart, the hidden rows, kMiddle, the visible rows, kScript, the options line and kEnd. The
 * fixed text is spelled out again here, so a change to the writer's text has to be made in both
 * places. Console output is captured around each call, because the writer also prints the path.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "reportgen/pages/page_writers.h"
#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

using DistributionPage = InFreshFolder;

// Literals with no comma between them join into one line. The header cell holds the single byte
// BA, as the page's ISO-8859-1 requires; the blank after it also ends the hex escape, which would
// otherwise take in the E of Errors.
const std::string kStart = crlfLines({
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
    "<html lang=\"en\">",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
    "<title>Distribution Graphic</title>",
    "   <script src=\"../../dat/js/Base_002.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/Iter.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/Format.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/DOM.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/Color.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/Base.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/Layout.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/Canvas.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/SweetCanvas.js\" type=\"text/javascript\"></script>",
    "   <script charset=\"utf-8\" id=\"injection_graph_func\" "
    "src=\"../../dat/js/injection_graph_func.js\"></script>",
    "   <script id=\"_nameHighlight_injection\"></script>",
    "   <link class=\"skype_name_highlight_style\" href=\"../../dat/js/injection_nh_graph.css\" "
    "type=\"text/css\" rel=\"stylesheet\" charset=\"utf-8\" id=\"_injection_graph_nh_css\">",
    "   <link href=\"../../dat/js/skypeplugin_dropdownmenu.css\" type=\"text/css\" "
    "rel=\"stylesheet\" charset=\"utf-8\" id=\"_skypeplugin_dropdownmenu_css\">",
    "   <style type=\"text/css\" charset=\"utf-8\">",
    "   </style></head><body>",
    "   <br><br>",
    "   <div id=\"body\"><div style=\"margin: 0pt auto; width: 500px;\"><div style=\"position: "
    "relative; width: 500px;\">",
    "\t     <canvas id=\"chart\" width=\"500\" height=\"300\"></canvas><br>",
    "    <table style=\"display: none;\" id=\"values\" class=\"data\">",
    "    <thead>",
    "       <tr><td>N\xBA Errors</td><td> Error Percentage</td></tr>",
    "    </thead>",
    "    <tbody>",
});

// Closes the hidden table and opens the visible one, so it stands in the page even when there are
// no rows.
const std::string kMiddle = crlfLines({
    "    <br/></tbody>",
    "    </table>",
    "    <table id=\"values2\" class=\"data\">",
    "    <thead>",
    "       <tr><td><b>N\xBA Errors</b></td><td><b>Error "
    "Percentage</b></td><td><b>Acumulated</b></td></tr>",
    "    </thead>",
    "    <tbody>",
});

// Stops right after the script tag: the options line has to come next, since the script in kEnd
// uses that variable.
const std::string kScript = crlfLines({
    "    </tbody>",
    "    </table>",
    "    <script type=\"text/javascript\">",
});

// The closing tag is added outside crlfLines because the page ends without a line break.
const std::string kEnd =
    crlfLines({
        "        var layout = new Layout(\"line\", options);",
        "        layout.addDatasetFromTable(\"dataset1\", $(\"values\"), xcol = 0, ycol = 1);",
        "        layout.evaluate();",
        "        var chart = new SweetCanvasRenderer($(\"chart\"), layout);",
        "        chart.render();",
        "    </script>",
        "    </div>",
        "</div>",
        "</body>",
    }) +
    "</html>";

// The count is 64 bits wide because it is a running sum, which reaches 4300000000 in one case.
std::string hiddenRow(int64_t count, int percentage) {
  return "    <tr><td>" + std::to_string(count) + "</td><td>" + std::to_string(percentage) +
         "</td></tr>\r\n";
}

// The share is passed as text, so the test fixes the printed digits, such as 33.3333, and not just
// a value close to them.
std::string visibleRow(int count, int percentage, const std::string& accumulated) {
  return "    <tr><td>" + std::to_string(count) + "</td><td>" + std::to_string(percentage) +
         "</td><td>" + accumulated + "</td></tr>\r\n";
}

// The first number places the tick for the wrong images, and the total serves as both position and
// label: 5, "50" and 10 give a tick at 5 reading "50 % wrong" and one at 10 reading "10 images".
std::string optionsLine(int64_t wrong, const std::string& share, int64_t total) {
  return "        var options = {\"xTicks\": [{v:" + std::to_string(wrong) + ", label:\"" + share +
         " % wrong\"}, {v:" + std::to_string(total) + ", label:\"" + std::to_string(total) +
         " images\"}]};\r\n";
}

// Each entry of the input yields two hidden rows, the running count before and after it, but only
// one visible row.
struct HistogramCase {
  const char* name;
  std::vector<int32_t> percentages;
  std::vector<int32_t> counts;
  // Expected hidden rows as (running count, percentage), visible rows'
  // accumulated shares, and the options line's W, S and T.
  std::vector<std::pair<int64_t, int>> hidden;
  // Needs one element per entry, since the test uses its index for the counts and percentages too.
  std::vector<const char*> accumulated;
  // The sum of the counts whose percentage is not 0.
  int64_t wrong;
  // The accumulated share at the last entry with a percentage other than 0, or "0" if there is
  // none.
  const char* share;
  int64_t total;
};

// In "tenths", 2 of 10 images at 100 give the hidden rows 0 and 2 and a share of 20; 3 more at 50
// give the rows 2 and 5 and a share of 50. The last 5 did not fail, so the wrong images stay at 5
// and 50 %. Without a zero entry the wrong images equal the total, and with empty lists no share
// is worked out, so nothing is divided by the total of 0.
TEST_F(DistributionPage, Histograms) {
  // The folder has to exist first: the last test shows that the writer fails when it is missing.
  std::filesystem::create_directory("Architecture_3");
  const HistogramCase cases[] = {
      {"tenths",
       {100, 50, 0},
       {2, 3, 5},
       {{0, 100}, {2, 100}, {2, 50}, {5, 50}, {5, 0}, {10, 0}},
       {"20", "50", "100"},
       5,
       "50",
       10},
      {"thirds",
       {100, 33, 0},
       {1, 1, 1},
       {{0, 100}, {1, 100}, {1, 33}, {2, 33}, {2, 0}, {3, 0}},
       {"33.3333", "66.6667", "100"},
       2,
       "66.6667",
       3},
      {"half and zero",
       {50, 0},
       {1, 2},
       {{0, 50}, {1, 50}, {1, 0}, {3, 0}},
       {"33.3333", "100"},
       1,
       "33.3333",
       3},
      {"no zero entry",
       {75, 20},
       {3, 4},
       {{0, 75}, {3, 75}, {3, 20}, {7, 20}},
       {"42.8571", "100"},
       7,
       "100",
       7},
      {"only zero", {0}, {4}, {{0, 0}, {4, 0}}, {"100"}, 0, "0", 4},
      // 4.3 billion images: the total, the running count after the second
      // entry and the wrong images (3.5 billion) are all beyond 32 bits.
      {"counts beyond 32 bits",
       {100, 40, 0},
       {2000000000, 1500000000, 800000000},
       {{0, 100},
        {2000000000, 100},
        {2000000000, 40},
        {3500000000, 40},
        {3500000000, 0},
        {4300000000, 0}},
       {"46.5116", "81.3953", "100"},
       3500000000,
       "81.3953",
       4300000000},
      {"empty", {}, {}, {}, {}, 0, "0", 0},
  };
  for (const HistogramCase& c : cases) {
    // Names the case in a failure message, as all cases share the same checks.
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(writeDistributionPage(c.percentages, c.counts, ".\\Architecture_3"));
    // Flushed before the capture is read, so that a line still held back is not missed.
    platform::flushConsole();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "salida grafico: .\\Architecture_3\\distribution.html\n");
    std::string expected = kStart;
    for (const auto& row : c.hidden) expected += hiddenRow(row.first, row.second);
    expected += kMiddle;
    // Bounded by the expected shares, so the empty case adds no visible row.
    for (size_t i = 0; i < c.accumulated.size(); ++i)
      expected += visibleRow(c.counts[i], c.percentages[i], c.accumulated[i]);
    expected += kScript + optionsLine(c.wrong, c.share, c.total) + kEnd;
    EXPECT_EQ(readFile("Architecture_3/distribution.html"), expected);
  }
}

// The percentages run from 100 down to 87, so no entry is 0 and all fourteen images count as
// wrong.
TEST_F(DistributionPage, AccumulatesInSinglePrecision) {
  // Fourteen images with distinct percentages, each a share of 100 / 14.
  // The float running sum reaches 92.8572 at the thirteenth entry, where a
  // double sum would print 92.8571, and ends at 100.
  std::vector<int32_t> percentages;
  std::vector<int32_t> counts;
  for (int p = 100; p > 86; --p) {
    percentages.push_back(p);
    counts.push_back(1);
  }
  // Six significant digits with trailing zeros dropped, which is why the seventh share is plain
  // 50.
  const char* const shares[] = {"7.14286", "14.2857", "21.4286", "28.5714", "35.7143",
                                "42.8571", "50",      "57.1429", "64.2857", "71.4286",
                                "78.5714", "85.7143", "92.8572", "100"};
  testing::internal::CaptureStdout();
  ASSERT_TRUE(writeDistributionPage(percentages, counts, "."));
  platform::flushConsole();
  // The text is dropped here, but the call is still needed to end the capture.
  testing::internal::GetCapturedStdout();
  std::string expected = kStart;
  // Entry k holds one image, so its two rows run from k to k + 1 at the same percentage: 0 and 1
  // at 100 for the first, 13 and 14 at 87 for the last.
  for (int k = 0; k < 14; ++k) expected += hiddenRow(k, 100 - k) + hiddenRow(k + 1, 100 - k);
  expected += kMiddle;
  for (int k = 0; k < 14; ++k) expected += visibleRow(1, 100 - k, shares[k]);
  expected += kScript + optionsLine(14, "100", 14) + kEnd;
  EXPECT_EQ(readFile("distribution.html"), expected);
}

// No folder html is created here, so opening the page fails and the writer returns false.
TEST_F(DistributionPage, ReportsAPageThatCannotBeWritten) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(writeDistributionPage({0}, {1}, ".\\html\\Architecture_3"));
  platform::flushConsole();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "reportgen: cannot write .\\html\\Architecture_3\\distribution.html: path not found\n");
  // The path is printed before the page is opened, so this line appears on failure too.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "salida grafico: .\\html\\Architecture_3\\distribution.html\n");
}

}  // namespace
}  // namespace reportgen
