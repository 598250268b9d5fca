#include "prediction_rows.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "csv_reader.h"
#include "snnsfiles/output_values.h"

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
  for (size_t position : columns.classOrder)
    scores += " " + std::to_string(columns.scores[position].column);
  return "a" + std::to_string(columns.architecture) + " r" + std::to_string(columns.run) + " k" +
         std::to_string(columns.kind) + " i" + std::to_string(columns.image) + " t" +
         std::to_string(columns.target) +
         (columns.predicted == predimport::kNoColumn ? ""
                                                     : " p" + std::to_string(columns.predicted)) +
         (scores.empty() ? "" : " scores" + scores);
}

TEST(ReadColumns, FindsTheColumnsAnywhereOrRefusesTheHeader) {
  struct Case {
    std::string header;
    int32_t classes;
    std::string expected;
  } cases[] = {
      {"architecture,run,kind,image,target,predicted", 0, "a0 r1 k2 i3 t4 p5"},
      {"note,predicted,target,image,kind,run,architecture,x", 0, "a6 r5 k4 i3 t2 p1"},
      {"\"architecture\",run,kind,image,target,score_1,score_0,score_2", 0,
       "a0 r1 k2 i3 t4 scores 6 5 7"},
      // Score columns beside a predicted column count too.
      {"architecture,run,kind,image,target,predicted,score_1,score_0", 0,
       "a0 r1 k2 i3 t4 p5 scores 7 6"},
      {"architecture,run,kind,image,target,predicted,score_0,score_0", 0,
       "problem: p.csv line 1, column score_0: given twice, as fields 7 and 8 of the header"},
      {"architecture,run,kind,image,target,predicted,score_0,score_2", 0,
       "problem: p.csv line 1, column score_1: missing, while score_2 is there"},
      {"architecture,run,kind,image,target,predicted,score_01,score_", 0, "a0 r1 k2 i3 t4 p5"},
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
    PredictionColumns columns;
    predimport::ClassLabels labels = labelsFor(c.classes);
    EXPECT_EQ(columnsOf(c.header, labels, columns), c.expected) << c.header;
  }
}

