/*
 * Reads small CSV texts through readText and checks the Experiment it fills, or the exact failure
 * it reports. The names, outputs and described helpers flatten pattern lists and result lists into
 * short strings, so that one comparison covers order, targets and winners together. The accepted
 * inputs check that results line up with patterns whatever order the rows come in, and how the
 * class count is found. Two tests repeat their inputs with several read sizes, because records
 * that fall across reads must give the same experiment or the same message.
 */
#include "experiment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

using predimport::Experiment;
using predimport::PatternList;
using predimport::ResultList;

const std::string kHeader = "architecture,run,kind,image,target,predicted\n";

// Gives "name:target" pairs in pattern order, such as "b:1 a:0", so a wrong order fails as surely
// as a wrong target.
std::string names(const PatternList& list) {
  std::string out;
  for (size_t p = 0; p < predimport::patternCount(list); ++p)
    out += std::string(p ? " " : "") + std::string(predimport::patternName(list, p)) + ":" +
           std::to_string(list.targets[p]);
  return out;
}

// Gives the winners in the order they are stored, with -1 for a row without a winner. The text so
// far is empty only before the first number, which is how the separator is left out there.
std::string outputs(const ResultList& results) {
  std::string out;
  for (int32_t output : results.outputs) out += (out.empty() ? "" : " ") + std::to_string(output);
  return out;
}

TEST(Experiment, PatternsInFirstAppearanceResultsInPatternOrder) {
  Experiment e;
  const predimport::ReadOutcome read = predimport::readText(kHeader +
                                                                "4,1,test,b,1,1\n"
                                                                "3,1,test,a,0,\n"
                                                                "3,1,test,b,1,0\n"
                                                                "4,1,test,a,0,0\n"
                                                                "3,2,test,c,2,2\n"
                                                                "3,1,train,a,0,0\n"
                                                                "4,2,test,c,2,1\n"
                                                                "4,1,train,a,0,0\n",
                                                            e);
  ASSERT_TRUE(read.taken) << read.failure;
  EXPECT_EQ(read.classes, 3);
  ASSERT_EQ(e.patternLists.size(), 3u);
  EXPECT_EQ(names(e.patternLists[0]), "b:1 a:0");  // test run 1
  EXPECT_EQ(names(e.patternLists[1]), "c:2");      // test run 2
  EXPECT_EQ(names(e.patternLists[2]), "a:0");      // train run 1
  // Three pattern lists times two architectures. Within the first list architecture 4 comes before
  // 3, as in the rows.
  ASSERT_EQ(e.resultLists.size(), 6u);
  // Architecture 3 gave a before b; its outputs still follow the patterns.
  EXPECT_EQ(e.resultLists[0].architecture, 4);
  // Architecture 4 took 1 for b and 0 for a, and b is pattern 0.
  EXPECT_EQ(outputs(e.resultLists[0]), "1 0");
  EXPECT_EQ(e.resultLists[1].architecture, 3);
  // The row for b says 0 and the row for a leaves predicted empty, which is kept as -1.
  EXPECT_EQ(outputs(e.resultLists[1]), "0 -1");
  // Here the numbers ascend, although architecture 4 appears first in the file.
  EXPECT_EQ(predimport::architectures(e), (std::vector<int32_t>{3, 4}));
}

// An architecture that gives the images in another order than the first
// one: each image keeps the scores of its own row, so that the result file
// holds them at its pattern, and the winner decoded there is the one taken.
TEST(Experiment, ScoresStayWithTheirImageWhateverTheRowOrder) {
  Experiment e;
  const predimport::ReadOutcome read = predimport::readText(
      "architecture,run,kind,image,target,score_0,score_1\n"
      "1,1,test,a,0,0.9,0.1\n"
      "1,1,test,b,1,0.2,0.8\n"
      "1,1,test,c,1,0.4,0.6\n"
      "2,1,test,c,1,0.7,0.3\n"
      "2,1,test,a,0,0.25,0.75\n"
      "2,1,test,b,1,0.45,0.55\n",
      e);
  ASSERT_TRUE(read.taken) << read.failure;
  ASSERT_EQ(e.patternLists.size(), 1u);
  EXPECT_EQ(names(e.patternLists[0]), "a:0 b:1 c:1");
  ASSERT_EQ(e.resultLists.size(), 2u);
  // The scores lie in one flat array, two per pattern: pattern p starts at index 2 * p.
  EXPECT_EQ(e.resultLists[0].scores, (std::vector<double>{0.9, 0.1, 0.2, 0.8, 0.4, 0.6}));
  EXPECT_EQ(outputs(e.resultLists[0]), "0 1 1");
  EXPECT_EQ(e.resultLists[1].architecture, 2);
  // The row of c comes first for architecture 2, yet its 0.7 and 0.3 must end at indexes 4 and 5,
  // since c is pattern 2.
  EXPECT_EQ(e.resultLists[1].scores, (std::vector<double>{0.25, 0.75, 0.45, 0.55, 0.7, 0.3}));
  // The larger score wins for each image: 0.75 is class 1 for a, 0.55 is class 1 for b and 0.7 is
  // class 0 for c.
  EXPECT_EQ(outputs(e.resultLists[1]), "1 1 0");
}

