/*
 * Tests the argument check, the split and the writing of folds, using small sets built in memory
 * instead of a train.pat. Console output is captured around the calls that print, either to
 * compare it or to keep progress lines out of the test log. The writing tests put real files into
 * the temporary folder, read them back as bytes and remove them afterwards.
 */
#include "folds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"

namespace {

using foldwright::PatternSet;
using foldwright::RecordList;

// Flushes first, so that lines the console still holds end up in this capture and not in a later
// one. It also ends the capture, which must happen before the next CaptureStdout.
std::string capturedStdout() {
  platform::flushConsole();
  return testing::internal::GetCapturedStdout();
}

// Builds records whose texts all derive from their number: setOf(2) holds 10 and 11, with inputs
// "in10" and "in11". The set's own runs stays 0, which does no harm because assignFold takes the
// count as a parameter.
PatternSet setOf(size_t count) {
  PatternSet set(0);
  set.inputUnitsText = " 1";
  set.outputUnitsText = " 1";
  for (size_t k = 0; k < count; ++k) {
    // Numbers that are not positions, to show that nothing is renumbered.
    std::string n = std::to_string(10 + k);
    set.patterns.push_back({n, "in" + n, "\"" + n + ".png\"", "out" + n});
  }
  return set;
}

// Every text of every record, in order.
std::vector<std::string> recordTexts(const PatternSet& set) {
  std::vector<std::string> texts;
  for (const foldwright::PatternRecord& r : set.patterns)
    texts.insert(texts.end(), {r.number, r.inputValues, r.imageReference, r.outputValues});
  return texts;
}

// Covers the reading rules (leading blanks, a plus sign, trailing letters, no digits) and the
// wrong argument counts. A single unusable argument is still echoed; a wrong number of arguments
// prints nothing.
TEST(ParseRuns, ArgumentRules) {
  struct Case {
    std::vector<const char*> args;  // after the program name
    bool usable;
    int32_t runs;        // value left in runs
    const char* output;  // what goes to standard output
  } cases[] = {
      {{"3"}, true, 3, "RUNS (conjuntos): 3\n"},
      {{"3x"}, true, 3, "RUNS (conjuntos): 3\n"},
      {{"  +12"}, true, 12, "RUNS (conjuntos): 12\n"},
      {{"0"}, false, 0, "RUNS (conjuntos): 0\n"},
      {{"-4"}, false, -4, "RUNS (conjuntos): -4\n"},
      {{"abc"}, false, 0, "RUNS (conjuntos): 0\n"},
      {{""}, false, 0, "RUNS (conjuntos): 0\n"},
      {{}, false, 77, ""},
      {{"3", "4"}, false, 77, ""},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"Foldwright"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // 77 is a marker: with a wrong number of arguments parseRuns returns before it touches runs,
    // so the value must survive.
    int32_t runs = 77;
    testing::internal::CaptureStdout();
    bool usable = foldwright::parseRuns(runs, static_cast<int>(argv.size()), argv.data());
    std::string out = capturedStdout();
    const std::string label = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(usable, c.usable) << label;
    EXPECT_EQ(runs, c.runs) << label;
    EXPECT_EQ(out, c.output) << label;
  }
}

// Includes the edges: one run, where everything is tested and nothing trained; fold 4 of 5 over
// two records, where the module never gets to 4 and the test list stays empty; and a set without
// records.
TEST(AssignFold, TestListTakesEveryRunsthRecordFromTheFoldsPosition) {
  struct Case {
    size_t patterns;
    int32_t runs;
    int32_t fold;
    RecordList test;
    RecordList training;
  } cases[] = {
      {7, 3, 1, {0, 3, 6}, {1, 2, 4, 5}},
      {7, 3, 2, {1, 4}, {0, 2, 3, 5, 6}},
      {7, 3, 3, {2, 5}, {0, 1, 3, 4, 6}},
      {4, 1, 1, {0, 1, 2, 3}, {}},
      {2, 5, 2, {1}, {0}},
      {2, 5, 4, {}, {0, 1}},
      {0, 2, 1, {}, {}},
  };
  for (const Case& c : cases) {
    PatternSet set = setOf(c.patterns);
    // Lists left from an earlier fold are replaced, not extended.
    set.testList = {99};
    set.trainingList = {98};
    testing::internal::CaptureStdout();
    foldwright::assignFold(set, c.runs, c.fold);
    // The text is dropped here; the call is needed to end the capture before the next case starts
    // one.
    capturedStdout();
    EXPECT_EQ(set.testList, c.test) << c.runs << "/" << c.fold;
    EXPECT_EQ(set.trainingList, c.training) << c.runs << "/" << c.fold;
    // The lists refer to the records, which stay as read: none renumbered,
    // moved or changed.
    EXPECT_EQ(recordTexts(set), recordTexts(setOf(c.patterns))) << c.runs << "/" << c.fold;
  }
}

// With 3 runs the fourth record goes back to module 1, while contador keeps the fold number
// throughout.
TEST(AssignFold, OneProgressLinePerRecord) {
  PatternSet set = setOf(4);
  testing::internal::CaptureStdout();
  foldwright::assignFold(set, 3, 2);
  EXPECT_EQ(capturedStdout(),
            "conjuntos: 3; module: 1; contador: 2\n"
            "conjuntos: 3; module: 2; contador: 2\n"
            "conjuntos: 3; module: 3; contador: 2\n"
            "conjuntos: 3; module: 1; contador: 2\n");
}

// Reads in binary mode so that line ends are compared as written. The marker text tells a file
// that does not exist from an empty one.
std::string slurp(const std::string& path) {
  std::ifstream in(platform::nativePath(path), std::ios::binary);
  if (!in) return "<missing>";
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(WriteFold, WritesTrainingThenTestFileAndSkipsEmptyLists) {
  const std::string dir = testing::TempDir();
  PatternSet set = setOf(3);
  // The set defaults to CR LF, and the expected texts below hold bare LF.
  set.lineEnd = platform::LineEnd::Lf;
  testing::internal::CaptureStdout();
  // The three records get modules 1, 2, 1, so fold 2 tests on number 11 and trains on 10 and 12.
  foldwright::assignFold(set, 2, 2);
  capturedStdout();
  ASSERT_TRUE(foldwright::writeFold(set, 2, dir));
  std::string training = slurp(dir + "train2.pat");
  std::string test = slurp(dir + "test2.pat");
  EXPECT_NE(training.find("No. of patterns : 2\n"), std::string::npos);
  EXPECT_NE(training.find("\n# Patron de entrada 10, Imagen:\"10.png\"\nin10\n"
                          "# Patron de salida 10:\nout10\n# Patron de entrada 12,"),
            std::string::npos);
  // The last six bytes show that no line end follows the final output values.
  EXPECT_EQ(training.substr(training.size() - 6), "\nout12");
  EXPECT_NE(test.find("No. of patterns : 1\n"), std::string::npos);
  EXPECT_NE(test.find("No. of output units : 1\n\n# Patron de entrada 11, "), std::string::npos);
  EXPECT_EQ(test.substr(test.size() - 6), "\nout11");

  // One fold: everything is tested, so no training file appears.
  std::remove(platform::nativePath(dir + "train1.pat").c_str());
  testing::internal::CaptureStdout();
  foldwright::assignFold(set, 1, 1);
  capturedStdout();
  ASSERT_TRUE(foldwright::writeFold(set, 1, dir));
  // An empty list leaves an older file of that name in place, so this holds only because any
  // earlier train1.pat was removed above.
  EXPECT_EQ(slurp(dir + "train1.pat"), "<missing>");
  EXPECT_NE(slurp(dir + "test1.pat").find("No. of patterns : 3\n"), std::string::npos);
  for (const char* name : {"train2.pat", "test2.pat", "test1.pat"})
    std::remove(platform::nativePath(dir + name).c_str());
}

// Forces the training file to fail and checks that writeFold returns false, reports the file and
// still writes the other one.
TEST(WriteFold, FailedTrainingFileStillWritesTheTestFile) {
  // A folder of its own: CTest runs the cases at the same time, and the
  // case above writes and removes fold 1's files in the temporary folder.
  const std::string dir = testing::TempDir() + "fold_failed_training/";
  // The folder is created without the final slash, which dir keeps because file names are appended
  // to it directly.
  platform::createFolder(dir.substr(0, dir.size() - 1));
  PatternSet set = setOf(2);
  testing::internal::CaptureStdout();
  // Each list gets one record. The training list must not be empty, or its file would be skipped
  // and nothing could fail.
  foldwright::assignFold(set, 2, 1);
  capturedStdout();
  // A folder in the way of the training file (left over or not).
  platform::createFolder(dir + "train1.pat");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(foldwright::writeFold(set, 1, dir));
  std::string err = testing::internal::GetCapturedStderr();
  // A search from position 0 backwards matches only at the start. The reason after the colon
  // depends on the system and is not compared.
  EXPECT_EQ(err.rfind("Foldwright: cannot write train1.pat: ", 0), 0u) << err;
  EXPECT_NE(slurp(dir + "test1.pat").find("# Patron de entrada 10,"), std::string::npos);
  std::remove(platform::nativePath(dir + "test1.pat").c_str());
  std::remove(platform::nativePath(dir + "train1.pat").c_str());
}

}  // namespace
