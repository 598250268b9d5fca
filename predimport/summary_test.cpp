#include "summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

using predimport::Experiment;

Experiment read(const std::string& rows) {
  Experiment e;
  const predimport::ReadOutcome outcome =
      predimport::readText("architecture,run,kind,image,target,predicted\n" + rows, e);
  EXPECT_TRUE(outcome.taken) << outcome.failure;
  return e;
}

TEST(Summary, OneLinePerRunAndKindInTheReportsOrder) {
  const Experiment e = read(
      "5,2,vali,a,0,0\n5,2,test,a,0,0\n5,1,test,b,0,0\n5,1,test,c,0,0\n"
      "7,2,vali,a,0,0\n7,2,test,a,0,0\n7,1,test,b,0,0\n7,1,test,c,0,0\n");
  EXPECT_EQ(predimport::summaryLines(e),
            (std::vector<std::string>{"test run 1: 2 patterns, architectures 5 and 7",
                                      "test run 2: 1 pattern, architectures 5 and 7",
                                      "vali run 2: 1 pattern, architectures 5 and 7"}));
  EXPECT_EQ(predimport::reportgenCommand(e, "file:///d/"), "reportgen 2 5 7 file:///d/ 20 0 1 1");
  EXPECT_EQ(predimport::reportgenCommand(e, "my images/"),
            "reportgen 2 5 7 \"my images/\" 20 0 1 1");
  EXPECT_EQ(predimport::gapNotes(e),
            (std::vector<std::string>{
                "no vali rows for run 1: reportgen reports their files as missing",
                "no rows for architecture 6: reportgen reports their result files as missing"}));
}

TEST(Summary, NoNotesForACompleteTree) {
  const Experiment e = read("1,1,train,a,0,0\n1,2,train,a,0,0\n2,1,train,a,0,0\n2,2,train,a,0,0\n");
  EXPECT_EQ(predimport::summaryLines(e)[0], "train run 1: 1 pattern, architectures 1 and 2");
  EXPECT_EQ(predimport::reportgenCommand(e, ""), "reportgen 2 1 2 \"\" 20 1 0 0");
  EXPECT_TRUE(predimport::gapNotes(e).empty());
  const Experiment runs = read("1,3,test,a,0,0\n1,6,test,a,0,0\n");
  EXPECT_EQ(predimport::gapNotes(runs),
            (std::vector<std::string>{
                "no test rows for runs 1, 2, 4 and 5: reportgen reports their files as missing"}));
}

TEST(Summary, NumberRanges) {
  struct Case {
    std::vector<int32_t> numbers;
    std::string text;
  } cases[] = {
      {{3}, "3"},
      {{3, 4}, "3 and 4"},
      {{3, 4, 5}, "3 to 5"},
      {{1, 2, 3, 7, 9}, "1 to 3, 7 and 9"},
      {{2147483646, 2147483647}, "2147483646 and 2147483647"},
  };
  for (const Case& c : cases) EXPECT_EQ(predimport::numberRanges(c.numbers), c.text);
}

TEST(Summary, FolderUrls) {
  EXPECT_EQ(predimport::folderUrl("/data/x"), "file:///data/x/");
  EXPECT_EQ(predimport::folderUrl("/"), "file:///");
  EXPECT_EQ(predimport::folderUrl("C:\\data\\my run#2"), "file:///C:/data/my%20run%232/");
  EXPECT_EQ(predimport::folderUrl("\\\\server\\share"), "file:////server/share/");
}

}  // namespace
