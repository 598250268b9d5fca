/*
 * Feeds CSV texts built as strings through the reader and compares what comes back with expected
 * values, mostly one string per case. The helpers outcomeOf, classesOf and architecturesOf
 * condense an accepted read into a line of text and give the failure message for a refused one, so
 * both kinds of case share a table. Messages are compared whole, which pins the file's line, the
 * column and the wording. The later tests look into the experiment itself, at its outputs, scores
 * and row counts.
 */
#include "read_predictions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/jobs.h"
#include "test_support.h"

namespace {

using predimport::Experiment;

const std::string kHeader = "architecture,run,kind,image,target,predicted\n";

// "taken, <n> classes" or the failure, as the user is told it.
std::string outcomeOf(const std::string& text, int32_t classes = 0) {
  // The experiment is local and dropped at the end: callers of this helper judge the outcome
  // alone, and no case can affect the next.
  Experiment e;
  const predimport::ReadOutcome read = predimport::readText(text, e, classes);
  if (!read.taken) return read.failure;
  return "taken, " + std::to_string(read.classes) + " classes";
}

// A header of score columns score_0 .. score_<count-1> and one row whose
// highest score is the last.
std::string scoresText(int count) {
  // There is no predicted column, so the winner has to come from the scores.
  std::string header = "architecture,run,kind,image,target";
  std::string row = "1,1,test,a,0";
  for (int k = 0; k < count; ++k) {
    header += ",score_" + std::to_string(k);
    // For a count of 3 the row ends up as "1,1,test,a,0,0,0,1": target 0, then the scores 0, 0 and
    // 1, which makes class 2 the winner.
    row += k + 1 == count ? ",1" : ",0";
  }
  return header + "\n" + row + "\n";
}

// Each limit the input can meet, with a row just below it, at it and just
// above it.
TEST(ReadPredictions, LimitsJustBelowAtAndAbove) {
  // Both tails begin with the quote that closes the offending value, so a case writes the opening
  // quote and the value and then appends one of them.
  const std::string tooLarge = "\" is too large (at most 2147483647)";
  const std::string beyond = "\" is beyond the 10000 classes a report can hold";
  struct Case {
    std::string what;
    std::string text;
    int32_t classes;
    std::string expected;
  } cases[] = {
      {"architecture below the largest number", kHeader + "2147483646,1,test,a,0,0\n", 0,
       "taken, 1 classes"},
      {"architecture at the largest number", kHeader + "2147483647,1,test,a,0,0\n", 0,
       "taken, 1 classes"},
      {"architecture above the largest number", kHeader + "2147483648,1,test,a,0,0\n", 0,
       "p.csv line 2, column architecture: \"2147483648" + tooLarge},
      {"run below the largest number", kHeader + "1,2147483646,test,a,0,0\n", 0,
       "taken, 1 classes"},
      {"run at the largest number", kHeader + "1,2147483647,test,a,0,0\n", 0, "taken, 1 classes"},
      {"run above the largest number", kHeader + "1,2147483648,test,a,0,0\n", 0,
       "p.csv line 2, column run: \"2147483648" + tooLarge},
      // reportgen reads more than 1000 runs or architectures when the files
      // of the last one are there, which the tree always has: no bound here.
      {"run 999", kHeader + "1,999,test,a,0,0\n", 0, "taken, 1 classes"},
      {"run 1000", kHeader + "1,1000,test,a,0,0\n", 0, "taken, 1 classes"},
      {"run 1001", kHeader + "1,1001,test,a,0,0\n", 0, "taken, 1 classes"},
      {"architecture 999", kHeader + "999,1,test,a,0,0\n", 0, "taken, 1 classes"},
      {"architecture 1000", kHeader + "1000,1,test,a,0,0\n", 0, "taken, 1 classes"},
      {"architecture 1001", kHeader + "1001,1,test,a,0,0\n", 0, "taken, 1 classes"},
      {"target below the classes a report holds", kHeader + "1,1,test,a,9998,0\n", 0,
       "taken, 9999 classes"},
      {"target at the last class a report holds", kHeader + "1,1,test,a,9999,0\n", 0,
       "taken, 10000 classes"},
      {"target above the classes a report holds", kHeader + "1,1,test,a,10000,0\n", 0,
       "p.csv line 2, column target: \"10000" + beyond},
      {"prediction at the last class a report holds", kHeader + "1,1,test,a,0,9999\n", 0,
       "taken, 10000 classes"},
      {"prediction above the classes a report holds", kHeader + "1,1,test,a,0,10000\n", 0,
       "p.csv line 2, column predicted: \"10000" + beyond},
      {"prediction far above the classes a report holds", kHeader + "1,1,test,a,0,10001\n", 0,
       "p.csv line 2, column predicted: \"10001" + beyond},
      {"class below --classes", kHeader + "1,1,test,a,3,3\n", 5, "taken, 5 classes"},
      {"class at the last of --classes", kHeader + "1,1,test,a,4,4\n", 5, "taken, 5 classes"},
      {"class at --classes", kHeader + "1,1,test,a,5,4\n", 5,
       "p.csv line 2, column target: \"5\" is at or above --classes 5"},
      {"class above --classes", kHeader + "1,1,test,a,4,6\n", 5,
       "p.csv line 2, column predicted: \"6\" is at or above --classes 5"},
      {"classes at the most a report holds", kHeader + "1,1,test,a,9999,0\n", 10000,
       "taken, 10000 classes"},
      {"9999 score columns", scoresText(9999), 0, "taken, 9999 classes"},
      {"10000 score columns", scoresText(10000), 0, "taken, 10000 classes"},
      {"10001 score columns", scoresText(10001), 0,
       "p.csv line 1, column score_10000: beyond the 10000 classes a report can hold"},
      {"score columns at --classes", scoresText(4), 4, "taken, 4 classes"},
      {"score columns above --classes", scoresText(5), 4,
       "p.csv line 1, column score_4: beyond --classes 4"},
  };
  // `what` is printed on a mismatch because the text itself can run to 10001 columns. EXPECT
  // rather than ASSERT lets the remaining limits be tried after one fails.
  for (const Case& c : cases) EXPECT_EQ(outcomeOf(c.text, c.classes), c.expected) << c.what;
}

// A CR ends a line, alone or before its LF, as Python's csv module and
// pandas read it: a CR before a comma ends the record there, and the next
// line starts with that comma.
TEST(ReadPredictions, ACarriageReturnEndsTheRecordWhereverItStands) {
  struct Case {
    std::string rows;
    std::string expected;
  } cases[] = {
      {"1,1,test,a,0,0\r\n2,1,test,a,0,0\r\n", "taken, 1 classes"},
      {"1,1,test,a,0,0\r", "taken, 1 classes"},
      {"1,1,test,a,0,0\r2,1,test,a,0,0\r", "taken, 1 classes"},
      {"1\r,1,test,a,0,0\n",
       "p.csv line 2, column run: missing: the row has 1 fields, the header 6"},
      {"1,1\r,test,a,0,0\n",
       "p.csv line 2, column kind: missing: the row has 2 fields, the header 6"},
      {"1,1,test,a,0\r,0\n",
       "p.csv line 2, column predicted: missing: the row has 5 fields, the header 6"},
      {"1,1,test,a,0,0\r1,1,test,b,0,x\r",
       "p.csv line 3, column predicted: \"x\" is a class name, while the labels before it are "
       "class "
       "indexes (the first, \"0\", on line 2, column target); without --names a file gives every "
       "class by index or every class by name"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcomeOf(kHeader + c.rows), c.expected) << c.rows;
  // A file whose every line ends in a CR alone reads as one whose lines end
  // in LF.
  std::string header = kHeader;
  for (char& ch : header)
    if (ch == '\n') ch = '\r';
  EXPECT_EQ(outcomeOf(header + "1,1,test,a,0,0\r1,1,test,b,0,0\r"), "taken, 1 classes");
}

// The user is told the first problem in the file, however many helper
// threads there are.
TEST(ReadPredictions, TheFirstProblemInFileOrderWhateverTheHelpers) {
  std::string forty;
  for (int k = 0; k < 40; ++k)
    forty += "1,1,test,img" + std::to_string(k) + "," + std::to_string(k % 3) + ",0\n";
  // The same rows in reverse. The target depends on k alone, so an image keeps its true class and
  // can be refused only for appearing twice.
  std::string backwards;
  for (int k = 39; k >= 0; --k)
    backwards += "1,1,test,img" + std::to_string(k) + "," + std::to_string(k % 3) + ",0\n";
  const std::string again = "\" a second time for architecture 1, test run 1";
  struct Case {
    std::string what;
    std::string text;
    std::string expected;
  } cases[] = {
      {"the same 40 rows twice", kHeader + forty + forty,
       "p.csv line 42, column image: \"img0" + again},
      {"the same 40 rows backwards", kHeader + forty + backwards,
       "p.csv line 42, column image: \"img39" + again},
      {"then a row that cannot be read", kHeader + forty + forty + "1,1,test,x,0,-1\n",
       "p.csv line 42, column image: \"img0" + again},
      {"a row that cannot be read before them", kHeader + forty + "1,1,test,x,0,-1\n" + forty,
       "p.csv line 42, column predicted: \"-1\" is not a class index (a whole number from 0, or "
       "empty for no winner)"},
  };
  // The number of helpers is a setting outside this test, so it is kept here and put back at the
  // end for the tests that run later.
  const unsigned before = platform::jobHelpers();
  // The expected messages do not vary with the count, so a problem picked by whichever helper
  // finishes first would show up as a mismatch. The message printed on failure carries the count
  // for that reason.
  for (unsigned helpers : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u}) {
    platform::setJobHelpers(helpers);
    for (const Case& c : cases)
      EXPECT_EQ(outcomeOf(c.text), c.expected) << c.what << ", " << helpers << " helpers";
  }
  platform::setJobHelpers(before);
}

// The classes of the lists, the names and the class count, as one text:
// "targets <t...> | outputs <o...> | names <n...> | <c> classes".
std::string classesOf(const std::string& text, const predimport::ClassSettings& settings) {
  // An output of -1 stands for a row without a winner. Lists are joined without a mark between
  // them, so the order of numbers is the order of the lists and of the entries within them.
  Experiment e;
  const predimport::ReadOutcome read = predimport::readText(text, e, settings);
  if (!read.taken) return read.failure;
  std::string out = "targets";
  // Architectures with the same images share a pattern list, so two architectures with two images
  // give two targets but four outputs.
  for (const predimport::PatternList& list : e.patternLists)
    for (int32_t target : list.targets) out += " " + std::to_string(target);
  out += " | outputs";
  for (const predimport::ResultList& results : e.resultLists)
    for (int32_t output : results.outputs) out += " " + std::to_string(output);
  out += " | names";
  for (const std::string& name : e.classNames) out += " " + name;
  // This part appears only when the header has score columns, in the header's order, so cases with
  // a predicted column alone have no "scores of" in their expected text.
  if (!e.scoreClasses.empty()) {
    out += " | scores of";
    for (int32_t c : e.scoreClasses) out += " " + std::to_string(c);
  }
  return out + " | " + std::to_string(read.classes) + " classes" +
         (read.classesFixed ? ", fixed" : "");
}

// Leaves namesGiven false, so the labels come from the CSV itself and 0 means that the class count
// does too.
predimport::ClassSettings plainClasses(int32_t classes = 0) {
  predimport::ClassSettings settings;
  settings.classes = classes;
  return settings;
}

TEST(ReadPredictions, NamesGetIndexesInByteOrderOrThoseOfTheNamesFile) {
  // Deliberately not in byte order: here dog is 0, cat 1 and bird 2, while sorting would give bird
  // 0, cat 1 and dog 2. A mix-up of the two rules therefore changes the expected numbers.
  const std::vector<std::string> animals = {"dog", "cat", "bird"};
  // In the first case the names are met as dog, cat, ant and sorted to ant 0, cat 1, dog 2, so the
  // targets dog, cat, ant read 2 1 0. In the second, architecture 2 lists image b before a, yet
  // its outputs come out as 0 1, in the order architecture 1 gave the images. A class without a
  // score column still counts: eel is only a target, and it makes the fourth class.
  struct Case {
    std::string what;
    std::string text;
    predimport::ClassSettings settings;
    std::string expected;
  } cases[] = {
      {"names sorted", kHeader + "1,1,test,a,dog,cat\n1,1,test,b,cat,\n1,1,test,c,ant,dog\n",
       plainClasses(), "targets 2 1 0 | outputs 1 -1 2 | names ant cat dog | 3 classes"},
      {"names in a second architecture's other order",
       kHeader + "1,1,test,a,dog,dog\n1,1,test,b,cat,cat\n2,1,test,b,cat,dog\n2,1,test,a,dog,cat\n",
       plainClasses(), "targets 1 0 | outputs 1 0 0 1 | names cat dog | 2 classes"},
      {"names within --classes", kHeader + "1,1,test,a,b,a\n", plainClasses(3),
       "targets 1 | outputs 0 | names a b | 3 classes, fixed"},
      {"indexes as before", kHeader + "1,1,test,a,2,0\n", plainClasses(),
       "targets 2 | outputs 0 | names | 3 classes"},
      {"the names file's order", kHeader + "1,1,test,a,dog,cat\n1,1,test,b,bird,dog\n",
       predimport::namedClasses(animals),
       "targets 0 2 | outputs 1 0 | names dog cat bird | "
       "3 classes, fixed"},
      {"the names file names indexes", kHeader + "1,1,test,a,0,2\n1,1,test,b,1,\n",
       predimport::namedClasses(animals),
       "targets 0 1 | outputs 2 -1 | names dog cat bird | "
       "3 classes, fixed"},
      {"and both mixed", kHeader + "1,1,test,a,0,bird\n1,1,test,b,cat,0\n",
       predimport::namedClasses(animals),
       "targets 0 1 | outputs 2 0 | names dog cat bird | "
       "3 classes, fixed"},
      {"--classes beyond the names file", kHeader + "1,1,test,a,4,bird\n",
       predimport::namedClasses(animals, 5),
       "targets 4 | outputs 2 | names dog cat bird | "
       "5 classes, fixed"},
      {"a name not in the names file", kHeader + "1,1,test,a,dog,cat\n1,1,test,b,cow,dog\n",
       predimport::namedClasses(animals),
       "p.csv line 3, column target: \"cow\" is not a class name of names.txt"},
      {"an index beyond the names file", kHeader + "1,1,test,a,dog,3\n",
       predimport::namedClasses(animals),
       "p.csv line 2, column predicted: \"3\" is at or above the 3 classes that names.txt names"},
      {"--classes below the names file", kHeader + "1,1,test,a,dog,cat\n",
       predimport::namedClasses(animals, 2), "names.txt names 3 classes, more than --classes 2"},
      {"score columns by name, sorted",
       std::string("architecture,run,kind,image,target,"
                   "score_dog,score_cat,score_ant\n") +
           "1,1,test,a,cat,0.1,0.7,0.2\n1,1,test,b,eel,0.6,0.1,0\n",
       plainClasses(),
       "targets 1 3 | outputs 1 2 | names ant cat dog eel | scores of 2 1 0 | "
       "4 classes"},
      {"score columns by name in the names file's order",
       std::string("architecture,run,kind,image,target,score_dog,score_cat\n") +
           "1,1,test,a,bird,0.1,0.7\n",
       predimport::namedClasses(animals),
       "targets 2 | outputs 1 | names dog cat bird | scores "
       "of 0 1 | 3 classes, fixed"},
      {"score columns by name and by index with a names file",
       std::string("architecture,run,kind,image,target,score_bird,score_0\n") +
           "1,1,test,a,bird,0.1,0.7\n",
       predimport::namedClasses(animals),
       "targets 2 | outputs 0 | names dog cat bird | scores "
       "of 2 0 | 3 classes, fixed"},
      // Score columns by index leave no gap, names file or not.
      {"a gap in the score columns by index with a names file",
       std::string("architecture,run,kind,image,target,score_2,score_dog\n") +
           "1,1,test,a,bird,0.1,0.7\n",
       predimport::namedClasses(animals),
       "p.csv line 1, column score_0: missing, while score_2 is there"},
      {"a class scored twice",
       std::string("architecture,run,kind,image,target,score_0,score_dog\n") +
           "1,1,test,a,bird,0.1,0.7\n",
       predimport::namedClasses(animals),
       "p.csv line 1, column score_dog: scores the class that score_0 (field 6 of the header) "
       "scores"},
      {"score columns by index beyond the names file",
       std::string("architecture,run,kind,image,target,score_0,score_1,score_2,score_3\n") +
           "1,1,test,a,bird,0.1,0.7,0,0\n",
       predimport::namedClasses(animals),
       "p.csv line 1, column score_3: beyond the 3 classes that names.txt names"},
  };
  // The failure cases go through the same comparison, since classesOf returns the message when the
  // read is refused.
  for (const Case& c : cases) EXPECT_EQ(classesOf(c.text, c.settings), c.expected) << c.what;
}

// Messages about an image's true class give the classes as the file does.
TEST(ReadPredictions, AnotherTrueClassByName) {
  Experiment e;
  EXPECT_EQ(predimport::readText(kHeader + "1,1,test,a,dog,dog\n2,1,test,a,cat,cat\n", e).failure,
            "p.csv line 3, column target: \"cat\" for \"a\", which has the true class \"dog\" in "
            "test run 1 on line 2");
}

// Row a is won by class 0 and row d by class 1. In row b the highest score is -1, and in row c it
// is 0.000001, which becomes 0 at five decimals; neither is above 0, so both rows have no winner.
TEST(ReadPredictions, RowsOfScoresWithoutAWinnerAreCounted) {
  Experiment e;
  const std::string header = "architecture,run,kind,image,target,score_0,score_1\n";
  ASSERT_TRUE(predimport::readText(header + "1,1,test,a,0,0.2,0.1\n1,1,test,b,0,-2,-1\n"
                                            "1,1,test,c,1,0.000001,0\n1,1,test,d,1,0,1\n",
                                   e)
                  .taken);
  EXPECT_EQ(e.withoutWinner.rows, 2u);
  EXPECT_EQ(e.withoutWinner.firstLine, 3u);
  EXPECT_EQ(e.resultLists[0].outputs, (std::vector<int32_t>{0, -1, -1, 1}));
  // Scores lie row after row, two to a row here. Row c starts at position 4, where 0.000001 is
  // kept as 0, while the negative scores of row b stay as they were given.
  EXPECT_EQ(e.resultLists[0].scores, (std::vector<double>{0.2, 0.1, -2, -1, 0, 0, 0, 1}));
  // A predicted column has no scores.
  ASSERT_TRUE(predimport::readText(kHeader + "1,1,test,a,0,\n", e).taken);
  // The same experiment is read into again, so the count of 2 from above must be gone. The row has
  // an empty prediction and thus no winner, but it is not counted, because no scores decided that.
  EXPECT_EQ(e.withoutWinner.rows, 0u);
  EXPECT_TRUE(e.resultLists[0].scores.empty());
}

}  // namespace

