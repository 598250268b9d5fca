// What one row of a predictions file says: the architecture, run, file
// kind and image it is about, the true class and the predicted one, taken
// from the `predicted` column or as the highest of the score columns
// score_0 .. score_<n-1>. Every field is checked; a field that cannot be
// taken becomes a problem naming its line and column.
#ifndef PREDIMPORT_PREDICTION_ROWS_H
#define PREDIMPORT_PREDICTION_ROWS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "csv_reader.h"
#include "snnsfiles/tree_layout.h"

namespace predimport {

// The most classes a report holds: no class index may reach it.
using snnsfiles::kMostClasses;

enum class FileKind : uint8_t { Train, Test, Vali };  // in the report's order

// "train", "test", "vali".
std::string_view kindName(FileKind kind);

// Where the input cannot be taken: a line of the file, a column (its name
// in the header, or its position for a field beyond the header) and why.
struct InputProblem {
  uint64_t line = 0;
  std::string column;
  std::string text;
};

// A field's text as a message shows it: in double quotes, line ends
// written as \r and \n so that the message stays one line, and a long text
// cut short.
std::string quotedField(std::string_view text);

// Sets the problem and returns false, for a checker's early return.
bool problemAt(InputProblem& problem, uint64_t line, std::string column, std::string text);

// "<file> line <n>, column <column>: <text>".
std::string describeProblem(std::string_view file, const InputProblem& problem);

constexpr size_t kNoColumn = static_cast<size_t>(-1);

// The columns the rows are read from, by position in the header.
struct PredictionColumns {
  std::vector<std::string> names;  // the header's fields
  size_t architecture = kNoColumn;
  size_t run = kNoColumn;
  size_t kind = kNoColumn;
  size_t image = kNoColumn;
  size_t target = kNoColumn;
  size_t predicted = kNoColumn;  // when there is one; the score columns are then extra
  std::vector<size_t> scores;    // the column of score_k at k, without `predicted`
};

// Finds the columns in the header record. `classes` is --classes (0 when
// not given): score columns beyond it cannot be taken. False with the
// problem when a column is missing, a used one is given twice, or the
// score columns leave a gap.
bool readColumns(const CsvRecord& header, int32_t classes, PredictionColumns& columns,
                 InputProblem& problem);

struct PredictionRow {
  uint64_t line = 0;         // the line the row starts on
  int32_t architecture = 0;  // 1 and above
  int32_t run = 0;           // 1 and above
  FileKind kind = FileKind::Train;
  std::string image;
  uint64_t imageLine = 0;  // the line the image field starts on
  int32_t target = 0;      // 0 and above
  int32_t predicted = -1;  // -1: no winner
};

// Reads one record. Class indexes must lie below `classLimit` (--classes,
// or kMostClasses without it). False with the problem of the first field,
// in column order, that cannot be taken.
bool readRow(const CsvRecord& record, const PredictionColumns& columns, int32_t classLimit,
             PredictionRow& row, InputProblem& problem);

enum class WholeNumber { Taken, NotWhole, TooLarge };

// A whole number as people and frameworks write one: decimal digits,
// optionally followed by a point and zeros only ("3.0", which a framework
// writes for an integer column that holds a gap). No sign, no blanks.
WholeNumber readWholeNumber(std::string_view text, int32_t& value);

// A decimal number: an optional sign, digits with an optional point (at
// least one digit), an optional exponent. Nothing before or after it.
bool readScore(std::string_view text, double& value);

}  // namespace predimport

#endif
