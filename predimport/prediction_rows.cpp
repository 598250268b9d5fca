#include "prediction_rows.h"

#include <cstdint>
#include <limits>

#include "platform/numbers.h"

namespace predimport {

namespace {

constexpr const char* kRequired[] = {"architecture", "run", "kind", "image", "target"};
constexpr std::string_view kScorePrefix = "score_";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// k for a header name "score_<k>", k written without leading zeros; -1 for
// any other name.
int32_t scoreIndex(std::string_view name) {
  if (name.substr(0, kScorePrefix.size()) != kScorePrefix) return -1;
  const std::string_view digits = name.substr(kScorePrefix.size());
  if (digits.empty() || digits.size() > 5 || (digits.size() > 1 && digits[0] == '0')) return -1;
  int32_t k = 0;
  for (char c : digits) {
    if (!isDigit(c)) return -1;
    k = k * 10 + (c - '0');
  }
  return k;
}

}  // namespace

bool problemAt(InputProblem& problem, uint64_t line, std::string column, std::string text) {
  problem.line = line;
  problem.column = std::move(column);
  problem.text = std::move(text);
  return false;
}

std::string quotedField(std::string_view text) {
  constexpr size_t kShown = 40;
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    if (text[i] == '\r')
      out += "\\r";
    else if (text[i] == '\n')
      out += "\\n";
    else
      out += text[i];
  }
  if (text.size() > kShown) out += "...";
  return out + "\"";
}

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

std::string describeProblem(std::string_view file, const InputProblem& problem) {
  return std::string(file) + " line " + std::to_string(problem.line) + ", column " +
         problem.column + ": " + problem.text;
}

WholeNumber readWholeNumber(std::string_view text, int32_t& value) {
  size_t digits = 0;
  while (digits < text.size() && isDigit(text[digits])) ++digits;
  if (digits == 0) return WholeNumber::NotWhole;
  if (digits < text.size()) {
    if (text[digits] != '.') return WholeNumber::NotWhole;
    for (size_t i = digits + 1; i < text.size(); ++i)
      if (text[i] != '0') return WholeNumber::NotWhole;
  }
  int64_t number = 0;
  for (size_t i = 0; i < digits; ++i) {
    number = number * 10 + (text[i] - '0');
    if (number > std::numeric_limits<int32_t>::max()) return WholeNumber::TooLarge;
  }
  value = static_cast<int32_t>(number);
  return WholeNumber::Taken;
}

bool readScore(std::string_view text, double& value) {
  size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  size_t digits = 0;
  while (at < text.size() && isDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && isDigit(text[at])) ++at, ++digits;
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    size_t exponentDigits = 0;
    while (at < text.size() && isDigit(text[at])) ++at, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (at != text.size()) return false;
  value = platform::parseDouble(text);
  return true;
}

bool readColumns(const CsvRecord& header, int32_t classes, PredictionColumns& columns,
                 InputProblem& problem) {
  columns = PredictionColumns();
  for (std::string_view name : header.fields) columns.names.emplace_back(name);
  size_t* const required[] = {&columns.architecture, &columns.run, &columns.kind, &columns.image,
                              &columns.target};
  const auto take = [&](size_t& slot, size_t k) {
    if (slot == kNoColumn) {
      slot = k;
      return true;
    }
    return problemAt(problem, header.fieldLines[k], std::string(header.fields[k]),
                     "given twice, as fields " + std::to_string(slot + 1) + " and " +
                         std::to_string(k + 1) + " of the header");
  };
  for (size_t k = 0; k < header.fields.size(); ++k) {
    const std::string_view name = header.fields[k];
    for (size_t r = 0; r < std::size(kRequired); ++r)
      if (name == kRequired[r] && !take(*required[r], k)) return false;
    if (name == "predicted" && !take(columns.predicted, k)) return false;
  }
  // Score columns count only without a predicted column.
  std::vector<size_t> scoreColumns;
  for (size_t k = 0; k < header.fields.size() && columns.predicted == kNoColumn; ++k) {
    const int32_t score = scoreIndex(header.fields[k]);
    if (score < 0) continue;
    if (scoreColumns.size() <= static_cast<size_t>(score))
      scoreColumns.resize(static_cast<size_t>(score) + 1, kNoColumn);
    if (!take(scoreColumns[static_cast<size_t>(score)], k)) return false;
  }
  for (size_t r = 0; r < std::size(kRequired); ++r)
    if (*required[r] == kNoColumn)
      return problemAt(problem, header.line, kRequired[r],
                       "missing; the header needs architecture, run, kind, image, target and "
                       "predicted (or score_0, score_1, ...)");
  if (columns.predicted != kNoColumn) return true;
  if (scoreColumns.empty())
    return problemAt(problem, header.line, "predicted",
                     "missing, and there are no score columns score_0, score_1, ... either");
  for (size_t k = 0; k < scoreColumns.size(); ++k)
    if (scoreColumns[k] == kNoColumn)
      return problemAt(
          problem, header.line, "score_" + std::to_string(k),
          "missing, while score_" + std::to_string(scoreColumns.size() - 1) + " is there");
  if (classes > 0 && scoreColumns.size() > static_cast<size_t>(classes))
    return problemAt(problem, header.fieldLines[scoreColumns[static_cast<size_t>(classes)]],
                     "score_" + std::to_string(classes),
                     "beyond --classes " + std::to_string(classes));
  if (scoreColumns.size() > static_cast<size_t>(kMostClasses))
    return problemAt(problem, header.fieldLines[scoreColumns[kMostClasses]],
                     "score_" + std::to_string(kMostClasses),
                     "beyond the " + std::to_string(kMostClasses) + " classes a report can hold");
  columns.scores = std::move(scoreColumns);
  return true;
}

