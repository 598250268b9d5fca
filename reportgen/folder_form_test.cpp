/*
 * Checks the folder form stage by stage: parseFolderForm sorts the arguments into FolderOptions,
 * readTreeContents sums up result file names, and folderSettings joins the two into
 * ReportSettings. Option values stay plain text through the first stage and are judged only in the
 * last, so a bad value is expected to parse and then fail. The trees are filled in by hand or from
 * lists of names, not read from a folder on disk.
 */
#include "reportgen/folder_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reportgen {
namespace {

TEST(FolderForm, OneFolderAndNamedOptions) {
  FolderOptions o;
  std::string problem;
  ASSERT_EQ(parseFolderForm({"exp"}, o, problem), FolderForm::Taken);
  EXPECT_EQ(o.folder, "exp");
  EXPECT_FALSE(o.runs || o.architectures || o.kinds || o.images || o.rows || o.rope || o.quiet);

  // The same `o` is parsed into again, with both spellings of an option mixed and the folder
  // placed among them.
  ASSERT_EQ(parseFolderForm({"--runs", "3", "--kinds=test,vali", "exp", "--images", "--x",
                             "--quiet", "--architectures", "2-4", "--rows=all", "--rope", "0.5"},
                            o, problem),
            FolderForm::Taken);
  EXPECT_EQ(o.folder, "exp");
  // Counted from 0 over the raw arguments, values included: --runs is 0, its value 1,
  // --kinds=test,vali 2, the folder 3.
  EXPECT_EQ(o.folderAt, 3u);
  EXPECT_EQ(*o.runs, "3");
  EXPECT_EQ(*o.kinds, "test,vali");
  EXPECT_EQ(*o.images, "--x");  // a value, even one that looks like an option
  EXPECT_EQ(*o.architectures, "2-4");
  EXPECT_EQ(*o.rows, "all");
  EXPECT_EQ(*o.rope, "0.5");
  EXPECT_TRUE(o.quiet);
}

TEST(FolderForm, OtherCallsAreNotThisForm) {
  FolderOptions o;
  std::string problem;
  // The last list has seven arguments, one short of the eight positional ones, so it counts as a
  // miscounted positional call and not as a wrong option.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {}, {"--quiet"}, {"a", "b"}, {"1", "1", "1", "u", "5", "0", "1"}})
    EXPECT_EQ(parseFolderForm(arguments, o, problem), FolderForm::NotThisForm);
  // A repeated option is refused even when it is --quiet, which alone does not mark a call as the
  // folder form.
  EXPECT_EQ(parseFolderForm({"exp", "--quiet", "--quiet"}, o, problem), FolderForm::Refused);
  EXPECT_EQ(problem, "--quiet given twice");
}

TEST(FolderForm, TheTreeFromTheResultFilesNames) {
  const TreeContents tree =
      readTreeContents({"test3_1.res", "test5_2.res", "train4_3.res", "vali3_1.res.bak",
                        "test03_1.res", "test3_01.res", "test3_0.res", "test3.res",
                        "architectures.txt", "TEST9_1.res", "test_1.res", "test4_1.res"});
  // Counted are test3_1, test5_2, train4_3 and test4_1. The rest fail on a further ending, a
  // leading zero, run 0, a missing run or architecture, or upper case.
  EXPECT_EQ(tree.resultFiles, 4u);
  // The highest run over all kinds and architectures together; here only train4_3 has it.
  EXPECT_EQ(tree.lastRun, 3);
  EXPECT_EQ(tree.firstArchitecture, 3);
  EXPECT_EQ(tree.lastArchitecture, 5);
  // The order is fixed, not that of the names, where test comes first; vali is absent because its
  // one name ends in .bak.
  EXPECT_EQ(tree.kinds, (std::vector<std::string>{"train", "test"}));
  EXPECT_EQ(readTreeContents({}).resultFiles, 0u);
}

TEST(FolderForm, SettingsFromTheTreeAndTheOptions) {
  TreeContents tree;
  tree.resultFiles = 9;
  tree.lastRun = 3;
  tree.firstArchitecture = 3;
  tree.lastArchitecture = 5;
  tree.kinds = {"train", "test"};
  ReportSettings s;
  std::string problem;
  ASSERT_TRUE(folderSettings(FolderOptions(), tree, "/home/me/my exp", s, problem));
  EXPECT_EQ(s.runs, 3);
  EXPECT_EQ(s.runsText, "3");
  EXPECT_EQ(s.first, 3);
  EXPECT_EQ(s.last, 5);
  EXPECT_EQ(s.firstText + "-" + s.lastText, "3-5");
  EXPECT_EQ(s.kinds, (std::vector<std::string>{"train", "test"}));
  // The blank is escaped as %20, and the closing slash lets relative image names be appended
  // directly.
  EXPECT_EQ(s.patternUrl, "file:///home/me/my%20exp/");
  EXPECT_EQ(s.partialRowLimit, 20);
  EXPECT_EQ(s.worstPageName, "worst20.html");
  EXPECT_DOUBLE_EQ(s.ropePercent, 1.0);
  // Holds although --quiet was not among the options.
  EXPECT_TRUE(s.quiet);

  FolderOptions o;
  o.runs = "2";
  o.architectures = "4";
  o.kinds = "vali,test";
  o.images = "http://x/";
  o.rows = "all";
  o.rope = "2.5";
  // `s` still holds the first call's results, so each value checked below must have been
  // overwritten.
  ASSERT_TRUE(folderSettings(o, tree, "/x", s, problem));
  EXPECT_EQ(s.runs, 2);
  // A single number sets both ends of the range.
  EXPECT_EQ(s.first, 4);
  EXPECT_EQ(s.last, 4);
  // Given as vali,test, yet stored in the same fixed order that the tree uses.
  EXPECT_EQ(s.kinds, (std::vector<std::string>{"test", "vali"}));
  EXPECT_EQ(s.patternUrl, "http://x/");
  // "all" becomes the largest 32-bit signed value, so the limit remains an ordinary number.
  EXPECT_EQ(s.partialRowLimit, 2147483647);
  EXPECT_EQ(s.worstPageName, "worstAll.html");
  EXPECT_DOUBLE_EQ(s.ropePercent, 2.5);
}

// The ends of each range are values of it: a range of one architecture,
// a region of practical equivalence of none or of every point.
TEST(FolderForm, TheEndsOfEachRangeAreTaken) {
  struct Case {
    const char* option;
    const char* value;
    int64_t first, last;
    double rope;
  };
  // Each row sets one option, and the other columns expect what the tree or the default gives: 1
  // to 5 for the rope rows, 1.0 for the architecture rows. The range 0-1 also shows that an option
  // may reach below the tree's first architecture.
  const Case cases[] = {
      {"architectures", "3-3", 3, 3, 1.0},
      {"architectures", "0-1", 0, 1, 1.0},
      {"rope", "0", 1, 5, 0.0},
      {"rope", "100", 1, 5, 100.0},
      {"rope", "99.5", 1, 5, 99.5},
  };
  TreeContents tree;
  tree.lastRun = 1;
  tree.firstArchitecture = 1;
  tree.lastArchitecture = 5;
  for (const Case& c : cases) {
    FolderOptions o;
    std::string problem;
    ASSERT_EQ(parseFolderForm({"exp", std::string("--") + c.option + "=" + c.value}, o, problem),
              FolderForm::Taken);
    ReportSettings s;
    ASSERT_TRUE(folderSettings(o, tree, "/x", s, problem)) << c.value << ": " << problem;
    EXPECT_EQ(s.first, c.first) << c.value;
    EXPECT_EQ(s.last, c.last) << c.value;
    EXPECT_DOUBLE_EQ(s.ropePercent, c.rope) << c.value;
  }
}

TEST(FolderForm, ValuesThatCannotBeUsed) {
  struct Case {
    const char* option;
    const char* value;
    const char* problem;
  };
  // 99999999999 is all digits but does not fit in 32 bits; 1e2 would be 100, inside the range, yet
  // exponent notation is refused.
  const Case cases[] = {
      {"runs", "0", "--runs takes a number of runs from 1, not \"0\""},
      {"runs", "3x", "--runs takes a number of runs from 1, not \"3x\""},
      {"runs", "99999999999", "--runs takes a number of runs from 1, not \"99999999999\""},
      {"architectures", "5-3",
       "--architectures takes a number or a range A-B with A <= B, not \"5-3\""},
      {"architectures", "a-b",
       "--architectures takes a number or a range A-B with A <= B, not \"a-b\""},
      {"architectures", "3-",
       "--architectures takes a number or a range A-B with A <= B, not \"3-\""},
      {"kinds", "test,test",
       "--kinds takes train, test and vali, each at most once, separated by commas, not "
       "\"test,test\""},
      {"kinds", "",
       "--kinds takes train, test and vali, each at most once, separated by commas, not \"\""},
      {"kinds", "Test",
       "--kinds takes train, test and vali, each at most once, separated by commas, not \"Test\""},
      {"rows", "-5", "--rows takes a number of rows or all, not \"-5\""},
      {"rope", "-1", "--rope takes percentage points of error rate from 0 to 100, not \"-1\""},
      {"rope", "1e2", "--rope takes percentage points of error rate from 0 to 100, not \"1e2\""},
      {"rope", "101", "--rope takes percentage points of error rate from 0 to 100, not \"101\""},
  };
  TreeContents tree;
  tree.lastRun = 1;
  for (const Case& c : cases) {
    // Fresh options for each case, so that a bad value from an earlier row cannot cause the
    // failure.
    FolderOptions o;
    std::string problem;
    ASSERT_EQ(parseFolderForm({"exp", std::string("--") + c.option + "=" + c.value}, o, problem),
              FolderForm::Taken);
    ReportSettings s;
    EXPECT_FALSE(folderSettings(o, tree, "/x", s, problem)) << c.option << " " << c.value;
    EXPECT_EQ(problem, c.problem);
  }
}

}  // namespace
}  // namespace reportgen
