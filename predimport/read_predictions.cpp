#include "read_predictions.h"

#include <algorithm>

#include "csv_reader.h"
#include "experiment_builder.h"
#include "platform/files.h"
#include "platform/jobs.h"

namespace predimport {

namespace {

ReadOutcome failed(ReadOutcome outcome, std::string failure) {
  outcome.taken = false;
  outcome.failure = std::move(failure);
  return outcome;
}

}  // namespace

ReadOutcome readPredictions(CsvFile& file, const std::string& name, int32_t classes,
                            ExperimentBuilder& builder, ReadSettings settings) {
  ReadOutcome outcome;
  const size_t helpers = std::max<size_t>(1, platform::jobHelpers());
  const size_t stretchCount = settings.stretches ? settings.stretches : helpers;
  builder = startBuilding(settings.parts ? settings.parts : helpers);
  bool haveHeader = false;
  std::vector<StretchRows> stretches;  // kept from piece to piece, with their memory
  uint64_t line = 1;                   // the line of the buffer's first byte
  for (;;) {
    if (!readMore(file)) return failed(outcome, "cannot read all of " + name);
    char* const data = file.buffer.data();
    const StretchPlan plan = planStretches(data, file.filled, file.atEnd, stretchCount);
    if (plan.end == 0 && !file.atEnd) continue;  // no record complete yet
    if (plan.end > kMostPieceBytes)
      return failed(outcome, "cannot read " + name + ": a record of more than 4 GB");
    size_t from = 0;
    if (!haveHeader) {
      CsvCursor cursor = csvCursor(data, plan.end, line);
      CsvRecord header;
      if (!readCsvRecord(cursor, header)) {
        if (cursor.problem != CsvProblem::None) {
          const InputProblem problem{cursor.problemLine, std::to_string(cursor.problemField + 1),
                                     csvProblemText(cursor.problem) + " in the header"};
          return failed(outcome, describeProblem(name, problem));
        }
        line = cursor.line;
        file.used = plan.end;
        if (!file.atEnd) continue;  // empty lines so far
        const InputProblem empty{line, "architecture", "missing: the file is empty"};
        return failed(outcome, describeProblem(name, empty));
      }
      InputProblem problem;
      if (!readColumns(header, classes, outcome.columns, problem))
        return failed(outcome, describeProblem(name, problem));
      haveHeader = true;
      from = cursor.at;
      line = cursor.line;
    }
    // The stretches of this piece after what the header took.
    std::vector<size_t> starts = {from};
    for (size_t start : plan.starts)
      if (start > from) starts.push_back(start);
    starts.push_back(plan.end);
    const size_t count = from < plan.end ? starts.size() - 1 : 0;
    stretches.resize(count);
    std::vector<platform::Job> jobs;
    for (size_t s = 0; s < count; ++s)
      jobs.push_back({[&, s] {
                        readStretch(data, starts[s], starts[s + 1], outcome.columns, classes,
                                    builder.parts, stretches[s]);
                        return true;
                      },
                      ""});
    platform::runJobs(std::move(jobs));
    InputProblem problem;
    if (!addStretches(builder, stretches, line, data, problem))
      return failed(outcome, describeProblem(name, problem));
    for (const StretchRows& stretch : stretches) line += stretch.lines;
    file.used = plan.end;
    if (file.atEnd && file.used == file.filled) break;
  }
  if (builder.rowsTaken == 0) {
    const InputProblem none{line, "architecture", "missing: no rows follow the header"};
    return failed(outcome, describeProblem(name, none));
  }
  // Which image an architecture lacks is only told by the joined lists.
  if (!imageSetsComplete(builder)) {
    const Experiment experiment = finishBuilding(builder);
    InputProblem problem;
    checkImageSets(experiment, problem);
    return failed(outcome, describeProblem(name, problem));
  }
  const Experiment& experiment = builder.experiment;

  outcome.classes = classes > 0 ? classes
                                : std::max(experiment.largestClass + 1,
                                           static_cast<int32_t>(outcome.columns.scores.size()));
  outcome.taken = true;
  return outcome;
}

ReadOutcome readPredictionsFile(const std::string& path, int32_t classes,
                                ExperimentBuilder& builder) {
  if (platform::isDirectory(path)) {
    ReadOutcome outcome;
    outcome.failure = "cannot open " + path + ": it is a folder";
    return outcome;
  }
  CsvFile file;
  if (!openCsvFile(file, path)) {
    ReadOutcome outcome;
    outcome.failure = "cannot open " + path + ": " + platform::errorText(platform::lastErrorCode());
    return outcome;
  }
  ReadOutcome outcome = readPredictions(file, path, classes, builder);
  closeCsvFile(file);
  return outcome;
}

}  // namespace predimport
