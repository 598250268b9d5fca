/*
 * Turns CSV records into rows of checked values. readColumns runs once on the header and notes
 * which field holds what and how the score columns are ordered by class; readRow then relies on
 * that for each record. Both stop at the first problem and return false with its place and reason.
 * The class labels are shared state: the header's score columns enter them first, then each row's
 * target and predicted, so the same object must go through all the calls. Where there are score
 * columns, the class kept as predicted is the one decoded from the scores as they will be written.
 */
#include "prediction_rows.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "platform/text.h"
#include "snnsfiles/output_values.h"

namespace predimport {

namespace {

// The order must match the array `required` in readColumns, which is paired with this one by
// position. The names must be in lower case, since sameIgnoringCase lowers only the header's side.
// The column predicted is left out because score columns can take its place.
constexpr const char* kRequired[] = {"architecture", "run", "kind", "image", "target"};
constexpr std::string_view kScorePrefix = "score_";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes outside A to Z pass unchanged, so UTF-8 names stay intact and the locale plays no part.
char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `name` is `keyword` (lower case) in any ASCII case.
bool sameIgnoringCase(std::string_view name, std::string_view keyword) {
  // Equal lengths are needed before the loop, which indexes both texts with the same i.
  if (name.size() != keyword.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (lowerCase(name[i]) != keyword[i]) return false;
  return true;
}

// k for the label of a score column "score_<k>", k written without
// leading zeros; -1 for any other label.
int32_t scoreIndex(std::string_view label) {
  // Five digits at most keep k within 99999, far from overflow. "0" gives 0, while "01" gives -1,
  // so that one class cannot be written in two ways.
  if (label.empty() || label.size() > 5 || (label.size() > 1 && label[0] == '0')) return -1;
  int32_t k = 0;
  for (char c : label) {
    if (!isDigit(c)) return -1;
    k = k * 10 + (c - '0');
  }
  return k;
}

// The header as it was read, for a message on a missing column: its first
// fields, quoted, and a word on a file that is separated by something else
// than commas.
std::string headerRead(const CsvRecord& header) {
  constexpr size_t kShown = 12;
  const size_t count = header.fields.size();
  std::string text = count == 1 ? "one field, " : std::to_string(count) + " fields, ";
  for (size_t k = 0; k < count && k < kShown; ++k)
    text += (k ? ", " : "") + quotedField(header.fields[k]);
  if (count > kShown) text += ", ...";
  // A header separated by semicolons or tabs arrives as a single field, so only then is the hint
  // worth giving.
  if (count == 1) {
    const std::string_view only = header.fields[0];
    if (only.find(';') != std::string_view::npos)
      text += " (fields are separated by commas, not by \";\")";
    else if (only.find('\t') != std::string_view::npos)
      text += " (fields are separated by commas, not by tabs)";
  }
  return text;
}

// The message names whatever set the limit, so that the user knows what to change: a limit of 10
// from the command line reads "beyond --classes 10".
std::string indexLimitText(const ClassLabels& labels) {
  switch (labels.limitFrom) {
    case ClassLimit::Classes:
      return "beyond --classes " + std::to_string(labels.limit);
    case ClassLimit::NamesFile:
      return "beyond the " + std::to_string(labels.limit) + " classes that " + labels.namesFile +
             " names";
    case ClassLimit::Report:
      break;
  }
  return "beyond the " + std::to_string(labels.limit) + " classes a report can hold";
}

// Takes the labels of the score columns, in header order, and puts them in
// the order of their classes, the order in which the report reads them.
bool takeScoreLabels(const CsvRecord& header, const std::vector<size_t>& fields,
                     const std::vector<int32_t>& indexes, ClassLabels& labels,
                     PredictionColumns& columns, InputProblem& problem) {
  // readColumns has already refused the same index or the same name twice. This map catches what
  // is left: two columns, such as one by index and one by name, that come to the same class.
  std::unordered_map<int32_t, size_t> fieldOfClass;
  for (size_t s = 0; s < fields.size(); ++s) {
    const size_t k = fields[s];
    const std::string& column = columns.names[k];
    // The view refers to the string in columns.names, which does not change here. Skipping the
    // prefix is valid because `fields` holds only columns that start with it.
    const std::string_view label =
        platform::trimBlanks(std::string_view(column).substr(kScorePrefix.size()));
    // A column by name starts with label -1, and takeLabel below fills in its class.
    ScoreColumn score{k, indexes[s]};
    if (score.label >= 0) {
      if (!noteIndexLabel(labels, label, header.fieldLines[k], column, problem)) return false;
    } else if (!takeLabel(labels, label, header.fieldLines[k], column, "a whole number from 0",
                          score.label, problem)) {
      return false;
    }
    const auto [at, fresh] = fieldOfClass.emplace(score.label, k);
    if (!fresh)
      return problemAt(problem, header.fieldLines[k], column,
                       "scores the class that " + columns.names[at->second] + " (field " +
                           std::to_string(at->second + 1) + " of the header) scores");
    // The size before push_back is the position the new column is about to get, so this line must
    // stay ahead of the next.
    columns.scoreOfClass.emplace(score.label, columns.scores.size());
    columns.scores.push_back(score);
  }
  // classOrder lists positions in columns.scores, sorted by class. With score_b, score_c, score_a
  // sorted by name it becomes 2, 0, 1.
  columns.classOrder.resize(columns.scores.size());
  std::iota(columns.classOrder.begin(), columns.classOrder.end(), 0);
  // Labels numbered as they first appeared say nothing about the final order, so such classes are
  // sorted by the bytes of their names; otherwise the class numbers decide.
  const bool byName = namesInFirstAppearance(labels);
  std::sort(columns.classOrder.begin(), columns.classOrder.end(), [&](size_t a, size_t b) {
    const int32_t x = columns.scores[a].label;
    const int32_t y = columns.scores[b].label;
    return byName ? labels.names[static_cast<size_t>(x)] < labels.names[static_cast<size_t>(y)]
                  : x < y;
  });
  // The inverse of classOrder: from a column's position in the header to its place among the
  // classes. The order 2, 0, 1 gives the places 1, 2, 0.
  columns.classPlace.resize(columns.scores.size());
  for (size_t place = 0; place < columns.classOrder.size(); ++place)
    columns.classPlace[columns.classOrder[place]] = place;
  return true;
}

}  // namespace

std::string_view kindName(FileKind kind) {
  switch (kind) {
    case FileKind::Train:
      return "train";
    case FileKind::Test:
      return "test";
    case FileKind::Vali:
      return "vali";
  }
  return "";
}

// On false `columns` may be half filled and must not be used for rows.
bool readColumns(const CsvRecord& header, ClassLabels& labels, PredictionColumns& columns,
                 InputProblem& problem) {
  columns = PredictionColumns();
  // All names are stored before any view of them is taken. The loops below keep views into these
  // strings, and a growing vector could move them.
  for (std::string_view name : header.fields)
    columns.names.emplace_back(platform::trimBlanks(name));
  size_t* const required[] = {&columns.architecture, &columns.run, &columns.kind, &columns.image,
                              &columns.target};
  // Claims a column for field k, or refuses when an earlier field has it. Fields are counted from
  // 1 in the message: slot 1 and k 4 read "as fields 2 and 5".
  const auto take = [&](size_t& slot, size_t k) {
    if (slot == kNoColumn) {
      slot = k;
      return true;
    }
    return problemAt(problem, header.fieldLines[k], columns.names[k],
                     "given twice, as fields " + std::to_string(slot + 1) + " and " +
                         std::to_string(k + 1) + " of the header");
  };
  // A name that matches nothing is passed over, so a file may carry further columns.
  for (size_t k = 0; k < header.fields.size(); ++k) {
    const std::string_view name = columns.names[k];
    for (size_t r = 0; r < std::size(kRequired); ++r)
      if (sameIgnoringCase(name, kRequired[r]) && !take(*required[r], k)) return false;
    if (sameIgnoringCase(name, "predicted") && !take(columns.predicted, k)) return false;
  }
  // Score columns by index in byIndex, by name (or by index) in header
  // order in scoreFields.
  std::vector<size_t> byIndex;
  std::vector<size_t> scoreFields;
  std::vector<int32_t> scoreIndexes;  // -1 for a score column by name
  std::unordered_map<std::string_view, size_t> byName;
  for (size_t k = 0; k < header.fields.size(); ++k) {
    const std::string_view name = columns.names[k];
    if (name.size() < kScorePrefix.size() ||
        !sameIgnoringCase(name.substr(0, kScorePrefix.size()), kScorePrefix))
      continue;
    const std::string_view label = platform::trimBlanks(name.substr(kScorePrefix.size()));
    const int32_t score = scoreIndex(label);
    if (score >= 0) {
      // The list grows to the highest index seen, and the slots between stay open. If score_2
      // comes first, slots 0 and 1 wait for their columns, and one never filled is reported below.
      if (byIndex.size() <= static_cast<size_t>(score))
        byIndex.resize(static_cast<size_t>(score) + 1, kNoColumn);
      if (!take(byIndex[static_cast<size_t>(score)], k)) return false;
    } else if (label.empty() || isDecimalNumber(label)) {
      continue;  // score_, score_01 or score_1.5: no class's column
    } else {
      // emplace makes an open slot for a new name or finds the one already taken, which `take`
      // then refuses. The prefix matches in any case but the label does not: score_cat and
      // score_Cat are two columns.
      size_t& slot = byName.emplace(label, kNoColumn).first->second;
      if (!take(slot, k)) return false;
    }
    scoreFields.push_back(k);
    scoreIndexes.push_back(score);
  }
  // A missing column has no field to point at, so the header's own line is given. If several are
  // missing, the first in the order of kRequired is named.
  for (size_t r = 0; r < std::size(kRequired); ++r)
    if (*required[r] == kNoColumn)
      return problemAt(problem, header.line, kRequired[r],
                       "missing; the header needs architecture, run, kind, image, target and "
                       "predicted (or score_0, score_1, ... or score_<name>), and the one read "
                       "has " +
                           headerRead(header));
  // With predicted alone there is nothing to order, and columns.scores stays empty, which readRow
  // takes as the sign to skip the scores.
  if (columns.predicted != kNoColumn && scoreFields.empty()) return true;
  if (scoreFields.empty())
    return problemAt(problem, header.line, "predicted",
                     "missing, and there are no score columns score_0, score_1, ... or "
                     "score_<name> either; the header read has " +
                         headerRead(header));
  // The last slot is always filled, since the list grew for it, so the message can name it:
  // score_0 and score_2 give "score_1 missing, while score_2 is there". Columns by name are not
  // part of this test.
  for (size_t k = 0; k < byIndex.size(); ++k)
    if (byIndex[k] == kNoColumn)
      return problemAt(problem, header.line, "score_" + std::to_string(k),
                       "missing, while score_" + std::to_string(byIndex.size() - 1) + " is there");
  // Must follow the search for gaps, which ensures that the slot at the limit holds a real column.
  // With a limit of 3 and score_0 to score_4, the column blamed is score_3.
  if (byIndex.size() > static_cast<size_t>(labels.limit)) {
    const size_t first = byIndex[static_cast<size_t>(labels.limit)];
    return problemAt(problem, header.fieldLines[first], columns.names[first],
                     indexLimitText(labels));
  }
  return takeScoreLabels(header, scoreFields, scoreIndexes, labels, columns, problem);
}

namespace {

// A positive whole number: a run.
bool readPositive(const CsvRecord& record, const PredictionColumns& columns, size_t column,
                  int32_t& value, InputProblem& problem) {
  const std::string_view text = platform::trimBlanks(record.fields[column]);
  const WholeNumber read = readWholeNumber(text, value);
  if (read == WholeNumber::TooLarge)
    return problemAt(problem, record.fieldLines[column], columns.names[column],
                     quotedField(text) + " is too large (at most 2147483647)");
  // `value` is looked at only when the text was taken, as the other two outcomes are dealt with
  // first. "3.0" passes as 3, and "0" is refused here.
  if (read == WholeNumber::NotWhole || value == 0)
    return problemAt(problem, record.fieldLines[column], columns.names[column],
                     quotedField(text) + " is not a positive whole number");
  return true;
}

// The scores of the row as the result file will give them, written so
// that the report decodes the row's winner (winning_scores.h), and the
// class it decodes. Beside a predicted column row.predicted is the class
// it gave (-1 when empty).
bool readScores(const CsvRecord& record, const PredictionColumns& columns, PredictionRow& row,
                InputProblem& problem) {
  const size_t count = columns.scores.size();
  row.scores.resize(count);
  size_t firstLargest = 0;  // numpy's argmax: the first of the largest, in header order
  double largest = 0.0;
  for (size_t s = 0; s < count; ++s) {
    const size_t column = columns.scores[s].column;
    const std::string_view text = platform::trimBlanks(record.fields[column]);
    double value = 0.0;
    // An empty field is no number either, so a row cannot leave out a score.
    if (!readScore(text, value))
      return problemAt(problem, record.fieldLines[column], columns.names[column],
                       quotedField(text) + " is not a number");
    // readScore takes a number beyond the doubles, such as 1e999, and gives infinity, which is
    // refused here.
    if (!std::isfinite(value))
      return problemAt(problem, record.fieldLines[column], columns.names[column],
                       quotedField(text) + " is too large for a score");
    // The first score is taken whatever its sign, so a row of negative scores still has a largest.
    // The strict comparison keeps the first of equals: 0.2, 0.5, 0.5 gives position 1. The value
    // as read is compared, so scores that become equal once written are still told apart.
    if (s == 0 || value > largest) {
      firstLargest = s;
      largest = value;
    }
    row.scores[s] = snnsfiles::writtenOutputValue(value);
  }
  if (columns.predicted == kNoColumn) {
    // The first largest wins where the report can see it win: above 0 at
    // five decimals.
    row.writing = row.scores[firstLargest] > 0.0
                      ? letWin(row.scores, columns.classPlace, firstLargest)
                      : ScoreWriting();
  } else if (row.predicted < 0) {
    // An empty predicted field says that no class won, even if some score is high.
    row.writing = letNoneWin(row.scores);
  } else {
    // A class can be known from a target or a names file and still have no score column, so the
    // lookup may fail.
    const auto scored = columns.scoreOfClass.find(row.predicted);
    if (scored == columns.scoreOfClass.end()) {
      const size_t column = columns.predicted;
      return problemAt(problem, record.fieldLines[column], columns.names[column],
                       quotedField(platform::trimBlanks(record.fields[column])) +
                           " has no score column: beside score columns the predicted class "
                           "needs one, whose score is the winning value");
    }
    // What is passed on is the column's position in columns.scores, not its class label;
    // classPlace translates between header order and class order.
    row.writing = letWin(row.scores, columns.classPlace, scored->second);
  }
  // Has to come after the writing is settled, since it decodes the scores in their final form. The
  // result is a position in columns.scores, negative for no winner, and its label replaces what
  // the predicted field gave.
  const int32_t winner = reportWinner(row.scores, columns.classOrder);
  row.predicted = winner < 0 ? -1 : columns.scores[static_cast<size_t>(winner)].label;
  return true;
}

}  // namespace

bool readRow(const CsvRecord& record, const PredictionColumns& columns, ClassLabels& labels,
             ArchitectureLabels& architectures, PredictionRow& row, InputProblem& problem) {
  // The count is checked before any field is used, which makes the indexing by column below valid.
  // With 5 fields under 7 columns the first one missing is columns.names[5], the sixth.
  const size_t expected = columns.names.size();
  const size_t given = record.fields.size();
  if (given < expected)
    return problemAt(problem, record.fieldLines.back(), columns.names[given],
                     "missing: the row has " + std::to_string(given) + " fields, the header " +
                         std::to_string(expected));
  if (given > expected)
    return problemAt(problem, record.fieldLines[expected], std::to_string(expected + 1),
                     "a field beyond the " + std::to_string(expected) + " columns of the header");

  // row.writing is reset here because a row without score columns returns before readScores would
  // set it.
  row.line = record.line;
  row.writing = ScoreWriting();
  if (!takeArchitecture(architectures, platform::trimBlanks(record.fields[columns.architecture]),
                        record.fieldLines[columns.architecture],
                        columns.names[columns.architecture], row.architecture, problem) ||
      !readPositive(record, columns, columns.run, row.run, problem))
    return false;

  // The values must be in lower case, unlike the header's names: "Train" is refused.
  const std::string_view kind = platform::trimBlanks(record.fields[columns.kind]);
  if (kind == "train")
    row.kind = FileKind::Train;
  else if (kind == "test")
    row.kind = FileKind::Test;
  else if (kind == "vali")
    row.kind = FileKind::Vali;
  else
    return problemAt(problem, record.fieldLines[columns.kind], columns.names[columns.kind],
                     quotedField(kind) + " is not train, test or vali");

  row.image.assign(platform::trimBlanks(record.fields[columns.image]));
  // The field's own line is kept beside the record's, since a quoted field before it can span
  // several lines.
  row.imageLine = record.fieldLines[columns.image];
  const std::string& imageColumn = columns.names[columns.image];
  if (row.image.empty()) return problemAt(problem, row.imageLine, imageColumn, "empty image name");
  // The pattern file gives each name in double quotes, on one line.
  for (char c : row.image) {
    if (c == '"')
      return problemAt(problem, row.imageLine, imageColumn,
                       quotedField(row.image) +
                           " holds a double quote, which a pattern file cannot carry in a name");
    if (c == '\r' || c == '\n')
      return problemAt(problem, row.imageLine, imageColumn,
                       quotedField(row.image) +
                           " holds a line end, which a pattern file cannot carry in a name");
  }

  if (!takeLabel(labels, platform::trimBlanks(record.fields[columns.target]),
                 record.fieldLines[columns.target], columns.names[columns.target],
                 "a whole number from 0", row.target, problem))
    return false;

  // Cleared for the return without score columns below; scores of an earlier row in the same
  // object would otherwise stay.
  row.scores.clear();
  if (columns.predicted != kNoColumn) {
    const std::string_view predicted = platform::trimBlanks(record.fields[columns.predicted]);
    // -1 stands for no winner and stays when the field is empty; readScores tells that case by it.
    row.predicted = -1;
    if (!predicted.empty() &&
        !takeLabel(labels, predicted, record.fieldLines[columns.predicted],
                   columns.names[columns.predicted],
                   "a whole number from 0, or empty for no winner", row.predicted, problem))
      return false;
    if (columns.scores.empty()) return true;
  }
  return readScores(record, columns, row, problem);
}

}  // namespace predimport