TEST(Experiment, ClassCountFromTheFileTheScoresOrTheOption) {
  // One experiment serves all four reads, so what an earlier read left in it must not count: a
  // class 6 remaining from the third read would contradict the 3 expected last.
  Experiment e;
  // The largest class is the target 1, so there are two; the empty prediction adds none.
  EXPECT_EQ(predimport::readText(kHeader + "1,1,test,a,0,\n1,1,test,b,1,0\n", e).classes, 2);
  // A predicted class counts as well: 6 makes seven classes although the only target is 0.
  EXPECT_EQ(predimport::readText(kHeader + "1,1,test,a,0,6\n", e).classes, 7);
  // A count passed in wins over the seven that the file alone would give.
  EXPECT_EQ(predimport::readText(kHeader + "1,1,test,a,0,6\n", e, 12).classes, 12);
  // Three score columns make three classes, even though the row's target and its winner are both
  // class 0.
  EXPECT_EQ(predimport::readText("architecture,run,kind,image,target,score_0,score_1,score_2\n"
                                 "1,1,test,a,0,0.9,0.1,0\n",
                                 e)
                .classes,
            3);
}

// Thousands of names grow the table of names many times; every one is
// still found for the second architecture.
TEST(Experiment, ManyNamesAreFoundAgain) {
  std::string text = kHeader;
  for (int arch = 1; arch <= 2; ++arch)
    for (int k = 0; k < 5000; ++k) {
      // The second architecture runs backwards, from image 4999 down to 0, so each of its rows
      // must be looked up by name; matching by position would fail.
      const int image = arch == 1 ? k : 4999 - k;
      // The target depends on the image alone, so both architectures agree on it. The prediction
      // is the architecture's number, which tells whose row filled an output.
      text += std::to_string(arch) + ",1,test,img_" + std::to_string(image) + ".png," +
              std::to_string(image % 7) + "," + std::to_string(arch) + "\n";
    }
  Experiment e;
  const predimport::ReadOutcome read = predimport::readText(text, e);
  ASSERT_TRUE(read.taken) << read.failure;
  ASSERT_EQ(e.patternLists.size(), 1u);
  EXPECT_EQ(predimport::patternCount(e.patternLists[0]), 5000u);
  // The first architecture gives the images in ascending order, so the index of a pattern equals
  // the number in its name.
  EXPECT_EQ(predimport::patternName(e.patternLists[0], 4321), "img_4321.png");
  EXPECT_EQ(e.resultLists[1].given, 5000u);
  // Image 17 comes at k = 4982 for architecture 2; its output must still stand at pattern 17.
  EXPECT_EQ(e.resultLists[1].outputs[17], 2);
}

// The experiment in one text: its pattern lists and result lists.
std::string described(const Experiment& e) {
  std::string out;
  for (const PatternList& list : e.patternLists)
    out += predimport::runText(list) + ": " + names(list) + "\n";
  // The first line is part of the text, so a line count that went wrong at a quoted line end or
  // between two reads would show as well.
  for (const ResultList& results : e.resultLists)
    out += std::to_string(results.architecture) + " of " + std::to_string(results.patterns) +
           " from line " + std::to_string(results.firstLine) + ": " + outputs(results) + "\n";
  return out + "largest class " + std::to_string(e.largestClass);
}

// Bytes per read: records and quoted line ends fall across reads.
const size_t kReadSizes[] = {1 << 16, 7, 64, 1, 16};

TEST(Experiment, TheSameWhateverTheReadSize) {
  std::string text = "note,architecture,run,kind,image,target,predicted\r\n";
  // Each block of 40 rows is one architecture, 1 to 3.
  for (int k = 0; k < 120; ++k) {
    // 37 and 40 have no common factor, so a block visits each of the 40 images once, in scattered
    // order.
    const int image = (k * 37) % 40;
    // Every ninth note is quoted and holds a line feed, a comma and doubled quotes, the places
    // where a split between reads is hardest. Run and kind follow from the image, so the
    // architectures cover the same images, and every eleventh prediction is empty.
    text += (k % 9 == 0 ? "\"a\nnote, \"\"quoted\"\"\"" : std::string("n")) + "," +
            std::to_string(1 + k / 40) + "," + std::to_string(1 + image % 2) + "," +
            (image % 3 ? "test" : "vali") + ",img" + std::to_string(image) + "," +
            std::to_string(image % 4) + "," + (k % 11 ? std::to_string(k % 5) : "") + "\r\n";
  }
  Experiment once;
  const predimport::ReadOutcome one = predimport::readText(text, once);
  ASSERT_TRUE(one.taken) << one.failure;
  // Three architectures, each with four lists: two runs, each with test and vali images.
  EXPECT_EQ(once.resultLists.size(), 3u * 4u);
  for (size_t readSize : kReadSizes) {
    Experiment e;
    const predimport::ReadOutcome read = predimport::readText(text, e, 0, readSize);
    ASSERT_TRUE(read.taken) << read.failure;
    EXPECT_EQ(described(e), described(once)) << "reads of " << readSize;
  }
}

