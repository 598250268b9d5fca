// Fuzzes predimport's reading of a predictions CSV: whatever the bytes, the
// outcome (the experiment, or the first problem) must not depend on how the
// file is cut into pieces, stretches and parts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/jobs.h"
#include "predimport/csv_pieces.h"
#include "predimport/experiment_builder.h"
#include "predimport/read_predictions.h"

namespace {

std::string described(const predimport::Experiment& e) {
  std::string out;
  for (const predimport::PatternList& list : e.patternLists) {
    out += predimport::runText(list) + ":";
    for (size_t p = 0; p < predimport::patternCount(list); ++p)
      out += " " + std::string(predimport::patternName(list, p)) + "/" +
             std::to_string(list.targets[p]) + "@" + std::to_string(list.lines[p]);
    out += "\n";
  }
  for (const predimport::ResultList& results : e.resultLists) {
    out += std::to_string(results.architecture) + "/" + std::to_string(results.patterns) + "@" +
           std::to_string(results.firstLine) + ":";
    for (int32_t output : results.outputs) out += " " + std::to_string(output);
    out += "\n";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool inlineJobs = (platform::setJobHelpers(0), true);
  (void)inlineJobs;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  struct Cutting {
    size_t stretches, parts, readSize;
  };
  const Cutting cuttings[] = {{1, 1, 4096}, {3, 2, 7}, {5, 4, 1}};
  std::string first;
  for (const Cutting& c : cuttings) {
    predimport::CsvFile file;
    predimport::openCsvMemory(file, bytes);
    file.readSize = c.readSize;
    predimport::ExperimentBuilder builder;
    const predimport::ReadOutcome outcome =
        predimport::readPredictions(file, "f.csv", 0, builder, {c.stretches, c.parts});
    const std::string shown = outcome.taken ? described(predimport::finishBuilding(builder))
                                            : "failed: " + outcome.failure;
    if (&c == cuttings)
      first = shown;
    else if (shown != first)
      std::abort();
  }
  return 0;
}