namespace {

// The architectures of the result lists in order, then the names kept, as
// "<number>=<name>"; or the failure.
std::string architecturesOf(const std::string& rows,
                            const predimport::ArchitectureSettings& given) {
  Experiment e;
  const predimport::ReadOutcome read =
      predimport::readText(kHeader + rows, e, predimport::ClassSettings(), 1 << 16, given);
  if (!read.taken) return read.failure;
  std::string out = "lists";
  // There is one number per result list, not per architecture: an architecture with both test and
  // vali rows appears twice.
  for (const predimport::ResultList& results : e.resultLists)
    out += " " + std::to_string(results.architecture);
  // Stays empty when architectures are given by number without a names file. With a file it shows
  // all the file's entries, even one that no row uses.
  out += ", names";
  for (const predimport::ArchitectureName& entry : e.architectureNames)
    out += " " + std::to_string(entry.number) + "=" + entry.name;
  return out;
}

TEST(ReadPredictions, ArchitecturesByNumberOrByName) {
  const predimport::ArchitectureSettings none;
  // The numbers 2 and 7 differ from those that first appearance would give, so a result of 1 or 2
  // in the wrong place shows that the file was ignored.
  const predimport::ArchitectureSettings file =
      predimport::namedArchitectures({{2, "svc"}, {7, "random forest"}});
  struct Case {
    std::string what;
    std::string rows;
    const predimport::ArchitectureSettings& given;
    std::string expected;
  } cases[] = {
      {"numbers", "3,1,test,a,0,0\n1,1,test,a,0,0\n", none, "lists 3 1, names"},
      {"names by first appearance",
       "svc,1,test,a,0,0\nrf,1,test,a,0,0\nsvc,1,vali,a,0,0\n"
       "rf,1,vali,a,0,0\n",
       none, "lists 1 2 1 2, names 1=svc 2=rf"},
      {"names of the file", "random forest,1,test,a,0,0\nsvc,1,test,a,0,0\n", file,
       "lists 7 2, names 2=svc 7=random forest"},
      // Some architectures named, others not; the file names all it has.
      {"numbers beside the file's names", "3,1,test,a,0,0\n2,1,test,a,0,0\n", file,
       "lists 3 2, names 2=svc 7=random forest"},
      {"names and numbers mixed with the file", "svc,1,test,a,0,0\n3,1,test,a,0,0\n", file,
       "lists 2 3, names 2=svc 7=random forest"},
      {"a name without the file among numbers", "1,1,test,a,0,0\nsvc,1,test,a,0,0\n", none,
       "p.csv line 3, column architecture: \"svc\" is an architecture name, while the "
       "architectures before it are given by number (the first, \"1\", on line 2, column "
       "architecture); without --architectures a file gives every architecture by number or "
       "every one by name"},
      {"a name the file lacks", "svc,1,test,a,0,0\nmlp,1,test,a,0,0\n", file,
       "p.csv line 3, column architecture: \"mlp\" is not an architecture name of a.txt"},
      // Messages name an architecture as the file does.
      {"an image missing", "svc,1,test,a,0,0\nsvc,1,test,b,0,0\nrf,1,test,a,0,0\n", none,
       "p.csv line 3, column image: \"b\" of test run 1 has no row for architecture 2 "
       "(\"rf\")"},
      {"an image twice", "svc,1,test,a,0,0\nsvc,1,test,a,0,0\n", file,
       "p.csv line 3, column image: \"a\" a second time for architecture 2 (\"svc\"), test "
       "run 1"},
      {"a kind and run missing", "svc,1,test,a,0,0\nrf,1,test,a,0,0\nsvc,1,vali,a,0,0\n", none,
       "p.csv line 4, column architecture: architecture 2 (\"rf\") has no rows of vali run 1, "
       "which starts here for another architecture"},
  };
  // The rows are compared by way of the result lists, so a wrong number shows up even where the
  // names kept are right.
  for (const Case& c : cases) EXPECT_EQ(architecturesOf(c.rows, c.given), c.expected) << c.what;
}

// What writing the scores took is counted for the notes, each with the
// first row's line.
TEST(ReadPredictions, RowsWhoseScoresWereWrittenForTheirWinnerAreCounted) {
  struct Case {
    std::string what;
    std::string text;
    std::vector<uint64_t> expected;  // rows and first line: without winner, tied, below
                                     // predicted, raised, cleared
  } cases[] = {
      {"scores alone",
       "architecture,run,kind,image,target,score_0,score_1\n1,1,test,a,0,0.2,0.1\n"
       "1,1,test,b,0,0.7,0.7\n1,1,test,c,1,0,0\n1,1,test,d,1,0.5,0.5000001\n"
       "1,1,test,e,1,0.5,0.4\n",
       {1, 4, 2, 3, 0, 0, 0, 0, 0, 0}},
      {"beside a predicted column",
       "architecture,run,kind,image,target,predicted,score_0,score_1\n"
       "1,1,test,a,0,0,0.2,0.1\n1,1,test,b,0,1,0.7,0.1\n1,1,test,c,1,1,0.3,0\n"
       "1,1,test,d,1,,0.5,0\n1,1,test,e,1,,-1,0\n1,1,test,f,1,0,0.4,0.4\n",
       {0, 0, 0, 0, 3, 3, 1, 4, 1, 5}},
      {"a predicted column alone",
       kHeader + "1,1,test,a,0,\n1,1,test,b,0,0\n",
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Experiment e;
    const predimport::ReadOutcome read = predimport::readText(c.text, e);
    // ASSERT ends the test here, because the counts of a refused read would say nothing about the
    // rule under test.
    ASSERT_TRUE(read.taken) << c.what << ": " << read.failure;
    std::vector<uint64_t> counted;
    // The order of these counters has to match the pairs in `expected`, which are compared by
    // position alone. Five counters with two values apiece make the ten numbers.
    for (const predimport::RowCount* count :
         {&e.withoutWinner, &e.tiedTop, &e.belowPredicted, &e.predictedRaised, &e.clearedNoWinner})
      counted.insert(counted.end(), {count->rows, count->firstLine});
    EXPECT_EQ(counted, c.expected) << c.what;
  }
}

}  // namespace
