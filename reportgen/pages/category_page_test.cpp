/*
 * Writes category pages with writeCategoryPage, reads each file back and compares it with text put
 * together by expectedFrame, expectedHead and expectedCell. The Generated date is masked before
 * comparing, since it changes from run to run. The two predictors categoryPageShowsImages and
 * categoryPageThumbnails are checked against the img tags found in the written file. A list needs
 * a failed image first for its page to have content, which is why the layout cases begin with one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportgen/pages/page_images.h"
#include "reportgen/pages/page_writers.h"
#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

using CategoryPage = InFreshFolder;

// One grid cell; `link` is the url as it must appear in the page.
std::string expectedCell(const std::string& link) {
  // Every line gets a CR LF, the last one too, so cells can be joined without a separator. The two
  // spaces before target belong to the expected bytes.
  return crlfLines({
      "<td><a href=\"" + link + "\"",
      "title=\"" + link + "\"  target=\"_blank\">",
      "<img src=\"" + link + "\" border=\"0\"",
      "alt=\"" + link + "\" vspace=\"0\" width=\"128\" height=\"128\"/></a></td>",
  });
}

// The number is the one shown in the heading, which is one more than the position passed to the
// writer. The table is opened here, and no expected page closes it.
std::string expectedHead(int number) {
  return expectedFrame() +
         crlfLines({"<h1>Images from category " + std::to_string(number) + "</h1>", "<br><table>"});
}

std::string imageName(int k) { return "img/n" + std::to_string(k) + ".png"; }

TEST_F(CategoryPage, TwoFailedAndTenCleanImagesGiveRowsOfEightAndTwo) {
  // The 7 stored in the tally must not reach the page: the heading is made from the position, 1 +
  // 1 = 2.
  CategoryTally category{7, {tallyOf("img/bad1.png", 3, 4), tallyOf("img/bad2.png", 1, 4)}};
  for (int k = 10; k < 20; ++k) category.images.push_back(tallyOf(imageName(k), 0, 4));
  const TallyList tallies = {{1, {tallyOf("other.png", 1, 1)}}, category};
  ASSERT_TRUE(writeCategoryPage(tallies, pageCatalog(), ".\\goodCategory2.html", 1));

  // The row tag is written without a line end, so it shares a line with the first cell.
  std::string expected = expectedHead(2) + "<tr>";
  // The leading failure run is 2, so the first row covers list positions 2 to 9, which hold n10 to
  // n17. The second row starts at position 10 and ends at the list size of 12, leaving n18 and
  // n19.
  for (int k = 10; k < 18; ++k) expected += expectedCell(imageName(k));
  expected += "</tr><tr>" + expectedCell(imageName(18)) + expectedCell(imageName(19)) +
              "</tr></body></html>";
  EXPECT_EQ(maskDate(readFile("goodCategory2.html")), expected);
}

// What the overview says of a category page (whether it shows any image)
// against the page itself, for ranked lists of every kind.
TEST_F(CategoryPage, ShowsImagesExactlyWhenThePageHasAThumbnail) {
  struct Case {
    const char* what;
    CategoryTally category;
    bool shows;
  };
  // An image shows only after at least one failed image at the front of the list. The first and
  // the last case therefore have a run of 0 and give an empty file, while in the second the run
  // takes up the whole list.
  const Case cases[] = {
      {"no image failed: an empty page",
       {1, {tallyOf("a.png", 0, 2), tallyOf("b.png", 0, 1)}},
       false},
      {"every image failed: a heading only",
       {1, {tallyOf("a.png", 2, 2), tallyOf("b.png", 1, 3)}},
       false},
      {"one failed, one never", {1, {tallyOf("a.png", 1, 2), tallyOf("b.png", 0, 2)}}, true},
      {"no image at all", {1, {}}, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(writeCategoryPage({c.category}, pageCatalog(), ".\\page.html", 0));
    // Each cell holds this tag once and the frame and heading do not, so finding it means that at
    // least one cell was written.
    const bool thumbnail = readFile("page.html").find("<img ") != std::string::npos;
    EXPECT_EQ(thumbnail, c.shows) << c.what;
    EXPECT_EQ(categoryPageShowsImages(c.category), c.shows) << c.what;
  }
}

// The bytes are spelled out here without expectedCell, so a mistake in that helper cannot go
// unnoticed.
TEST_F(CategoryPage, ExactBytesOfOneCell) {
  const TallyList tallies = {
      {3, {tallyOf("http://h/x.png", 1, 2), tallyOf("http://h/y.png", 0, 2)}}};
  ASSERT_TRUE(writeCategoryPage(tallies, pageCatalog(), ".\\page.html", 0));
  EXPECT_EQ(maskDate(readFile("page.html")),
            expectedFrame() +
                "<h1>Images from category 1</h1>\r\n"
                "<br><table>\r\n"
                "<tr><td><a href=\"http://h/y.png\"\r\n"
                "title=\"http://h/y.png\"  target=\"_blank\">\r\n"
                "<img src=\"http://h/y.png\" border=\"0\"\r\n"
                "alt=\"http://h/y.png\" vspace=\"0\" width=\"128\" height=\"128\"/></a></td>\r\n"
                "</tr></body></html>");
}

TEST_F(CategoryPage, NothingToShowLeavesAnEmptyFile) {
  // With two categories, position 2 is the first one past the end. It and -1 are treated as a
  // category without images, not as errors, so the call still returns true.
  const TallyList tallies = {{1, {tallyOf("a.png", 0, 3), tallyOf("b.png", 0, 1)}}, {2, {}}};
  const struct {
    const char* name;
    int32_t position;
  } cases[] = {{"no failures", 0}, {"no images", 1}, {"past the end", 2}, {"negative", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A page left over from an earlier run must be emptied too.
    {
      // The inner scope closes this stream, and so gets its text onto the disk, before the page is
      // written to the same path.
      std::ofstream old("page.html");
      old << "old";
    }
    ASSERT_TRUE(writeCategoryPage(tallies, pageCatalog(), ".\\page.html", c.position));
    // Empty contents alone might also come from a file that was never made, so existence is
    // asserted separately.
    ASSERT_TRUE(fileExists("page.html"));
    EXPECT_EQ(readFile("page.html"), "");
  }
}

TEST_F(CategoryPage, AllFailedGivesFrameAndHeadingOnly) {
  const TallyList tallies = {{5, {tallyOf("a.png", 1, 3), tallyOf("b.png", 2, 2)}}};
  ASSERT_TRUE(writeCategoryPage(tallies, pageCatalog(), ".\\page.html", 0));
  // The leading run of 2 equals the list size, so the row loop never starts and not even an empty
  // row is expected.
  EXPECT_EQ(maskDate(readFile("page.html")), expectedHead(1) + "</body></html>");
}

TEST_F(CategoryPage, GridRowsStopAtAFailedImage) {
  // Not ranked: after the leading run of 1, positions 1..8 form the first
  // row, which stops before the failed image at 3; the second row starts at
  // 9 regardless and holds 9 and 10.
  ImageTallies images = {tallyOf("f0", 1, 1), tallyOf("c1", 0, 1), tallyOf("c2", 0, 1),
                         tallyOf("f3", 1, 1)};
  // The names match the list positions. Images c4 to c8 never failed, yet they are absent from the
  // expected page, because the break at position 3 ends the row and the next one starts at 1 + 8 =
  // 9.
  for (int k = 4; k <= 10; ++k) images.push_back(tallyOf("c" + std::to_string(k), 0, 1));
  ASSERT_TRUE(writeCategoryPage({{1, images}}, pageCatalog(), ".\\page.html", 0));
  EXPECT_EQ(maskDate(readFile("page.html")),
            expectedHead(1) + "<tr>" + expectedCell("c1") + expectedCell("c2") + "</tr><tr>" +
                expectedCell("c9") + expectedCell("c10") + "</tr></body></html>");
}

TEST_F(CategoryPage, UrlIsEscaped) {
  // The url mixes angle brackets, an ampersand and an apostrophe. The escaped form is expected in
  // all four attributes, so a raw copy in any one of them fails the comparison.
  const TallyList tallies = {
      {1, {tallyOf("bad.png", 1, 1), tallyOf("a<script>x</script>&b's.png", 0, 1)}}};
  ASSERT_TRUE(writeCategoryPage(tallies, pageCatalog(), ".\\page.html", 0));
  EXPECT_EQ(maskDate(readFile("page.html")),
            expectedHead(1) + "<tr>" +
                expectedCell("a&lt;script&gt;x&lt;/script&gt;&amp;b&#39;s.png") +
                "</tr></body></html>");
}

TEST_F(CategoryPage, ReportsAPageThatCannotBeWritten) {
  // This list would give an empty page, but the file is opened before the list is looked at, so
  // the missing html folder is still reported.
  const TallyList tallies = {{1, {tallyOf("a.png", 0, 1)}}};
  testing::internal::CaptureStderr();
  EXPECT_FALSE(writeCategoryPage(tallies, pageCatalog(), ".\\html\\goodCategory1.html", 0));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "reportgen: cannot write .\\html\\goodCategory1.html: path not found\n");
}

}  // namespace
}  // namespace reportgen

namespace reportgen {
namespace {

TEST_F(CategoryPage, ThumbnailsCountedAsThePageShowsThem) {
  const TallyList tallies = {
      {1, {tallyOf("a.png", 1, 2), tallyOf("b.png", 0, 2), tallyOf("c.png", 0, 1)}},
      {2, {tallyOf("d.png", 0, 2)}},   // none failed: an empty page
      {3, {tallyOf("e.png", 2, 2)}}};  // all failed: no image
  for (size_t k = 0; k < tallies.size(); ++k) {
    ASSERT_TRUE(writeCategoryPage(tallies, pageCatalog(), ".\\page.html", static_cast<int32_t>(k)));
    // The counts expected for the three categories are 2, 0 and 0.
    EXPECT_EQ(categoryPageThumbnails(tallies[k]),
              static_cast<int64_t>(countOf(readFile("page.html"), "<img ")))
        << k;
  }
  // A fixed number as well, so that the test cannot pass with both counts at zero.
  EXPECT_EQ(categoryPageThumbnails(tallies[0]), 2);
}

}  // namespace
}  // namespace reportgen
