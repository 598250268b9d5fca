#include "read_predictions.h"

#include <algorithm>

#include "platform/files.h"

namespace predimport {

namespace {

ReadOutcome failed(ReadOutcome outcome, std::string failure) {
  outcome.taken = false;
  outcome.failure = std::move(failure);
  return outcome;
}

// The stderr line for a problem of the CSV layout itself.
std::string layoutFailure(const CsvReader& reader, const std::string& file,
                          const PredictionColumns& columns) {
  InputProblem problem;
  problem.line = reader.problemLine;
  problem.column = reader.problemField < columns.names.size()
                       ? columns.names[reader.problemField]
                       : std::to_string(reader.problemField + 1);
  switch (reader.problem) {
    case CsvProblem::UnclosedQuote:
      problem.text = "a quoted field that the end of the file leaves open";
      break;
    case CsvProblem::TextAfterQuote:
      problem.text =
          "text after the closing double quote (a quote inside a quoted field is "
          "written twice)";
      break;
    case CsvProblem::ReadError:
    case CsvProblem::None:
      return "cannot read all of " + file + " (stopped at line " + std::to_string(reader.line) +
             ")";
  }
  return describeProblem(file, problem);
}

}  // namespace

ReadOutcome readPredictions(CsvReader& reader, const std::string& file, int32_t classes,
                            Experiment& experiment) {
  ReadOutcome outcome;
  experiment = Experiment();
  CsvRecord record;
  if (!readCsvRecord(reader, record)) {
    if (reader.problem != CsvProblem::None)
      return failed(outcome, layoutFailure(reader, file, outcome.columns));
    InputProblem empty{reader.line, "architecture", "missing: the file is empty"};
    return failed(outcome, describeProblem(file, empty));
  }
  InputProblem problem;
  if (!readColumns(record, classes, outcome.columns, problem))
    return failed(outcome, describeProblem(file, problem));

  PredictionRow row;
  size_t rows = 0;
  while (readCsvRecord(reader, record)) {
    if (!readRow(record, outcome.columns, classes, row, problem) ||
        !addRow(experiment, row, problem))
      return failed(outcome, describeProblem(file, problem));
    ++rows;
  }
  if (reader.problem != CsvProblem::None)
    return failed(outcome, layoutFailure(reader, file, outcome.columns));
  if (rows == 0) {
    InputProblem none{reader.line, "architecture", "missing: no rows follow the header"};
    return failed(outcome, describeProblem(file, none));
  }
  if (!checkImageSets(experiment, problem)) return failed(outcome, describeProblem(file, problem));

  outcome.classes = classes > 0 ? classes
                                : std::max(experiment.largestClass + 1,
                                           static_cast<int32_t>(outcome.columns.scores.size()));
  outcome.taken = true;
  return outcome;
}

ReadOutcome readPredictionsFile(const std::string& path, int32_t classes, Experiment& experiment) {
  CsvReader reader;
  if (platform::isDirectory(path)) {
    ReadOutcome outcome;
    outcome.failure = "cannot open " + path + ": it is a folder";
    return outcome;
  }
  if (!openCsvFile(reader, path)) {
    ReadOutcome outcome;
    outcome.failure = "cannot open " + path + ": " + platform::errorText(platform::lastErrorCode());
    return outcome;
  }
  ReadOutcome outcome = readPredictions(reader, path, classes, experiment);
  closeCsvReader(reader);
  return outcome;
}

}  // namespace predimport
