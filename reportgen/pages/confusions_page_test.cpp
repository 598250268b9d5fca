/*
 * Writes confusion pages to the test's temporary folder, reads them back and searches the HTML for
 * fragments, so markup outside those fragments can change freely. Both tests get their matrices
 * from one helper and differ in what they vary: the first the file kinds, the second the number of
 * classes.
 */
#include "reportgen/pages/confusions_page.h"

#include <gtest/gtest.h>

#include <string>

#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

// Every part is sized by the same number, so the table is square and consistent: tableOf(2) has
// the labels "class 0" and "class 1" and four cells of 1.
ConfusionTable tableOf(size_t classes) {
  ConfusionTable table;
  for (size_t c = 0; c < classes; ++c) table.labels.push_back("class " + std::to_string(c));
  table.counts.assign(classes, std::vector<int64_t>(classes, 1));
  table.noWinner.assign(classes, 0);
  table.beyond.assign(classes, 0);
  return table;
}

TEST(ConfusionsPage, ASectionPerKindInTheOrderGivenWithItsMatrix) {
  ArchitectureSummary arch;
  arch.architecture = 3;
  // The angle brackets are there to be escaped: the heading must show them as &lt; and &gt;.
  arch.name = "svc <rbf>";
  const std::string path = testing::TempDir() + "confusions_kinds.html";
  ASSERT_TRUE(writeConfusionsPage(
      path, arch, {{"test", {{0, 1, 1, 2, {}}}, tableOf(2)}, {"train", {}, tableOf(2)}},
      ClassNames()));
  const std::string page = readFile(path);
  EXPECT_NE(page.find("<h1>3 svc &lt;rbf&gt;: what the errors were taken for</h1>"),
            std::string::npos);
  const size_t test = page.find("<h2 id=\"kind-test\">test</h2>");
  const size_t train = page.find("<h2 id=\"kind-train\">train</h2>");
  // Both headings must be found before they are compared: npos is the largest size_t, so a missing
  // training heading would pass as the later one.
  ASSERT_NE(test, std::string::npos);
  ASSERT_NE(train, std::string::npos);
  EXPECT_LT(test, train);
  EXPECT_NE(page.find("<table class=\"matrix\" id=\"matrix-test\">"), std::string::npos);
  EXPECT_NE(page.find("<table class=\"matrix\" id=\"matrix-train\">"), std::string::npos);
  EXPECT_NE(page.find("<table class=\"sortable confusions\" id=\"confusions-test\">"),
            std::string::npos);
  // The training section says what it measures, and has no pairs here.
  EXPECT_GT(page.find("measure the fit"), train);
  // find gives the first match, so the same sentence in the test section, which has a pair, would
  // fail here.
  EXPECT_GT(page.find("No pattern of this kind was taken for another class."), train);
  // The training kind has no pairs, so this link has to come from a matrix cell; its text is the
  // cell's count of 1.
  EXPECT_NE(page.find("explore.html#view=patterns&amp;arch=3&amp;kind=train&amp;target=1&amp;"
                      "output=0\">1</a>"),
            std::string::npos);
}

TEST(ConfusionsPage, NoMatrixBeyondFiftyClassesAndTheLineSaysWhy) {
  ArchitectureSummary arch;
  arch.architecture = 1;
  const std::string path = testing::TempDir() + "confusions_wide.html";
  // The two sizes lie on either side of the limit. Both rounds use one path, so each page is read
  // before the next is written.
  for (size_t classes : {50, 51}) {
    ASSERT_TRUE(writeConfusionsPage(path, arch, {{"test", {}, tableOf(classes)}}, ClassNames()));
    const std::string page = readFile(path);
    EXPECT_EQ(page.find("id=\"matrix-test\"") != std::string::npos, classes <= 50) << classes;
    EXPECT_EQ(page.find("No confusion matrix: with 51 classes (more than 50)") != std::string::npos,
              classes == 51);
  }
}

}  // namespace
}  // namespace reportgen
