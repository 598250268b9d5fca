/*
 * Writes worst-image pages from small tally lists and compares each file, after maskDate, with
 * text put together from a heading, data rows and a fixed tail. Each category takes two columns,
 * one for the text and one for the thumbnail, and each row takes the image at the same position
 * from every category. The cases cover the row limit, categories without failures, display names,
 * HTML escaping, lists that are not ranked and a path that cannot be written. The last test ties
 * worstPageThumbnails to the number of images the page really contains, so the two have to change
 * together.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "reportgen/pages/page_images.h"
#include "reportgen/pages/page_writers.h"
#include "reportgen/testing/page_test_support.h"

namespace reportgen {
namespace {

using WorstImagesPage = InFreshFolder;

// Fills both columns of a category that has no failed image at this position; without it later
// categories would shift left.
const char* const kEmptyPair = "<td></td><td></td>\r\n";

// Everything up to the first data row, for `categories` categories.
std::string expectedHead(int categories) {
  // The table and its first row open on one line, because the page writer puts no line break after
  // the table tag.
  std::string page = expectedFrame() +
                     crlfLines({"<br><br><div align=\"center\">", "<h1>Results(Worst Images):</h1>",
                                "<table cellpadding=\"10%\" border=1 ><tr>"});
  // Headings number the categories by their position in the list, from 1.
  for (int k = 1; k <= categories; ++k)
    page += crlfLines(
        {"<td>Images from category " + std::to_string(k) + " wrong detected", "</td><td></td>"});
  return page + crlfLines({"</tr>"});
}

// Here the closing body tag does end with a line break.
const std::string kTail = crlfLines({"</table>", "</body>"});

// One image cell; `link` is the url as it must appear in the page.
std::string expectedCell(const std::string& name, const std::string& fails,
                         const std::string& link) {
  // Both name and link must be passed already escaped. The name is separate because it is just the
  // part after the last slash, while the link appears whole four times.
  return crlfLines({
      "<td width=\"500px\"><h6>Image: " + name + "<br>",
      "Fails: " + fails,
      "</h6></td><td>",
      "<a href=\"" + link + "\"",
      "title=\"" + link + "\"  target=\"_blank\">",
      "<img src=\"" + link + "\" border=\"0\"",
      "alt=\"" + link + "\" vspace=\"0\" width=\"128\" height=\"128\"/></a><br>",
      "</td>",
  });
}

std::string dataRow(const std::string& cells) { return "<tr>\r\n" + cells + "</tr>\r\n"; }

// Two ranked categories: three failed images and one that never failed,
// then one failed image and one that never failed.
TallyList twoCategories() {
  // Leading failure runs are 3 and 1, so at most three rows appear; d.png and f.png never get a
  // cell.
  return {
      {4,
       {tallyOf("http://h/p/a.png", 3, 3), tallyOf("http://h/p/b.png", 2, 3),
        tallyOf("http://h/p/c.png", 1, 3), tallyOf("http://h/p/d.png", 0, 2)}},
      {1, {tallyOf("http://h/p/e.png", 1, 2), tallyOf("http://h/p/f.png", 0, 1)}},
  };
}

TEST_F(WorstImagesPage, TwoCategoriesSideBySide) {
  ASSERT_TRUE(writeWorstImagesPage(".\\worst5.html", twoCategories(), pageCatalog(), 5));
  // The first cell is written out in full, which checks the layout that expectedCell builds for
  // the others.
  const std::string expected =
      expectedHead(2) +
      "<tr>\r\n"
      "<td width=\"500px\"><h6>Image: a.png<br>\r\n"
      "Fails: 100% (3/3)\r\n"
      "</h6></td><td>\r\n"
      "<a href=\"http://h/p/a.png\"\r\n"
      "title=\"http://h/p/a.png\"  target=\"_blank\">\r\n"
      "<img src=\"http://h/p/a.png\" border=\"0\"\r\n"
      "alt=\"http://h/p/a.png\" vspace=\"0\" width=\"128\" height=\"128\"/></a><br>\r\n"
      "</td>\r\n" +
      expectedCell("e.png", "50% (1/2)", "http://h/p/e.png") + "</tr>\r\n" +
      dataRow(expectedCell("b.png", "66.67% (2/3)", "http://h/p/b.png") + kEmptyPair) +
      dataRow(expectedCell("c.png", "33.33% (1/3)", "http://h/p/c.png") + kEmptyPair) + kTail;
  EXPECT_EQ(maskDate(readFile("worst5.html")), expected);
}

TEST_F(WorstImagesPage, RowLimit) {
  const std::string row0 = dataRow(expectedCell("a.png", "100% (3/3)", "http://h/p/a.png") +
                                   expectedCell("e.png", "50% (1/2)", "http://h/p/e.png"));
  // The second category does have an image here, f.png, but with 0 failures of 1 it leaves an
  // empty pair.
  const std::string row1 =
      dataRow(expectedCell("b.png", "66.67% (2/3)", "http://h/p/b.png") + kEmptyPair);
  // Here the second category's list has ended, which gives the same empty pair.
  const std::string row2 =
      dataRow(expectedCell("c.png", "33.33% (1/3)", "http://h/p/c.png") + kEmptyPair);
  // The rows shown are the smaller of the limit and the longest run, 3. Limits of 0 and below
  // leave the heading row alone, and the extreme values check that the comparison does not
  // overflow.
  const struct {
    int32_t limit;
    std::string rows;
  } cases[] = {
      {0, ""},
      {-1, ""},
      {INT_MIN, ""},
      {1, row0},
      {2, row0 + row1},
      {3, row0 + row1 + row2},
      {INT_MAX, row0 + row1 + row2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    ASSERT_TRUE(writeWorstImagesPage(".\\page.html", twoCategories(), pageCatalog(), c.limit));
    EXPECT_EQ(maskDate(readFile("page.html")), expectedHead(2) + c.rows + kTail);
  }
}

TEST_F(WorstImagesPage, EmptyTallyListAndCategoriesWithoutFailures) {
  // No categories still give a complete page, with an empty heading row.
  ASSERT_TRUE(writeWorstImagesPage(".\\empty.html", {}, pageCatalog(), 5));
  EXPECT_EQ(maskDate(readFile("empty.html")), expectedHead(0) + kTail);
  // One category has an image that never failed, the other has no images: both keep their
  // headings, but there are no data rows.
  const TallyList noFailures = {{2, {tallyOf("x.png", 0, 4)}}, {1, {}}};
  ASSERT_TRUE(writeWorstImagesPage(".\\clean.html", noFailures, pageCatalog(), 5));
  EXPECT_EQ(maskDate(readFile("clean.html")), expectedHead(2) + kTail);
}

// A url without a slash is its own name, and one that ends in a slash has an empty name while its
// link stays whole.
TEST_F(WorstImagesPage, DisplayNameIsTheTextAfterTheLastSlash) {
  const struct {
    const char* url;
    const char* name;
  } cases[] = {
      {"http://h/a/b/cat.png", "cat.png"},
      {"cat.png", "cat.png"},
      {"http://h/dir/", ""},
      {"/", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    ASSERT_TRUE(
        writeWorstImagesPage(".\\page.html", {{1, {tallyOf(c.url, 1, 1)}}}, pageCatalog(), 1));
    EXPECT_EQ(maskDate(readFile("page.html")),
              expectedHead(1) + dataRow(expectedCell(c.name, "100% (1/1)", c.url)) + kTail);
  }
}

TEST_F(WorstImagesPage, UrlAndNameAreEscaped) {
  ASSERT_TRUE(writeWorstImagesPage(
      ".\\page.html", {{1, {tallyOf("a<script>x</script>&b's.png", 2, 3)}}}, pageCatalog(), 5));
  // The last slash of this url is the one in the closing script tag, so the display name starts at
  // "script>" and is escaped on its own.
  const std::string link = "a&lt;script&gt;x&lt;/script&gt;&amp;b&#39;s.png";
  const std::string page = readFile("page.html");
  EXPECT_EQ(maskDate(page),
            expectedHead(1) +
                dataRow(expectedCell("script&gt;&amp;b&#39;s.png", "66.67% (2/3)", link)) + kTail);
  // The raw tag must not appear anywhere, neither in the visible name nor in an attribute.
  EXPECT_EQ(page.find("<script>"), std::string::npos);
}

TEST_F(WorstImagesPage, ARowShowsEveryFailedImageAtItsPosition) {
  // The row count comes from the longest leading run (2, the second
  // category); within it a cell is written for each failed image, even one
  // after an image without failures in a list that was not ranked.
  const TallyList tallies = {{1, {tallyOf("p.png", 1, 1), tallyOf("q.png", 0, 1)}},
                             {2, {tallyOf("r.png", 1, 4), tallyOf("s.png", 1, 5)}},
                             {3, {tallyOf("t.png", 0, 1), tallyOf("u.png", 1, 1)}}};
  // The leading runs are 1, 2 and 0, so a limit of 10 still gives two rows. u.png shows in the
  // second although t.png before it never failed.
  ASSERT_TRUE(writeWorstImagesPage(".\\page.html", tallies, pageCatalog(), 10));
  EXPECT_EQ(maskDate(readFile("page.html")),
            expectedHead(3) +
                dataRow(expectedCell("p.png", "100% (1/1)", "p.png") +
                        expectedCell("r.png", "25% (1/4)", "r.png") + kEmptyPair) +
                dataRow(kEmptyPair + expectedCell("s.png", "20% (1/5)", "s.png") +
                        expectedCell("u.png", "100% (1/1)", "u.png")) +
                kTail);
}

TEST_F(WorstImagesPage, ReportsAPageThatCannotBeWritten) {
  testing::internal::CaptureStderr();
  // The html folder does not exist, and this page writer is expected to report that rather than
  // create it.
  EXPECT_FALSE(writeWorstImagesPage(".\\html\\worstAll.html", twoCategories(), pageCatalog(), 5));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "reportgen: cannot write .\\html\\worstAll.html: path not found\n");
  EXPECT_FALSE(fileExists("html"));
}

}  // namespace
}  // namespace reportgen

namespace reportgen {
namespace {

// The count the overview warns by is the count of <img> the page writes,
// for every row limit around the categories' lengths.
TEST_F(WorstImagesPage, ThumbnailsCountedAsThePageShowsThem) {
  const TallyList tallies = twoCategories();
  // The limits run from below zero to far past the longest list; from 3 on the count stays at 4.
  for (int32_t limit : {-1, 0, 1, 2, 3, 4, 20, INT32_MAX}) {
    ASSERT_TRUE(writeWorstImagesPage(".\\page.html", tallies, pageCatalog(), limit));
    // The space after the tag name keeps longer tag names out of the count.
    EXPECT_EQ(worstPageThumbnails(tallies, limit),
              static_cast<int64_t>(countOf(readFile("page.html"), "<img ")))
        << limit;
  }
  // f.png lies within the limit but never failed, so it is not counted.
  EXPECT_EQ(worstPageThumbnails(tallies, 2), 3);  // two of the first, one of the second
}

}  // namespace
}  // namespace reportgen