namespace {

// A positive whole number: an architecture or a run.
bool readPositive(const CsvRecord& record, const PredictionColumns& columns, size_t column,
                  int32_t& value, InputProblem& problem) {
  const std::string_view text = record.fields[column];
  const WholeNumber read = readWholeNumber(text, value);
  if (read == WholeNumber::TooLarge)
    return problemAt(problem, record.fieldLines[column], columns.names[column],
                     quotedField(text) + " is too large (at most 2147483647)");
  if (read == WholeNumber::NotWhole || value == 0)
    return problemAt(problem, record.fieldLines[column], columns.names[column],
                     quotedField(text) + " is not a positive whole number");
  return true;
}

// A class index below the limit; `what` tells what else the column takes.
bool readClass(const CsvRecord& record, const PredictionColumns& columns, size_t column,
               int32_t classes, const char* what, int32_t& value, InputProblem& problem) {
  const std::string_view text = record.fields[column];
  const WholeNumber read = readWholeNumber(text, value);
  if (read == WholeNumber::NotWhole)
    return problemAt(problem, record.fieldLines[column], columns.names[column],
                     quotedField(text) + " is not a class index (" + what + ")");
  if (classes > 0 && (read == WholeNumber::TooLarge || value >= classes))
    return problemAt(problem, record.fieldLines[column], columns.names[column],
                     quotedField(text) + " is at or above --classes " + std::to_string(classes));
  if (read == WholeNumber::TooLarge || value >= kMostClasses)
    return problemAt(problem, record.fieldLines[column], columns.names[column],
                     quotedField(text) + " is beyond the " + std::to_string(kMostClasses) +
                         " classes a report can hold");
  return true;
}

}  // namespace

bool readRow(const CsvRecord& record, const PredictionColumns& columns, int32_t classes,
             PredictionRow& row, InputProblem& problem) {
  const size_t expected = columns.names.size();
  const size_t given = record.fields.size();
  if (given < expected)
    return problemAt(problem, record.fieldLines.back(), columns.names[given],
                     "missing: the row has " + std::to_string(given) + " fields, the header " +
                         std::to_string(expected));
  if (given > expected)
    return problemAt(problem, record.fieldLines[expected], std::to_string(expected + 1),
                     "a field beyond the " + std::to_string(expected) + " columns of the header");

  row.line = record.line;
  if (!readPositive(record, columns, columns.architecture, row.architecture, problem) ||
      !readPositive(record, columns, columns.run, row.run, problem))
    return false;

  const std::string_view kind = record.fields[columns.kind];
  if (kind == "train")
    row.kind = FileKind::Train;
  else if (kind == "test")
    row.kind = FileKind::Test;
  else if (kind == "vali")
    row.kind = FileKind::Vali;
  else
    return problemAt(problem, record.fieldLines[columns.kind], columns.names[columns.kind],
                     quotedField(kind) + " is not train, test or vali");

  row.image.assign(record.fields[columns.image]);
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

  if (!readClass(record, columns, columns.target, classes, "a whole number from 0", row.target,
                 problem))
    return false;

  if (columns.predicted != kNoColumn) {
    if (record.fields[columns.predicted].empty()) {
      row.predicted = -1;
      return true;
    }
    return readClass(record, columns, columns.predicted, classes,
                     "a whole number from 0, or empty for no winner", row.predicted, problem);
  }
  // The highest score wins, the first of equal ones.
  double best = 0.0;
  for (size_t k = 0; k < columns.scores.size(); ++k) {
    const size_t column = columns.scores[k];
    double value = 0.0;
    if (!readScore(record.fields[column], value))
      return problemAt(problem, record.fieldLines[column], columns.names[column],
                       quotedField(record.fields[column]) + " is not a number");
    if (k == 0 || value > best) {
      best = value;
      row.predicted = static_cast<int32_t>(k);
    }
  }
  return true;
}

}  // namespace predimport
