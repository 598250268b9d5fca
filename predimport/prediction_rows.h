// What one row of a predictions file says: the architecture, run, file
// kind and image it is about, the true class and the predicted one, taken
// from the `predicted` column or from the score columns score_<label>, one
// per class, or from both: then the predicted class wins and the scores
// are its confidence (winning_scores.h). Every field is checked; a field
// that cannot be taken becomes a problem naming its line and column.
//
// Header names are matched without regard to ASCII case and to blanks
// around them, and the blanks and tabs around every field that is read
// are dropped: "Run", " run " and the " run" of a ", " separator are all
// the column run.
#ifndef PREDIMPORT_PREDICTION_ROWS_H
#define PREDIMPORT_PREDICTION_ROWS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "architecture_labels.h"
#include "class_labels.h"
#include "csv_reader.h"
#include "field_values.h"
#include "input_problem.h"
#include "snnsfiles/tree_layout.h"
#include "winning_scores.h"

namespace predimport {

// The most classes a report holds: no class index may reach it.
using snnsfiles::kMostClasses;

enum class FileKind : uint8_t { Train, Test, Vali };  // in the report's order

// "train", "test", "vali".
std::string_view kindName(FileKind kind);

constexpr size_t kNoColumn = static_cast<size_t>(-1);

// A score column: where it is and the class it scores (an index, or a name
// in first appearance, see class_labels.h).
struct ScoreColumn {
  size_t column = kNoColumn;
  int32_t label = 0;
};

// The columns the rows are read from, by position in the header.
struct PredictionColumns {
  std::vector<std::string> names;  // the header's fields, without the blanks around them
  size_t architecture = kNoColumn;
  size_t run = kNoColumn;
  size_t kind = kNoColumn;
  size_t image = kNoColumn;
  size_t target = kNoColumn;
  size_t predicted = kNoColumn;     // when there is one
  std::vector<ScoreColumn> scores;  // in header order; may be empty beside `predicted`
  std::vector<size_t> classOrder;   // the scores' places in the order of their classes
  std::vector<size_t> classPlace;   // each score's place in that order
  std::unordered_map<int32_t, size_t> scoreOfClass;  // by class: its score's place in the header
};

// Finds the columns in the header record and takes the labels of its score
// columns. False with the problem when a column is missing, a used one is
// given twice, the score columns by index leave a gap, or a score
// column's label cannot be taken.
bool readColumns(const CsvRecord& header, ClassLabels& labels, PredictionColumns& columns,
                 InputProblem& problem);

struct PredictionRow {
  uint64_t line = 0;         // the line the row starts on
  int32_t architecture = 0;  // 1 and above (see architecture_labels.h)
  int32_t run = 0;           // 1 and above
  FileKind kind = FileKind::Train;
  std::string image;
  uint64_t imageLine = 0;  // the line the image field starts on
  int32_t target = 0;      // the class (see class_labels.h)
  int32_t predicted = -1;  // likewise; -1: no winner
  // With score columns, in header order: each score as the result file
  // gives it, in the simulator's form, and as the report reads it back.
  std::vector<double> scores;
  ScoreWriting writing;  // what writing them took (winning_scores.h)
};

// Reads one record. False with the problem of the first field, in column
// order, that cannot be taken. With score columns the scores are written
// so that the report decodes the first of the largest (or, beside a
// predicted column, the predicted class; winning_scores.h), and the
// predicted class is the one the report decodes from them as written: none
// when no score is above 0 at five decimals.
bool readRow(const CsvRecord& record, const PredictionColumns& columns, ClassLabels& labels,
             ArchitectureLabels& architectures, PredictionRow& row, InputProblem& problem);

}  // namespace predimport

#endif
