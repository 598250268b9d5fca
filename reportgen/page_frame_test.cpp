#include "page_frame.h"

#include <gtest/gtest.h>


#include "page_test_support.h"

namespace reportgen {
namespace {

using reportgen_test::readFile;
using PageFrame = reportgen_test::InFreshDirectory;

TEST_F(PageFrame, WritesTheHeadAndAnEmptyLineAfterTheDate) {
  platform::FileWriter page;
  ASSERT_TRUE(openPage(page, "frame.html"));
  writePageHeader(page);
  ASSERT_TRUE(closePage(page, "frame.html"));
  const std::string bytes = readFile("frame.html");
  EXPECT_EQ(reportgen_test::maskDate(bytes), reportgen_test::expectedFrame());
  // The date itself: asctime's 24 characters, then CR LF twice at the end.
  const std::string marker = "\r\nGenerated: ";
  const size_t at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  EXPECT_TRUE(reportgen_test::isAsctimeDate(bytes.substr(at + marker.size())));
  EXPECT_EQ(bytes.substr(at + marker.size() + 24), "\r\n\r\n");
}

TEST_F(PageFrame, ReportsAPageThatCannotBeCreated) {
  platform::FileWriter page;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(openPage(page, ".\\missing\\page.html"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "reportgen: cannot write .\\missing\\page.html: path not found\n");
  // Writing to the failed page is harmless and closing it reports nothing new.
  writePageHeader(page);
  EXPECT_FALSE(platform::closeFileWriter(page));
  EXPECT_FALSE(reportgen_test::fileExists("missing"));
}

}  // namespace
}  // namespace reportgen
