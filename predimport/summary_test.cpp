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
  EXPECT_EQ(predimport::gapNotes(e),
            (std::vector<std::string>{
                "no vali rows for run 1: reportgen reports their files as missing",
                "no rows for architecture 6: reportgen reports their result files as missing"}));
}

TEST(Summary, NoNotesForACompleteTree) {
  const Experiment e = read("1,1,train,a,0,0\n1,2,train,a,0,0\n2,1,train,a,0,0\n2,2,train,a,0,0\n");
  EXPECT_EQ(predimport::summaryLines(e)[0], "train run 1: 1 pattern, architectures 1 and 2");
  EXPECT_TRUE(predimport::gapNotes(e).empty());
  const Experiment runs = read("1,3,test,a,0,0\n1,6,test,a,0,0\n");
  EXPECT_EQ(predimport::gapNotes(runs),
            (std::vector<std::string>{
                "no test rows for runs 1, 2, 4 and 5: reportgen reports their files as missing"}));
}

// The command to run next: reportgen's folder form, the folder as --out
// gave it, the image URL only where --url gave one.
TEST(Summary, TheReportgenCommandOfTheFolder) {
  struct Case {
    std::string out;
    bool urlGiven;
    std::string url;
    std::string expected;
  } cases[] = {
      {"", false, "", "reportgen ."},
      {"", true, "file:///d/", "reportgen . --images file:///d/"},
      {"", true, "", "reportgen . --images \"\""},
      {"", true, "my images/", "reportgen . --images \"my images/\""},
      {"runs/exp1", false, "", "reportgen runs/exp1"},
      {"my run", true, "http://h/i?a=1", "reportgen \"my run\" --images \"http://h/i?a=1\""},
      {"C:\\exp", false, "", "reportgen \"C:\\exp\""},
      {"-x", false, "", "reportgen ./-x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(predimport::reportgenCommand(c.out, c.urlGiven, c.url), c.expected) << c.out;
}

// The note on labels that look counted from 1: class 0 never a true class
// while the largest class is one.
TEST(Summary, ANoteOnLabelsThatLookCountedFromOne) {
  const std::string oneBased =
      "no image has the true class 0, while the largest class, 3, is one: are the labels "
      "counted from 1? Classes count from 0, so reportgen will show 4 classes and class 0 "
      "empty; subtract 1 from every label, or give --classes 4 to take them as they are "
      "without this note";
  struct Case {
    std::string rows;
    int32_t classes;
    // True silences the note: the first two cases differ only in this.
    bool fixed;
    std::vector<std::string> expected;
  } cases[] = {
      {"1,1,test,a,1,1\n1,1,test,b,3,0\n", 4, false, {oneBased}},
      {"1,1,test,a,1,1\n1,1,test,b,3,0\n", 4, true, {}},   // --classes 4
      {"1,1,test,a,0,1\n1,1,test,b,3,0\n", 4, false, {}},  // class 0 is there
      {"1,1,test,a,1,3\n1,1,test,b,2,0\n", 4, false, {}},  // 3 only predicted
      {"1,1,test,a,1,1\n1,1,test,b,3,0\n", 5, false, {}},  // 4 never a true class
  };
  for (const Case& c : cases)
    EXPECT_EQ(predimport::classNotes(read(c.rows), c.classes, c.fixed), c.expected) << c.rows;
}

TEST(Summary, ANoteOnRowsOfScoresWithoutAWinner) {
  Experiment e;
  ASSERT_TRUE(predimport::readText("architecture,run,kind,image,target,score_0,score_1\n"
                                   "1,1,test,a,0,0.5,0.1\n1,1,test,b,1,-0.2,-0.1\n",
                                   e)
                  .taken);
  EXPECT_TRUE(predimport::classNotes(e, 2, false).empty());
  EXPECT_EQ(predimport::scoreNotes(e),
            (std::vector<std::string>{
                "1 row has no score above 0 at five decimals, the first on line 3: only an "
                "output above 0 wins, so reportgen counts it as no winner, wrong (scores such "
                "as log-probabilities are better written as probabilities)"}));
}

// The notes on rows whose scores were written so that the report decodes
// their winner: one each, with the count and the first row's line.
TEST(Summary, NotesOnScoresWrittenForTheirWinner) {
  Experiment ties;
  ASSERT_TRUE(predimport::readText("architecture,run,kind,image,target,score_0,score_1\n"
                                   "1,1,test,a,0,0.5,0.1\n1,1,test,b,1,0.7,0.7\n"
                                   "1,1,test,c,1,0.3,0.3\n",
                                   ties)
                  .taken);
  EXPECT_EQ(predimport::scoreNotes(ties),
            (std::vector<std::string>{
                "2 rows have top scores equal at five decimals, the first on line 3: the largest "
                "wins, the first of equal ones in the header's order, as numpy's argmax and "
                "scikit-learn's predict choose, and the others as high are written 0.00001 "
                "below it"}));
  Experiment predicted;
  ASSERT_TRUE(predimport::readText("architecture,run,kind,image,target,predicted,score_0,score_1\n"
                                   "1,1,test,a,0,0,0.5,0.1\n1,1,test,b,1,1,0.7,0\n"
                                   "1,1,test,c,1,,0.3,0.3\n",
                                   predicted)
                  .taken);
  EXPECT_EQ(predimport::scoreNotes(predicted),
            (std::vector<std::string>{
                "1 row scores another class as high as the predicted one or higher, at five "
                "decimals, the first on line 3: the predicted class wins, and those scores are "
                "written 0.00001 below its score",
                "1 row gives the predicted class no score above 0 at five decimals, the first on "
                "line 3: only an output above 0 wins, so its value is written as 0.00001, and the "
                "other scores above 0 as 0",
                "1 row has an empty predicted field and a score above 0, the first on line 4: the "
                "scores above 0 are written as 0, so that reportgen too finds no winner"}));
  EXPECT_TRUE(predimport::scoreNotes(read("1,1,test,a,0,0\n")).empty());
}

// Distinct names with an inner blank, in any file kind and run; blanks
// around a field are no part of the name.
TEST(Summary, ANoteOnImageNamesWithABlank) {
  EXPECT_EQ(predimport::blankNamesNote(read("1,1,test,a.png,0,0\n1,1,test, b.png ,0,0\n")), "");
  EXPECT_EQ(predimport::blankNamesNote(read("1,1,test,a.png,0,0\n1,1,test,cat 1.png,0,0\n"
                                            "2,1,test,a.png,0,0\n2,1,test,cat 1.png,0,0\n")),
            "1 image name holds a blank (the first on line 3, \"cat 1.png\"): the report's links "
            "leave blanks out, so that names that differ only by blanks are one image, and its "
            "link leads to no file of that name; rename the images without blanks where the "
            "pages are to show them");
  const std::string three = predimport::blankNamesNote(
      read("1,2,test,x y.png,0,0\n1,1,train,a b.png,0,0\n1,1,test,a b.png,0,0\n"
           "1,1,vali,c  d.png,0,0\n"));
  EXPECT_EQ(three.rfind("3 image names hold a blank (the first on line 2, \"x y.png\"): ", 0), 0u)
      << three;
  EXPECT_NE(three.find("their links lead to no file"), std::string::npos) << three;
}

TEST(Summary, TheWrittenLineNamesTheNamesFileWhereThereIsOne) {
  const Experiment indexes = read("1,1,test,a,0,0\n1,2,test,a,0,0\n");
  EXPECT_EQ(predimport::writtenLine(indexes, 1, ".\\"),
            "written: .\\pat\\train0.pat (1 class), 2 pattern files in .\\pat, 2 result files "
            "in .\\res");
  const Experiment names = read("1,1,test,a,cat,dog\n");
  EXPECT_EQ(predimport::writtenLine(names, 2, "out\\"),
            "written: out\\pat\\train0.pat (2 classes), out\\pat\\classes.txt (2 names), 1 "
            "pattern file in out\\pat, 1 result file in out\\res");
  const Experiment architectures = read("svc,1,test,a,0,0\nrf,1,test,a,0,0\n");
  EXPECT_EQ(predimport::writtenLine(architectures, 1, ".\\"),
            "written: .\\pat\\train0.pat (1 class), 1 pattern file in .\\pat, 2 result files in "
            ".\\res, .\\res\\architectures.txt (2 names)");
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
  // Two neighbours are joined by "and", three or more become "to". The last case ends at the
  // largest int32_t, where stepping on to the next number would overflow.
  for (const Case& c : cases) EXPECT_EQ(predimport::numberRanges(c.numbers), c.text);
}

}  // namespace