// One data line read after the header, as "<arch> <run> <kind> <image>
// <target> <predicted>" or "problem: <message>".
std::string rowOf(const std::string& header, const std::string& line,
                  predimport::ClassLabels& labels,
                  predimport::ArchitectureLabels architectures = predimport::ArchitectureLabels()) {
  PredictionColumns columns;
  const std::string taken = columnsOf(header, labels, columns);
  EXPECT_EQ(taken.find("problem"), std::string::npos) << taken;
  const std::string bytes = header + "\n" + line;
  predimport::CsvInput reader;
  reader.memory = bytes;
  predimport::CsvRecord record;
  predimport::readCsvRecord(reader, record);
  EXPECT_TRUE(predimport::readCsvRecord(reader, record)) << line;
  PredictionRow row;
  InputProblem problem;
  if (!predimport::readRow(record, columns, labels, architectures, row, problem))
    return "problem: " + predimport::describeProblem("p.csv", problem);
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

// A row of scores read after `header`, as "<class predicted (its name in
// quotes where it has one)> | <each
// score as written, in header order> | <what writing took>", or
// "problem: <message>".
std::string writtenOf(const std::string& header, const std::string& line) {
  PredictionColumns columns;
  predimport::ClassLabels labels = labelsFor(0);
  const std::string taken = columnsOf(header, labels, columns);
  EXPECT_EQ(taken.find("problem"), std::string::npos) << taken;
  const std::string bytes = header + "\n" + line;
  predimport::CsvInput reader;
  reader.memory = bytes;
  predimport::CsvRecord record;
  predimport::readCsvRecord(reader, record);
  EXPECT_TRUE(predimport::readCsvRecord(reader, record)) << line;
  PredictionRow row;
  InputProblem problem;
  predimport::ArchitectureLabels architectures;
  if (!predimport::readRow(record, columns, labels, architectures, row, problem))
    return "problem: " + predimport::describeProblem("p.csv", problem);
  std::string text =
      (row.predicted < 0 ? "-1" : predimport::labelText(labels, row.predicted)) + " |";
  for (double score : row.scores) {
    text += " ";
    snnsfiles::appendOutputValue(text, score);
    // What the row keeps is what the result file gives.
    EXPECT_EQ(snnsfiles::writtenOutputValue(score), score) << line;
  }
  text += " |";
  if (row.writing.lowered) text += " lowered";
  if (row.writing.raised) text += " raised";
  if (row.writing.cleared) text += " cleared";
  return text;
}

struct WrittenCase {
  std::string fields;
  std::string expected;
};

// With score columns alone the winner is the first of the largest scores
// in the header's order, as numpy's argmax picks it; every other score as
// high at five decimals is written one unit of the fifth decimal below, so
// that the report's rule, which may take the last of equal values, decodes
// that winner too.
TEST(ReadRow, TheFirstLargestScoreWinsAndTheReportDecodesIt) {
  const std::string header = "architecture,run,kind,image,target,score_0,score_1,score_2";
  const WrittenCase cases[] = {
      {"0.1,0.7,0.2", "1 | 0.1 0.7 0.2 |"},
      {"0.5,0.5,0.5", "0 | 0.5 0.49999 0.49999 | lowered"},
      {"0.3,0.3,0.2", "0 | 0.3 0.29999 0.2 | lowered"},
      // The report alone would take the last of these (the float of 0.9
      // lies below it).
      {"0.9,0.9,0.9", "0 | 0.9 0.89999 0.89999 | lowered"},
      {"0.3,0.7,0.7", "1 | 0.3 0.7 0.69999 | lowered"},
      {"1,1,0", "0 | 1 0.99999 0 | lowered"},
      {"12.5,3,12.5", "0 | 12.5 3 12.49999 | lowered"},
      // Equal at five decimals only: the larger wins, the other goes below.
      {"0.1234549,0.123451,0.1", "0 | 0.12345 0.12344 0.1 | lowered"},
      {"0.7000049,0.70000499,0.1", "1 | 0.69999 0.7 0.1 | lowered"},
      // One unit below the least value that wins is 0, never below it.
      {"0.00001,0.00001,-0", "0 | 0.00001 0 0 | lowered"},
      {"0.000006,0.000005,0", "0 | 0.00001 0 0 | lowered"},
      // Just below 256 one unit is enough for single precision too; at
      // 1000 a float's step is 0.00006, and the earlier score, whose float
      // lies above the winner, goes below the float under the winner's.
      {"255.99999,255.99999,0", "0 | 255.99999 255.99998 0 | lowered"},
      {"1000.00004,1000.00005,0", "1 | 1000 1000.00005 0 | lowered"},
      // No score above 0 at five decimals: no winner, nothing changed.
      {"0.000004,0,0.000003", "-1 | 0 0 0 |"},
      {"-3.5,-1e-3,-2E+2", "-1 | -3.5 -0.001 -200 |"},
      {"0,0,0", "-1 | 0 0 0 |"},
      {"1.,+.5,2e1", "2 | 1 0.5 20 |"},
      {" 0.2 ,\t0.1,0.3\t", "2 | 0.2 0.1 0.3 |"},
      {"0.1,nan,0.2", "problem: p.csv line 2, column score_1: \"nan\" is not a number"},
      {"0.1,0.2,", "problem: p.csv line 2, column score_2: \"\" is not a number"},
      {"0.1,1e,0.2", "problem: p.csv line 2, column score_1: \"1e\" is not a number"},
      {"0.1,1e999,0.2",
       "problem: p.csv line 2, column score_1: \"1e999\" is too large for a score"},
  };
  for (const WrittenCase& c : cases)
    EXPECT_EQ(writtenOf(header, "1,1,test,x.png,0," + c.fields), c.expected) << c.fields;
}

// The header's order decides between equal scores, not the classes': here
// dog comes first in the header, while cat is class 0.
TEST(ReadRow, TheHeadersOrderDecidesBetweenEqualScores) {
  const std::string header = "architecture,run,kind,image,target,score_dog,score_cat";
  const WrittenCase cases[] = {
      {"0.7,0.7", "\"dog\" | 0.7 0.69999 | lowered"},
      {"0.3,0.3", "\"dog\" | 0.3 0.29999 | lowered"},
      {"0.3,0.30001", "\"cat\" | 0.3 0.30001 |"},
  };
  for (const WrittenCase& c : cases)
    EXPECT_EQ(writtenOf(header, "1,1,test,x.png,cat," + c.fields), c.expected) << c.fields;
}

// Beyond the floats' range the winner still wins: the earlier score, whose
// float is infinite, goes down to the largest float.
TEST(ReadRow, TheFirstLargestScoreWinsBeyondTheFloats) {
  const std::string header = "architecture,run,kind,image,target,score_0,score_1,score_2";
  std::string largestFloat;
  snnsfiles::appendOutputValue(largestFloat, static_cast<double>(FLT_MAX));
  std::string winner;
  snnsfiles::appendOutputValue(winner, 1e301);
  std::string later;
  snnsfiles::appendOutputValue(later, 1e39);
  EXPECT_EQ(writtenOf(header, "1,1,test,x.png,0,1e300,1e301,1e39"),
            "1 | " + largestFloat + " " + winner + " " + later + " | lowered");
}

// Beside a predicted column the predicted class wins: its value is its
// score, and every other score as high or higher is written one unit below
// it; a score not above 0 is raised to 0.00001, the least value that wins;
// an empty predicted field leaves no score above 0.
TEST(ReadRow, ThePredictedClassWinsBesideTheScores) {
  const std::string header = "architecture,run,kind,image,target,predicted,score_0,score_1,score_2";
  const WrittenCase cases[] = {
      {"1,0.1,0.7,0.2", "1 | 0.1 0.7 0.2 |"},
      {"0,0.1,0.7,0.2", "0 | 0.1 0.09999 0.09999 | lowered"},
      {"2,0.5,0.5,0.5", "2 | 0.49999 0.49999 0.5 | lowered"},
      // The first of equal scores predicted, which the report alone would
      // not take.
      {"0,0.9,0.9,0.1", "0 | 0.9 0.89999 0.1 | lowered"},
      {"2,0.2,0.3,0.29999", "2 | 0.2 0.29998 0.29999 | lowered"},
      {"1,0.3,0,0.2", "1 | 0 0.00001 0 | lowered raised"},
      {"1,0.1,0.000004,0", "1 | 0 0.00001 0 | lowered raised"},
      {"1,-0.5,-2,-1", "1 | -0.5 0.00001 -1 | raised"},
      {"1,0.00001,0,0", "1 | 0 0.00001 0 | lowered raised"},
      {",0.1,0.7,0.2", "-1 | 0 0 0 | cleared"},
      {",-0.1,0,0.000004", "-1 | -0.1 0 0 |"},
      {"3,0.1,0.2,0.3",
       "problem: p.csv line 2, column predicted: \"3\" has no score column: beside score "
       "columns the predicted class needs one, whose score is the winning value"},
      {"1,0.1,x,0.3", "problem: p.csv line 2, column score_1: \"x\" is not a number"},
  };
  for (const WrittenCase& c : cases)
    EXPECT_EQ(writtenOf(header, "1,1,test,x.png,0," + c.fields), c.expected) << c.fields;
}

// The scores a row keeps are those the result file will give, in the
// order of the header.
TEST(ReadRow, KeepsTheScoresAsWritten) {
  PredictionColumns columns;
  predimport::ClassLabels labels = labelsFor(0);
  const std::string header = "architecture,run,kind,image,target,score_1,score_0";
  ASSERT_EQ(columnsOf(header, labels, columns), "a0 r1 k2 i3 t4 scores 6 5");
  predimport::CsvInput reader;
  const std::string bytes = header + "\n1,1,test,x.png,0,0.123456,-2e-6\n";
  reader.memory = bytes;
  predimport::CsvRecord record;
  predimport::readCsvRecord(reader, record);
  ASSERT_TRUE(predimport::readCsvRecord(reader, record));
  PredictionRow row;
  InputProblem problem;
  predimport::ArchitectureLabels architectures;
  ASSERT_TRUE(predimport::readRow(record, columns, labels, architectures, row, problem))
      << problem.text;
  EXPECT_EQ(row.scores, (std::vector<double>{0.12346, 0.0}));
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
