#include "reportgen/report_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "reportgen/command_line.h"

namespace reportgen {
namespace {

TEST(SelectFileKinds, AFlagSelectsWhenItConvertsToOne) {
  struct Case {
    const char* flag;
    bool selected;
  };
  // Leading blanks, a plus sign, leading zeros and trailing text do not matter as long as the
  // number is one: "1x" selects, while "11" is eleven and does not.
  const Case cases[] = {{"1", true},  {"01", true},  {"1x", true}, {"  1", true},
                        {"+1", true}, {"0", false},  {"2", false}, {"uno", false},
                        {"", false},  {"-1", false}, {"11", false}};
  for (const Case& c : cases) {
    const std::vector<std::string> one = {"train"};
    EXPECT_EQ(selectFileKinds(c.flag, "0", "0") == one, c.selected) << c.flag;
    const std::vector<std::string> three = {"train", "test", "vali"};
    EXPECT_EQ(selectFileKinds(c.flag, c.flag, c.flag) == three, c.selected);
  }
  EXPECT_EQ(selectFileKinds("1", "0", "1"), (std::vector<std::string>{"train", "vali"}));
  EXPECT_EQ(selectFileKinds("0", "1", "0"), (std::vector<std::string>{"test"}));
}

// Standard output stays empty, as scripts rely on; standard error says why.
// (One argument is the folder form's folder.)
TEST(RunReport, AWrongArgumentCountPrintsOnlyTheUsageLine) {
  for (size_t count : {0, 2, 7, 9, 12}) {
    const std::vector<std::string> arguments(count, "1");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(runReport(arguments), kExitUsage) << count;
    platform::flushConsole();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(kUsageLine) + "\n");
  }
}

// The folder form, wrong: one line that says why, the usage line after a
// wrong option; nothing on standard output, nothing written.
TEST(RunReport, AFolderFormThatCannotBeTakenSaysWhy) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const std::string usage = std::string(kUsageLine) + "\n";
  const Case cases[] = {
      {{"no such folder"}, "reportgen: there is no folder no such folder\n"},
      {{"no such folder", "--quiet"}, "reportgen: there is no folder no such folder\n"},
      {{".", "--runs"}, "reportgen: --runs needs a value\n" + usage},
      {{".", "--frobnicate", "3"}, "reportgen: no option --frobnicate\n" + usage},
      {{".", "--rows", "5", "--rows=6"}, "reportgen: --rows given twice\n" + usage},
      {{"--kinds", "test"}, "reportgen: no folder given\n" + usage},
      {{"a", "b", "--kinds", "test"},
       "reportgen: one folder only, not 2 arguments besides the options\n" + usage},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(runReport(c.arguments), kExitUsage) << c.error;
    platform::flushConsole();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error);
  }
}

// --quiet holds for its own report only: once it has ended, however, the
// console prints again. Here the report ends early, as a working folder
// without .\pat\train0.pat makes it end, after its progress lines.
TEST(RunReport, QuietEndsWithItsReport) {
  // With that file present, runReport would get past the point where this test expects it to end.
  ASSERT_FALSE(platform::fileOpens(".\\pat\\train0.pat")) << "the test folder holds a report";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(runReport({"--quiet", "1", "1", "1", "file:///x/", "20", "1", "0", "0"}), kExitUsage);
  platform::printLine("after the report");
  platform::flushConsole();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "after the report\n");
  // The exit code is the same as for a wrong argument count; the file name on standard error shows
  // that the run got as far as the pattern file.
  EXPECT_NE(testing::internal::GetCapturedStderr().find("train0.pat"), std::string::npos);
}

}  // namespace
}  // namespace reportgen

namespace reportgen {
namespace {

// Slash, backslash and colon each become an underscore, while dots and blanks stay: "C:x" gives
// worstC_x.html.
TEST(WorstPageName, KeepsTheTextButNotItsPathCharacters) {
  struct Case {
    const char* limit;
    const char* name;
  } cases[] = {
      {"20", "worst20.html"},
      {" 7", "worst 7.html"},
      {"x", "worstx.html"},
      {"", "worst.html"},
      {"..\\..\\evil", "worst.._.._evil.html"},
      {"/../../tmp/x", "worst_.._.._tmp_x.html"},
      {"C:x", "worstC_x.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(worstPageName(c.limit), c.name) << c.limit;
}

}  // namespace
}  // namespace reportgen
