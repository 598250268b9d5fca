#include "page_frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "page_test_support.h"
#include "page_writers.h"
#include "platform/console.h"

namespace reportgen {
namespace {

using reportgen_test::InFreshDirectory;
using reportgen_test::maskDate;
using reportgen_test::readFile;

class CopyPage : public InFreshDirectory {};

void writeRaw(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A category page far larger than the page buffer and the head that is
// looked at, and one that is an empty file (its list starts with an image
// that never failed).
TEST_F(CopyPage, GivesTheSourceWithAHeadOfItsOwn) {
  std::vector<std::string> urls;
  for (int i = 0; i < 3000; ++i) urls.push_back("imgs/class1/img_" + std::to_string(i) + ".png");
  TallyList tallies(1);
  tallies[0].category = 1;
  tallies[0].images.push_back({urls[0], 1, 2, -1});
  for (size_t i = 1; i < urls.size(); ++i) tallies[0].images.push_back({urls[i], 0, 2, -1});
  TallyList none(1);
  none[0].category = 2;
  none[0].images.push_back({urls[0], 0, 2, -1});
  struct Case {
    const TallyList* tallies;
    size_t minimumSize;
  } cases[] = {{&tallies, 1 << 17}, {&none, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minimumSize);
    ASSERT_TRUE(writeCategoryPage(*c.tallies, "source.html", 0));
    const std::string source = readFile("source.html");
    ASSERT_GE(source.size(), c.minimumSize);
    if (c.minimumSize == 0) {
      ASSERT_TRUE(source.empty());
    }
    EXPECT_EQ(copyPage("source.html", "copy.html"), PageCopy::Copied);
    EXPECT_EQ(maskDate(readFile("copy.html")), maskDate(source));
    if (c.minimumSize > 0) {
      EXPECT_NE(maskDate(source), source);  // there was a date to mask
    }
  }
}

// What cannot be a page of this run is left to the caller, without a word
// on the console; a page that cannot be created is reported as any page.
TEST_F(CopyPage, LeavesUnusableSourcesToTheCallerAndReportsFailedPages) {
  writeRaw("notes.html", "<html>not one of ours</html>");
  writeRaw("cut.html", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n");
  struct Case {
    const char* source;
    const char* path;
    PageCopy expected;
    const char* error;
  } cases[] = {
      {"missing.html", "copy.html", PageCopy::SourceUnusable, ""},
      {"notes.html", "copy.html", PageCopy::SourceUnusable, ""},
      {"cut.html", "copy.html", PageCopy::SourceUnusable, ""},
      {"notes.html", "no_dir\\copy.html", PageCopy::SourceUnusable, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    testing::internal::CaptureStderr();
    EXPECT_EQ(copyPage(c.source, c.path), c.expected);
    platform::flushConsole();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error);
  }
  TallyList tallies(1);
  tallies[0].category = 1;
  tallies[0].images.push_back({"u/a.png", 0, 1, -1});
  ASSERT_TRUE(writeCategoryPage(tallies, "good.html", 0));
  // The page itself, by its name or through a directory link: left alone.
  const std::string good = readFile("good.html");
  EXPECT_EQ(copyPage("good.html", "good.html"), PageCopy::SourceUnusable);
  std::error_code noLinks;  // links may need a privilege on Windows
  std::filesystem::create_directory_symlink(".", "same", noLinks);
  if (!noLinks) {
    EXPECT_EQ(copyPage("same\\good.html", "good.html"), PageCopy::SourceUnusable);
  }
  EXPECT_EQ(readFile("good.html"), good);
  testing::internal::CaptureStderr();
  EXPECT_EQ(copyPage("good.html", "no_dir\\copy.html"), PageCopy::Failed);
  platform::flushConsole();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "reportgen: cannot write no_dir\\copy.html: " + platform::errorText(3) + "\n");
}

}  // namespace
}  // namespace reportgen
