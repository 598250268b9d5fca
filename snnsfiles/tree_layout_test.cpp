/*
 * Pins the exact spelling of paths and folder URLs, since programs that share files through these
 * names must agree on every character.
 */
#include "tree_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The names as the report opens them and predimport writes them.
TEST(TreeLayout, NamesAsTheReportReadsThem) {
  EXPECT_EQ(snnsfiles::patternFilePath("vali", 12), "pat\\vali12.pat");
  EXPECT_EQ(snnsfiles::patternFilePath("train", 0), snnsfiles::kClassCountFile);
  EXPECT_EQ(snnsfiles::resultFilePath("train", 3, 12), "res\\train3_12.res");
  EXPECT_EQ(snnsfiles::resultFilePath("test", 2147483647, 1000), "res\\test2147483647_1000.res");
  EXPECT_EQ(snnsfiles::architectureFolder(3), "Architecture_3");
  EXPECT_EQ(snnsfiles::architectureFolder(2147483647), "Architecture_2147483647");
  // The number is not range-checked; its sign simply lands in the name.
  EXPECT_EQ(snnsfiles::architectureFolder(-3), "Architecture_-3");
}

TEST(TreeLayout, FolderUrls) {
  EXPECT_EQ(snnsfiles::folderUrl("/data/x"), "file:///data/x/");
  EXPECT_EQ(snnsfiles::folderUrl("/"), "file:///");
  EXPECT_EQ(snnsfiles::folderUrl("C:\\data\\my run#2"), "file:///C:/data/my%20run%232/");
  EXPECT_EQ(snnsfiles::folderUrl("\\\\server\\share"), "file:////server/share/");
}

}  // namespace
