#include "reportgen/util/confusion_matrix.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

std::string matrixOf(const ConfusionTable& table) {
  // Named after the running test: CTest runs the tests side by side.
  const std::string path = testing::TempDir() + "matrix_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".html";
  platform::FileWriter page;
  EXPECT_TRUE(platform::createFileWriter(page, path, platform::LineEnd::Lf, 1 << 12));
  PatternView patterns;
  patterns.architecture = 3;
  patterns.kind = "test";
  writeConfusionMatrix(page, table, patterns, "../", "matrix-test");
  EXPECT_TRUE(platform::closeFileWriter(page));
  return readFile(path);
}

TEST(ConfusionMatrix, CountsSharesShadesAndALinkPerCellThatIsNotZero) {
  ConfusionTable table;
  table.labels = {"0 cat", "class 1"};
  table.counts = {{6, 2}, {0, 5}};
  table.noWinner = {2, 0};
  table.beyond = {0, 0};
  const std::string page = matrixOf(table);
  // Both axes named; a column for no winner, none for outputs beyond the
  // classes when there are none.
  EXPECT_NE(page.find("<th>0 cat</th><th>class 1</th><th>no winner</th></tr>"), std::string::npos);
  EXPECT_EQ(page.find("beyond the classes"), std::string::npos);
  // Row 0: 6 right of 10 (green), 2 taken for class 1 and 2 without a
  // winner (red), each a link to its patterns with the share under it.
  EXPECT_NE(page.find("<td style=\"background: hsl(120, 60%, 66%)\" data-value=\"6\" "
                      "title=\"0 cat taken for 0 cat: 6 of 10\"><a class=\"count\" "
                      "href=\"../explore.html#view=patterns&amp;arch=3&amp;kind=test&amp;"
                      "target=0&amp;output=0\">6</a><br><small>60.0 %</small></td>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("href=\"../explore.html#view=patterns&amp;arch=3&amp;kind=test&amp;"
                      "target=0&amp;output=1\">2</a><br><small>20.0 %</small>"),
            std::string::npos);
  EXPECT_NE(page.find("href=\"../explore.html#view=patterns&amp;arch=3&amp;kind=test&amp;"
                      "target=0&amp;output=none\">2</a>"),
            std::string::npos);
  EXPECT_NE(page.find("hsl(0, 60%, 87%)"), std::string::npos);  // 20 % off the diagonal
  // A cell of 0 is empty and white, no link; the row total at the end.
  EXPECT_NE(page.find("<tr><th>class 1</th><td style=\"background: #fff\" data-value=\"0\"></td>"),
            std::string::npos);
  EXPECT_NE(page.find("<td data-value=\"10\">10</td></tr>"), std::string::npos);
  EXPECT_NE(page.find("<td data-value=\"5\">5</td></tr>"), std::string::npos);
  // Exactly the four counts that are not 0 are links.
  const std::regex link("class=\"count\"");
  EXPECT_EQ(
      std::distance(std::sregex_iterator(page.begin(), page.end(), link), std::sregex_iterator()),
      4);
}

TEST(ConfusionMatrix, OutputsBeyondTheClassesHaveAColumnWithoutALink) {
  ConfusionTable table;
  table.labels = {"class 0"};
  table.counts = {{1}};
  table.noWinner = {0};
  table.beyond = {3};
  const std::string page = matrixOf(table);
  EXPECT_NE(page.find("<th>beyond the classes</th>"), std::string::npos);
  EXPECT_NE(page.find("title=\"class 0 taken for an output beyond the classes: 3 of 4\">3<br>"),
            std::string::npos);
  EXPECT_NE(page.find("<td data-value=\"4\">4</td></tr>"), std::string::npos);
}

}  // namespace
}  // namespace reportgen
