#include "read_predictions.h"

#include <algorithm>

#include "platform/files.h"

namespace predimport {

ReadOutcome readPredictions(CsvInput& input, const std::string& name, int32_t classes,
                            Experiment& experiment) {
  ReadOutcome outcome;
  experiment = Experiment();
  InputProblem problem;
  const auto refused = [&] {
    outcome.failure =
        input.readError ? "cannot read all of " + name : describeProblem(name, problem);
    return outcome;
  };
  CsvRecord record;
  if (!readCsvRecord(input, record)) {
    problem = {input.line, "architecture", "missing: the file is empty"};
    if (input.problem != CsvProblem::None)
      problem = {input.problemLine, std::to_string(input.problemField + 1),
                 csvProblemText(input.problem) + " in the header"};
    return refused();
  }
  if (!readColumns(record, classes, outcome.columns, problem)) return refused();

  const PredictionColumns& columns = outcome.columns;
  PredictionRow row;
  uint64_t rows = 0;
  // A record that a read error cut short is no row to judge.
  for (; readCsvRecord(input, record) && !input.readError; ++rows)
    if (!readRow(record, columns, classes, row, problem) || !addRow(experiment, row, problem))
      return refused();
  if (input.readError) return refused();
  if (input.problem != CsvProblem::None) {
    const size_t field = input.problemField;
    problem = {input.problemLine,
               field < columns.names.size() ? columns.names[field] : std::to_string(field + 1),
               csvProblemText(input.problem)};
    return refused();
  }
  if (rows == 0) {
    problem = {input.line, "architecture", "missing: no rows follow the header"};
    return refused();
  }
  if (!checkImageSets(experiment, problem)) return refused();

  outcome.classes = classes > 0 ? classes
                                : std::max(experiment.largestClass + 1,
                                           static_cast<int32_t>(columns.scores.size()));
  outcome.taken = true;
  return outcome;
}

ReadOutcome readPredictionsFile(const std::string& path, int32_t classes, Experiment& experiment) {
  ReadOutcome outcome;
  if (platform::isDirectory(path)) {
    outcome.failure = "cannot open " + path + ": it is a folder";
    return outcome;
  }
  CsvInput input;
  input.file = platform::openFileForReading(path);
  if (!input.file) {
    outcome.failure = "cannot open " + path + ": " + platform::errorText(platform::lastErrorCode());
    return outcome;
  }
  outcome = readPredictions(input, path, classes, experiment);
  std::fclose(input.file);
  return outcome;
}

}  // namespace predimport
