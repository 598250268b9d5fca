/*
 * Writes statistics pages from small confusion matrices and compares each file, after maskDate,
 * with its full expected text, so even a changed space or line break fails a test. The 2 by 2 and
 * the empty matrix have their tables spelled out; the other matrices go through expectedPage,
 * which joins the frame, the table and the ending from expectedEnd. Figures reach these helpers as
 * finished text, so they repeat none of the page writer's arithmetic. The last test puts a plain
 * file where the report folder belongs and needs a working folder without an html entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportgen/pages/page_writers.h"
#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

using StatisticsPage = InFreshFolder;

const char* const kPagePath = "html/Architecture_3/statistics.html";

// The part of the page after the table, the same on every page.
std::string expectedEnd(const std::string& error) {
  // The closing body tag stays outside crlfLines because this page ends without a line break. The
  // percent sign is fixed text, so an error of "n/a" is expected as "n/a%".
  return crlfLines({
             "</table>",
             "Error: " + error + "%<br>",
             "<a href=\"errors_partial.html\" title=\"Show Partial Errors\">Show Partial "
             "Errors</a>",
             " - ",
             "<a href=\"errors_all.html\" title=\"Show All Errors\">Show All Errors</a>",
             "</div>",
         }) +
         "</body>";
}

TEST_F(StatisticsPage, TwoByTwoMatrix) {
  // Row 1 totals 10, which over 2 runs gives 5 patterns, and 8 of 10 on the diagonal give 80%. The
  // error is the share off the diagonal: 2 + 1 of 20, or 15%.
  ASSERT_TRUE(writeStatisticsPage("Architecture_3", {{8, 2}, {1, 9}}, 2));
  // Spelled out without expectedPage, so the table layout is checked independently of that helper.
  // Column heads count from 0, row heads from 1.
  const std::string expected = expectedFrame() +
                               "<br><br><div align=\"center\"><h1>Results:</h1>\r\n"
                               "<table cellpadding=\"10%\" border=1 ><tr><td></td><td>\r\n"
                               "<b>0</b>\r\n"
                               "</td>\r\n"
                               "<td>\r\n"
                               "<b>1</b>\r\n"
                               "</td>\r\n"
                               "<td>Patern</td><td>Success</td>\r\n"
                               "</tr>\r\n"
                               "<tr><td><b>1</b></td>\r\n"
                               "<td>8</td>\r\n"
                               "<td>2</td>\r\n"
                               "<td>5</td>\r\n"
                               "<td>80%</td>\r\n"
                               "</tr>\r\n"
                               "<tr><td><b>2</b></td>\r\n"
                               "<td>1</td>\r\n"
                               "<td>9</td>\r\n"
                               "<td>5</td>\r\n"
                               "<td>90%</td>\r\n"
                               "</tr>\r\n" +
                               expectedEnd("15");
  EXPECT_EQ(maskDate(readFile(kPagePath)), expected);
}

// The table rows of a matrix whose pages differ only in the figures.
struct RowFigures {
  std::vector<int> cells;
  // Text rather than a number, since it is "n/a" when there are no runs.
  std::string average;
  // Given without the percent sign, which expectedPage adds even after "n/a".
  std::string success;
};

std::string expectedPage(const std::vector<RowFigures>& rows, const std::string& error) {
  std::string page = expectedFrame() +
                     "<br><br><div align=\"center\"><h1>Results:</h1>\r\n"
                     "<table cellpadding=\"10%\" border=1 ><tr><td></td>";
  // The matrix is square, so the number of rows also gives the number of column heads.
  for (size_t j = 0; j < rows.size(); ++j)
    page += crlfLines({"<td>", "<b>" + std::to_string(j) + "</b>", "</td>"});
  page += crlfLines({"<td>Patern</td><td>Success</td>", "</tr>"});
  for (size_t i = 0; i < rows.size(); ++i) {
    page += crlfLines({"<tr><td><b>" + std::to_string(i + 1) + "</b></td>"});
    for (int cell : rows[i].cells) page += crlfLines({"<td>" + std::to_string(cell) + "</td>"});
    page += crlfLines(
        {"<td>" + rows[i].average + "</td>", "<td>" + rows[i].success + "%</td>", "</tr>"});
  }
  return page + expectedEnd(error);
}

struct MatrixCase {
  const char* name;
  ConfusionMatrix matrix;
  // Divides each row total; the cases include zero and a negative value.
  int32_t runs;
  std::vector<RowFigures> rows;
  const char* error;
};

TEST_F(StatisticsPage, FiguresOfTheTable) {
  // Averages are whole quotients, while shares are rounded to two decimals without trailing zeros.
  // In "thirds and sixths" 2 + 1 + 1 of 12 counts lie off the diagonal, hence an error of 33.33.
  const MatrixCase cases[] = {
      // 7 patterns in 2 runs: 3 per run, truncated.
      {"truncated average",
       {{4, 3}, {0, 2}},
       2,
       {{{4, 3}, "3", "57.14"}, {{0, 2}, "1", "100"}},
       "33.33"},
      {"thirds and sixths",
       {{1, 2, 0}, {1, 2, 0}, {0, 1, 5}},
       1,
       {{{1, 2, 0}, "3", "33.33"}, {{1, 2, 0}, "3", "66.67"}, {{0, 1, 5}, "6", "83.33"}},
       "33.33"},
      {"one by one", {{5}}, 3, {{{5}, "1", "100"}}, "0"},
      {"negative runs truncate toward zero", {{7}}, -2, {{{7}, "-3", "100"}}, "0"},
      // A class without patterns and a matrix without counts have no share.
      {"empty row", {{0, 0}, {1, 3}}, 1, {{{0, 0}, "0", "n/a"}, {{1, 3}, "4", "75"}}, "25"},
      {"all zero", {{0, 0}, {0, 0}}, 1, {{{0, 0}, "0", "n/a"}, {{0, 0}, "0", "n/a"}}, "n/a"},
      {"no runs", {{2, 1}, {0, 3}}, 0, {{{2, 1}, "n/a", "66.67"}, {{0, 3}, "n/a", "100"}}, "16.67"},
      // Row totals of 3.5 and 3.1 billion, 6.6 billion in all, 2.5 billion
      // of them off the diagonal: none of these sums fits in 32 bits.
      {"sums beyond 32 bits",
       {{2000000000, 1500000000}, {1000000000, 2100000000}},
       4,
       {{{2000000000, 1500000000}, "875000000", "57.14"},
        {{1000000000, 2100000000}, "775000000", "67.74"}},
       "37.88"},
  };
  for (const MatrixCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case writes to the same path, so a failed write has to end the test: the comparison
    // would otherwise read the previous case's page.
    ASSERT_TRUE(writeStatisticsPage("Architecture_3", c.matrix, c.runs));
    EXPECT_EQ(maskDate(readFile(kPagePath)), expectedPage(c.rows, c.error));
  }
}

TEST_F(StatisticsPage, EmptyMatrix) {
  // Without classes the heading row keeps just its corner and the two fixed columns, and the error
  // has no total to divide by.
  ASSERT_TRUE(writeStatisticsPage("Architecture_3", {}, 2));
  EXPECT_EQ(
      maskDate(readFile(kPagePath)),
      expectedFrame() +
          "<br><br><div align=\"center\"><h1>Results:</h1>\r\n"
          "<table cellpadding=\"10%\" border=1 ><tr><td></td><td>Patern</td><td>Success</td>\r\n"
          "</tr>\r\n" +
          expectedEnd("n/a"));
}

TEST_F(StatisticsPage, ReusesFoldersAndReplacesThePage) {
  ASSERT_TRUE(writeStatisticsPage("Architecture_-1", {{1, 1}, {1, 1}}, 1));
  // The second page is shorter than the first, so any text left over from the 2 by 2 table would
  // show in the comparison.
  ASSERT_TRUE(writeStatisticsPage("Architecture_-1", {{1}}, 1));
  EXPECT_EQ(maskDate(readFile("html/Architecture_-1/statistics.html")),
            expectedPage({{{1}, "1", "100"}}, "0"));
}

TEST_F(StatisticsPage, ReportsAPageThatCannotBeWritten) {
  // A file where the report folder belongs: neither folder can be
  // created, so neither can the page.
  { std::ofstream blocker("html"); }
  // Capturing has to start before the call that prints the message.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(writeStatisticsPage("Architecture_3", {{1}}, 1));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "reportgen: cannot write .\\html\\Architecture_3\\statistics.html: path not found\n");
  // The blocking file is still there and still empty.
  EXPECT_EQ(readFile("html"), "");
}

}  // namespace
}  // namespace reportgen
