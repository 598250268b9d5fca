/*
 * Runs small CSV texts held in memory through readColumns and readRow and folds each outcome,
 * columns, row or problem, into one string, so a table entry is just an input and the text it must
 * give. columnsOf handles the header; rowOf calls it first, then reads header and data line again
 * with a second reader and passes the record to readRow. Columns and class labels filled by the
 * header step are the ones the row step uses, so that order matters. Two tests look past the
 * strings: one at the kept scores, one at line numbers after a quoted line break.
 */
#include "prediction_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_reader.h"

namespace {

using predimport::InputProblem;
using predimport::PredictionColumns;
using predimport::PredictionRow;

// Labels as they are without --names. A count of 0 sets no --classes limit: index 9999 is then
// taken and 10000 is refused for the report's own bound, whereas a count of 10 already refuses 10.
predimport::ClassLabels labelsFor(int32_t classes) {
  return predimport::makeClassLabels(classes, false, {}, "");
}

// The columns of a header line, or "problem: <message>". The score columns
// come in the order of their classes.
std::string columnsOf(const std::string& header, predimport::ClassLabels& labels,
                      PredictionColumns& columns) {
  predimport::CsvInput reader;
  reader.memory = header;
  predimport::CsvRecord record;
  EXPECT_TRUE(predimport::readCsvRecord(reader, record)) << header;
  InputProblem problem;
  if (!predimport::readColumns(record, labels, columns, problem))
    return "problem: " + predimport::describeProblem("p.csv", problem);
  std::string scores;
  // classOrder holds positions within scores, not header columns, hence the double lookup. For
  // score_1, score_0, score_2 in columns 5, 6 and 7 it is 1, 0, 2, which prints as 6 5 7.
  for (size_t position : columns.classOrder)
    scores += " " + std::to_string(columns.scores[position].column);
  // With a predicted column the score columns are left out of the text. The case that has score_0
  // twice beside predicted therefore shows only that the header is accepted, since repeated
  // columns matter just when they are used.
  return "a" + std::to_string(columns.architecture) + " r" + std::to_string(columns.run) + " k" +
         std::to_string(columns.kind) + " i" + std::to_string(columns.image) + " t" +
         std::to_string(columns.target) +
         (columns.predicted == predimport::kNoColumn ? std::string(" scores") + scores
                                                     : " p" + std::to_string(columns.predicted));
}

// Besides plain lookups, the cases pin down which suffixes make a score column. Forms such as
// score_00, score_1.0, score_-1, score_1e3 and a bare score_ are passed over as extra columns:
// they are neither indexes nor taken as class names. That is why score_00 beside score_0 is no
// duplicate, while Score_cat beside score_cat is one, the letter case of the prefix being ignored.
TEST(ReadColumns, FindsTheColumnsAnywhereOrRefusesTheHeader) {
  struct Case {
    std::string header;
    // The --classes value, 0 for none. It bounds names as well as indexes: with 2, score_2 is
    // refused as an index and score_c as the third name.
    int32_t classes;
    std::string expected;
  } cases[] = {
      {"architecture,run,kind,image,target,predicted", 0, "a0 r1 k2 i3 t4 p5"},
      {"note,predicted,target,image,kind,run,architecture,x", 0, "a6 r5 k4 i3 t2 p1"},
      {"\"architecture\",run,kind,image,target,score_1,score_0,score_2", 0,
       "a0 r1 k2 i3 t4 scores 6 5 7"},
      {"architecture,run,kind,image,target,predicted,score_0,score_0", 0, "a0 r1 k2 i3 t4 p5"},
      {"architecture,run,kind,image,target,score_00,score_0,Score_1", 0,
       "a0 r1 k2 i3 t4 scores 6 7"},
      {"architecture,run,kind,image,target,score_0,score_1.0,score_-1,score_,score_1e3,score_1", 0,
       "a0 r1 k2 i3 t4 scores 5 10"},
      // Header names in any case and with blanks around them, as a ", "
      // separator leaves them.
      {"Architecture, run ,KIND,\tImage, target, Predicted", 0, "a0 r1 k2 i3 t4 p5"},
      {"architecture, run, kind, image, target, SCORE_1, score_0", 0, "a0 r1 k2 i3 t4 scores 6 5"},
      {"architecture,Run,kind,image,target,run,predicted", 0,
       "problem: p.csv line 1, column run: given twice, as fields 2 and 6 of the header"},
      // Score columns by name come in the byte order of the names.
      {"architecture,run,kind,image,target,score_dog,score_cat,score_Ant,score_\xC3\xA9l", 0,
       "a0 r1 k2 i3 t4 scores 7 6 5 8"},
      {"architecture,run,kind,image,target,score_cat,Score_cat", 0,
       "problem: p.csv line 1, column Score_cat: given twice, as fields 6 and 7 of the header"},
      {"architecture,run,kind,image,target,score_0,score_cat", 0,
       "problem: p.csv line 1, column score_cat: \"cat\" is a class name, while the labels before "
       "it are class indexes (the first, \"0\", on line 1, column score_0); without --names a "
       "file gives every class by index or every class by name"},
      {"architecture,run,kind,image,target,score_a,score_b,score_c", 2,
       "problem: p.csv line 1, column score_c: \"c\" would be class name number 3, beyond "
       "--classes 2"},
      {"\n\narchitecture,kind,image,target,predicted", 0,
       "problem: p.csv line 3, column run: missing; the header needs architecture, run, kind, "
       "image, target and predicted (or score_0, score_1, ... or score_<name>), and the one "
       "read has 5 fields, \"architecture\", \"kind\", \"image\", \"target\", \"predicted\""},
      // A file separated by semicolons or tabs reads as one field.
      {"architecture;run;kind;image;target;predicted", 0,
       "problem: p.csv line 1, column architecture: missing; the header needs architecture, run, "
       "kind, image, target and predicted (or score_0, score_1, ... or score_<name>), and the "
       "one read has one field, \"architecture;run;kind;image;target;predi...\" (fields are "
       "separated by commas, not by \";\")"},
      {"architecture\trun\tkind\timage\ttarget\tpredicted", 0,
       "problem: p.csv line 1, column architecture: missing; the header needs architecture, run, "
       "kind, image, target and predicted (or score_0, score_1, ... or score_<name>), and the "
       "one read has one field, \"architecture\trun\tkind\timage\ttarget\tpredi...\" (fields "
       "are separated by commas, not by tabs)"},
      {"a,b,c,d,e,f,g,h,i,j,k,l,m,n,run", 0,
       "problem: p.csv line 1, column architecture: missing; the header needs architecture, run, "
       "kind, image, target and predicted (or score_0, score_1, ... or score_<name>), and the "
       "one read has 15 fields, \"a\", \"b\", \"c\", \"d\", \"e\", \"f\", \"g\", \"h\", \"i\", "
       "\"j\", \"k\", \"l\", ..."},
      {"architecture,run,kind,image,target", 0,
       "problem: p.csv line 1, column predicted: missing, and there are no score columns "
       "score_0, score_1, ... or score_<name> either; the header read has 5 fields, "
       "\"architecture\", \"run\", \"kind\", \"image\", \"target\""},
      {"architecture,run,kind,image,target,target,predicted", 0,
       "problem: p.csv line 1, column target: given twice, as fields 5 and 6 of the header"},
      {"architecture,run,kind,image,target,score_0,score_2", 0,
       "problem: p.csv line 1, column score_1: missing, while score_2 is there"},
      {"architecture,run,kind,image,target,score_0,score_1,score_2", 2,
       "problem: p.csv line 1, column score_2: beyond --classes 2"},
      {"architecture,run,kind,image,target,score_0,score_1", 2, "a0 r1 k2 i3 t4 scores 5 6"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, because readColumns records labels as it goes. Labels kept from a
    // header with score_0 would make the next header's score_cat fail as a mix of indexes and
    // names.
    PredictionColumns columns;
    predimport::ClassLabels labels = labelsFor(c.classes);
    EXPECT_EQ(columnsOf(c.header, labels, columns), c.expected) << c.header;
  }
}

// One data line read after the header, as "<arch> <run> <kind> <image>
// <target> <predicted>" or "problem: <message>".
std::string rowOf(const std::string& header, const std::string& line,
                  predimport::ClassLabels& labels) {
  // Filled by columnsOf and then needed by readRow, so the header has to be read before the row.
  PredictionColumns columns;
  const std::string taken = columnsOf(header, labels, columns);
  // An EXPECT, since the ASSERT macros cannot be used in a function that returns a value. A
  // refused header is reported here with its own message, ahead of the mismatch that follows from
  // it.
  EXPECT_EQ(taken.find("problem"), std::string::npos) << taken;
  const std::string bytes = header + "\n" + line;
  predimport::CsvInput reader;
  reader.memory = bytes;
  predimport::CsvRecord record;
  // Steps over the header, whose columns are already known. Reading it again, instead of starting
  // at the data, keeps the line count right.
  predimport::readCsvRecord(reader, record);
  EXPECT_TRUE(predimport::readCsvRecord(reader, record)) << line;
  PredictionRow row;
  InputProblem problem;
  if (!predimport::readRow(record, columns, labels, row, problem))
    return "problem: " + predimport::describeProblem("p.csv", problem);
  // The number after @ is the line the image field starts on, which can differ from the row's
  // first line. A predicted class of -1 stands for no winner.
  return std::to_string(row.architecture) + " " + std::to_string(row.run) + " " +
         std::string(predimport::kindName(row.kind)) + " " + std::string(row.image) + "@" +
         std::to_string(row.imageLine) + " " + std::to_string(row.target) + " " +
         std::to_string(row.predicted);
}

// Starts each row with unused labels, so whether classes go by index or by name is decided within
// that one header and line.
std::string rowOf(const std::string& header, const std::string& line, int32_t classes = 0) {
  predimport::ClassLabels labels = labelsFor(classes);
  return rowOf(header, line, labels);
}

const char kHeader[] = "architecture,run,kind,image,target,predicted";

// Fields are judged in column order and the target comes before the prediction. With target 1 the
// labels are indexes, so "2 5" in predicted is refused as a name. An empty prediction is taken as
// -1, but an empty target is a problem. Whole numbers written as 3.0 or 0.00 count as indexes and
// 1.5 does not. Unlike header names, the kind must match in case: Test is refused.
TEST(ReadRow, TakesEveryFieldOrNamesTheFirstThatCannotBeTaken) {
  struct Case {
    std::string line;
    int32_t classes;
    std::string expected;
  } cases[] = {
      {"3,1,test,digits/class3/img_0012.png,3,5", 0, "3 1 test digits/class3/img_0012.png@2 3 5"},
      {"12,2,vali,\"C:\\a, b.png\",0,", 0, "12 2 vali C:\\a, b.png@2 0 -1"},
      {"1,1,train,x.png,3.0,0.00", 0, "1 1 train x.png@2 3 0"},
      {"007,1,train,x.png,9999,0", 0, "7 1 train x.png@2 9999 0"},
      {"0,1,test,x.png,1,1", 0,
       "problem: p.csv line 2, column architecture: \"0\" is not a "
       "positive whole number"},
      {"1,-1,test,x.png,1,1", 0,
       "problem: p.csv line 2, column run: \"-1\" is not a positive whole number"},
      {"1,2147483648,test,x.png,1,1", 0,
       "problem: p.csv line 2, column run: \"2147483648\" is too large (at most 2147483647)"},
      {"1,1,Test,x.png,1,1", 0,
       "problem: p.csv line 2, column kind: \"Test\" is not train, test or vali"},
      {"1,1,test,,1,1", 0, "problem: p.csv line 2, column image: empty image name"},
      {"1,1,test,\"a\"\"b\",1,1", 0,
       "problem: p.csv line 2, column image: \"a\"b\" holds a double quote, which a pattern "
       "file cannot carry in a name"},
      {"1,1,test,\"a\nb\",1,1", 0,
       "problem: p.csv line 2, column image: \"a\\nb\" holds a line end, which a pattern file "
       "cannot carry in a name"},
      {"1,1,test,x.png,1.5,1", 0,
       "problem: p.csv line 2, column target: \"1.5\" is not a class index (a whole number "
       "from 0)"},
      // Blanks and tabs around a field are dropped; inside a name they stay.
      {" 3 ,\t1, test , a b.png ,1, 2", 0, "3 1 test a b.png@2 1 2"},
      {"1,1,test,x.png,1,2 5", 0,
       "problem: p.csv line 2, column predicted: \"2 5\" is a class name, while the labels "
       "before it are class indexes (the first, \"1\", on line 2, column target); without "
       "--names a file gives every class by index or every class by name"},
      {"1,1,test,x.png,-1,1", 0,
       "problem: p.csv line 2, column target: \"-1\" is not a class index (a whole number from "
       "0)"},
      {"1,1,test,x.png,,1", 0,
       "problem: p.csv line 2, column target: empty: a class index from 0 or a class name is "
       "needed"},
      {"1,1,test,x.png,1,10", 10,
       "problem: p.csv line 2, column predicted: \"10\" is at or above --classes 10"},
      {"1,1,test,x.png,10000,1", 0,
       "problem: p.csv line 2, column target: \"10000\" is beyond the 10000 classes a report "
       "can hold"},
      {"1,1,test,x.png,1", 0,
       "problem: p.csv line 2, column predicted: missing: the row has 5 fields, the header 6"},
      {"1,1,test,x.png,1,1,", 0,
       "problem: p.csv line 2, column 7: a field beyond the 6 columns of the header"},
  };
  for (const Case& c : cases) EXPECT_EQ(rowOf(kHeader, c.line, c.classes), c.expected) << c.line;
}

// The class predicted from scores is the one the report will decode from
// them as the result file gives them: with five decimals, the highest
// above 0, and among equal ones the one its single-precision best picks.
TEST(ReadRow, TheWinnerIsTheOneTheReportDecodesFromTheWrittenScores) {
  // The three scores sit in columns 5 to 7 and are in class order already, so the winner's class
  // equals its position among them.
  const std::string header = "architecture,run,kind,image,target,score_0,score_1,score_2";
  struct Case {
    // Ties depend on how the best score rounds as a float. 0.9 becomes about 0.89999998, so the
    // next 0.9, compared as a double, still beats it and the last one wins. 0.3 becomes about
    // 0.30000001, which an equal 0.3 cannot beat, so the first stays. Rounding to five decimals
    // comes earlier: 0.7000049 and 0.70000499 both become 0.7 and tie, and 0.000004 becomes 0,
    // which cannot win.
    std::string scores;
    std::string expected;
  } cases[] = {
      {"0.1,0.7,0.2", "1 1 test x.png@2 0 1"},
      {"0.5,0.5,0.5", "1 1 test x.png@2 0 0"},  // exact in a float: the first
      {"0.3,0.3,0.2", "1 1 test x.png@2 0 0"},  // the float lies above: the first
      {"0.9,0.9,0.9", "1 1 test x.png@2 0 2"},  // the float lies below: the last
      {"0.3,0.7,0.7", "1 1 test x.png@2 0 2"},
      // Equal at five decimals is equal: 0.12345 twice.
      {"0.1234549,0.123451,0.1", "1 1 test x.png@2 0 0"},
      {"0.7000049,0.70000499,0.1", "1 1 test x.png@2 0 1"},
      {"0.000004,0,0.000003", "1 1 test x.png@2 0 -1"},
      {"-3.5,-1e-3,-2E+2", "1 1 test x.png@2 0 -1"},
      {"0,0,0", "1 1 test x.png@2 0 -1"},
      {"1.,+.5,2e1", "1 1 test x.png@2 0 2"},
      {"1e300,1e301,1e39", "1 1 test x.png@2 0 0"},  // infinite as a float
      {" 0.2 ,\t0.1,0.3\t", "1 1 test x.png@2 0 2"},
      {"0.1,nan,0.2", "problem: p.csv line 2, column score_1: \"nan\" is not a number"},
      {"0.1,0.2,", "problem: p.csv line 2, column score_2: \"\" is not a number"},
      {"0.1,1e,0.2", "problem: p.csv line 2, column score_1: \"1e\" is not a number"},
      {"0.1,1e999,0.2",
       "problem: p.csv line 2, column score_1: \"1e999\" is too large for a score"},
  };
  // Every row has target 0, so only the last number of the expected text varies with the scores.
  for (const Case& c : cases)
    EXPECT_EQ(rowOf(header, "1,1,test,x.png,0," + c.scores), c.expected) << c.scores;
}

// The scores a row keeps are those the result file will give, in the
// order of the header.
TEST(ReadRow, KeepsTheScoresAsWritten) {
  PredictionColumns columns;
  predimport::ClassLabels labels = labelsFor(0);
  const std::string header = "architecture,run,kind,image,target,score_1,score_0";
  // The columns print as 6 5, in class order, while the row's scores below stay in header order.
  // Having score_1 ahead of score_0 makes the two orders differ, so a mix-up would show.
  ASSERT_EQ(columnsOf(header, labels, columns), "a0 r1 k2 i3 t4 scores 6 5");
  predimport::CsvInput reader;
  const std::string bytes = header + "\n1,1,test,x.png,0,0.123456,-2e-6\n";
  reader.memory = bytes;
  predimport::CsvRecord record;
  predimport::readCsvRecord(reader, record);
  ASSERT_TRUE(predimport::readCsvRecord(reader, record));
  PredictionRow row;
  InputProblem problem;
  ASSERT_TRUE(predimport::readRow(record, columns, labels, row, problem)) << problem.text;
  // 0.123456 rounds up to 0.12346 and -2e-6 rounds to zero. A negative zero compares equal to 0.0,
  // so the sign of that zero is not checked.
  EXPECT_EQ(row.scores, (std::vector<double>{0.12346, 0.0}));
  // The winner is given by its class, 1, and not by its position in the scores, which is 0.
  EXPECT_EQ(row.predicted, 1);
}

TEST(ReadRow, ProblemsNameTheLineTheFieldStartsOn) {
  // The quoted note spans lines 2 and 3; the fields after it are on line 3.
  const std::string header = "note,architecture,run,kind,image,target,predicted";
  EXPECT_EQ(rowOf(header, "\"two\nlines\",1,1,Test,x.png,0,0"),
            "problem: p.csv line 3, column kind: \"Test\" is not train, test or vali");
  // The same holds for a row that is taken: imageLine is 3.
  EXPECT_EQ(rowOf(header, "\"two\nlines\",1,1,test,x.png,0,0"), "1 1 test x.png@3 0 0");
}

}  // namespace