TEST(Experiment, BadInputNamesItsLineAndColumn) {
  struct Case {
    const char* what;
    std::string text;
    std::string failure;
  } cases[] = {
      {"an empty file", "", "p.csv line 1, column architecture: missing: the file is empty"},
      {"a header without rows", kHeader + "\n",
       "p.csv line 3, column architecture: missing: no rows follow the header"},
      {"the same image twice for one architecture, kind and run",
       kHeader + "1,1,test,a,0,0\n1,1,test,b,0,0\n1,1,test,a,0,1\n",
       "p.csv line 4, column image: \"a\" a second time for architecture 1, test run 1"},
      {"another true class in the same kind and run", kHeader + "1,1,test,a,0,0\n2,1,test,a,1,1\n",
       "p.csv line 3, column target: 1 for \"a\", which has the true class 0 in test run 1 on "
       "line 2"},
      {"an architecture without an image of the kind and run",
       kHeader + "1,1,test,a,0,0\n1,1,test,b,0,0\n2,1,test,a,0,0\n",
       "p.csv line 3, column image: \"b\" of test run 1 has no row for architecture 2"},
      {"an architecture with an image the others lack",
       kHeader + "1,1,test,a,0,0\n2,1,test,a,0,0\n2,1,test,c,0,0\n",
       "p.csv line 4, column image: \"c\" of test run 1 has no row for architecture 1"},
      {"an architecture without a kind and run the others have",
       kHeader + "1,1,test,a,0,0\n2,1,test,a,0,0\n1,2,test,a,0,0\n",
       "p.csv line 4, column architecture: architecture 2 has no rows of test run 2, which "
       "starts here for another architecture"},
      {"the first of problems far apart: a row taken wrongly before one read wrongly",
       kHeader + "1,1,test,a,0,0\n1,1,test,b,0,0\n1,1,test,c,0,0\n1,1,test,a,0,0\n"
                 "1,1,test,d,0,0\n1,1,test,e,0,0\n1,1,test,f,0,0\n1,1,test,g,0,-1\n",
       "p.csv line 5, column image: \"a\" a second time for architecture 1, test run 1"},
      {"the first of problems far apart: a row read wrongly before one taken wrongly",
       kHeader + "1,1,test,a,0,0\n1,1,test,b,0,0\n1,1,test,c,0,0\n1,1,test,d,0,-1\n"
                 "1,1,test,e,0,0\n1,1,test,f,0,0\n1,1,test,g,0,0\n1,1,test,a,0,0\n",
       "p.csv line 5, column predicted: \"-1\" is not a class index (a whole number from 0, or "
       "empty for no winner)"},
      {"an image's line is the line its field starts on",
       "note,architecture,run,kind,image,target,predicted\n\"two\nlines\",1,1,test,a,0,0\n"
       "n,2,1,test,a,1,1\n",
       "p.csv line 4, column target: 1 for \"a\", which has the true class 0 in test run 1 on "
       "line 3"},
      {"an image missing for an architecture is named on the line its field starts on",
       "note,architecture,run,kind,image,target,predicted\nn,1,1,test,b,0,0\n"
       "\"two\nlines\",1,1,test,a,0,0\nn,2,1,test,b,0,0\n",
       "p.csv line 4, column image: \"a\" of test run 1 has no row for architecture 2"},
      {"a quote inside a field", kHeader + "1,1,test,a,0,0\n1,1,te\"st,b,0,0\n",
       "p.csv line 3, column kind: a double quote inside a field that does not start with one "
       "(such a field is quoted, its quotes written twice)"},
      {"a quote left open", kHeader + "1,1,test,\"a,0,0\n",
       "p.csv line 2, column image: a quoted field that the end of the file leaves open"},
      {"text after a closing quote", kHeader + "1,1,\"test\"x,a,0,0\n",
       "p.csv line 2, column kind: text after the closing double quote (a quote inside a quoted "
       "field is written twice)"},
  };
  for (const Case& c : cases) {
    // Where two problems are far apart, the earlier one in the file must be reported whether both
    // arrive in one read or many reads lie between them.
    for (size_t readSize : kReadSizes) {
      Experiment e;
      const predimport::ReadOutcome read = predimport::readText(c.text, e, 0, readSize);
      EXPECT_FALSE(read.taken) << c.what;
      EXPECT_EQ(read.failure, c.failure) << c.what << ", reads of " << readSize;
    }
  }
}

TEST(Experiment, TheSameImageInAnotherKindOrRunIsAnotherPattern) {
  Experiment e;
  // Image a occurs three times for one architecture and has target 1 in run 2 but 0 in run 1.
  // Neither is a duplicate or a conflict, because kind and run are part of what identifies a
  // pattern.
  const predimport::ReadOutcome read =
      predimport::readText(kHeader + "1,1,test,a,0,0\n1,1,train,a,0,0\n1,2,test,a,1,1\n", e);
  ASSERT_TRUE(read.taken) << read.failure;
  EXPECT_EQ(e.patternLists.size(), 3u);
}

}  // namespace
