/*
 * Turns a predictions CSV into an Experiment in one pass. The header settles the columns, then
 * each record is parsed and added, and checks that need the whole file follow the loop. The label
 * tables are handed to the header and the rows alike, so class names can be sorted and renumbered
 * only after the last row. The first problem ends the read with its message in `failure` and
 * `taken` still false.
 */
#include "read_predictions.h"

#include <algorithm>

#include "platform/files.h"

namespace predimport {

ReadOutcome readPredictions(CsvInput& input, const std::string& name, const ClassSettings& settings,
                            const ArchitectureSettings& architectures, Experiment& experiment) {
  ReadOutcome outcome;
  // Emptied first, so a reused experiment keeps nothing of an earlier read. After a refusal it may
  // hold the rows before the problem, so callers go by `taken`.
  experiment = Experiment();
  // Fewer names than --classes is accepted: 3 names with --classes 5 leave classes 3 and 4
  // unnamed.
  if (settings.namesGiven && settings.classes > 0 &&
      settings.names.size() > static_cast<size_t>(settings.classes)) {
    outcome.failure = settings.namesFile + " names " + std::to_string(settings.names.size()) +
                      " classes, more than --classes " + std::to_string(settings.classes);
    return outcome;
  }
  ClassLabels labels =
      makeClassLabels(settings.classes, settings.namesGiven, settings.names, settings.namesFile);
  ArchitectureLabels architectureLabels = makeArchitectureLabels(
      architectures.namesGiven, architectures.names, architectures.namesFile);
  InputProblem problem;
  // Captures by reference, so it reports whatever `problem` holds when called. A read error takes
  // precedence over it.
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
  if (!readColumns(record, labels, outcome.columns, problem)) return refused();

  const PredictionColumns& columns = outcome.columns;
  const bool scoresAlone = columns.predicted == kNoColumn;
  PredictionRow row;
  uint64_t rows = 0;
  // A record that a read error cut short is no row to judge.
  for (; readCsvRecord(input, record) && !input.readError; ++rows) {
    // The order matters: addRow runs only on a row that readRow has accepted.
    if (!readRow(record, columns, labels, architectureLabels, row, problem) ||
        !addRow(experiment, row, labels, architectureLabels, problem))
      return refused();
    countScoreWriting(experiment, row, scoresAlone);
  }
  if (input.readError) return refused();
  if (input.problem != CsvProblem::None) {
    const size_t field = input.problemField;
    problem = {input.problemLine,
               field < columns.names.size() ? columns.names[field] : std::to_string(field + 1),
               csvProblemText(input.problem)};
    return refused();
  }
  // Comes after the two checks above, because a read error or a CSV problem in the first row also
  // leaves the count at 0.
  if (rows == 0) {
    problem = {input.line, "architecture", "missing: no rows follow the header"};
    return refused();
  }
  if (!checkImageSets(experiment, architectureLabels, problem)) return refused();

  experiment.scoreColumns = columns.scores.size();
  int32_t largestScored = -1;
  for (const ScoreColumn& score : columns.scores) {
    experiment.scoreClasses.push_back(score.label);
    largestScored = std::max(largestScored, score.label);
  }
  // Needs scoreClasses filled already, since renumbering covers them too, and must precede the
  // copy of the names, which are sorted here.
  if (namesInFirstAppearance(labels)) renumberClasses(experiment, sortNames(labels));
  if (hasNames(labels)) experiment.classNames = labels.names;
  experiment.architectureNames = std::move(architectureLabels.names);

  outcome.classesFixed = settings.classes > 0 || settings.namesGiven;
  // With neither setting nor names, the count is the largest class index seen plus one, so a
  // highest index of 9999 gives 10000. A scored class counts even if no row has it as target or
  // winner.
  if (settings.classes > 0)
    outcome.classes = settings.classes;
  else if (hasNames(labels))
    outcome.classes = static_cast<int32_t>(labels.names.size());
  else
    outcome.classes = std::max(experiment.largestClass, largestScored) + 1;
  outcome.taken = true;
  return outcome;
}

ReadOutcome readPredictionsFile(const std::string& path, const ClassSettings& settings,
                                const ArchitectureSettings& architectures, Experiment& experiment) {
  ReadOutcome outcome;
  if (platform::isFolder(path)) {
    outcome.failure = "cannot open " + path + ": it is a folder";
    return outcome;
  }
  CsvInput input;
  input.file = platform::openFileForReading(path);
  if (!input.file) {
    outcome.failure = "cannot open " + path + ": " + platform::errorText(platform::lastErrorCode());
    return outcome;
  }
  outcome = readPredictions(input, path, settings, architectures, experiment);
  // A refused read returns normally too, so this one close serves both outcomes.
  std::fclose(input.file);
  return outcome;
}

}  // namespace predimport
