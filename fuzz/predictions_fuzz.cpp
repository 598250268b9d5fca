// Fuzzes predimport's reading of a predictions CSV: whatever the bytes, the
// outcome (the experiment, or the first problem) must not depend on how
// many bytes each read takes, with class and architecture names from the
// file or from names files.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "predimport/read_predictions.h"

namespace {

// Flattens an experiment into one text, so that the harness can compare two readings with a single
// string comparison; a field left out here would go unchecked.
std::string described(const predimport::Experiment& e) {
  std::string out;
  for (const predimport::PatternList& list : e.patternLists) {
    out += predimport::runText(list) + ":";
    // Names, targets and line numbers run in parallel: index p means the same pattern in all
    // three.
    for (size_t p = 0; p < predimport::patternCount(list); ++p)
      out += " " + std::string(predimport::patternName(list, p)) + "/" +
             std::to_string(list.targets[p]) + "@" + std::to_string(list.lines[p]);
    out += "\n";
  }
  for (const predimport::ResultList& results : e.resultLists) {
    out += std::to_string(results.architecture) + "/" + std::to_string(results.patterns) + "@" +
           std::to_string(results.firstLine) + ":";
    for (int32_t output : results.outputs) out += " " + std::to_string(output);
    for (double score : results.scores) out += " " + std::to_string(score);
    out += "\n";
  }
  for (const std::string& name : e.classNames) out += name + "\n";
  for (const predimport::ArchitectureName& entry : e.architectureNames)
    out += std::to_string(entry.number) + " " + entry.name + "\n";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  predimport::ClassSettings named;
  named.namesGiven = true;
  named.names = {"cat", "dog", "a b"};
  named.namesFile = "n.txt";
  predimport::ArchitectureSettings architectures;
  architectures.namesGiven = true;
  // The numbers 2 and 5 leave gaps, so an architecture's number differs from its position in the
  // list.
  architectures.names = {{2, "svc"}, {5, "random forest"}};
  architectures.namesFile = "a.txt";
  for (const predimport::ClassSettings& settings : {predimport::ClassSettings(), named}) {
    // One side of the choice is a temporary, so the result is a copy; binding it to a const
    // reference keeps it alive through all three readings.
    const predimport::ArchitectureSettings& archs =
        settings.namesGiven ? architectures : predimport::ArchitectureSettings();
    std::string first;
    // 4096 must come first, as its outcome is what the others are held against; at 7 and 1 bytes,
    // fields and line ends fall across reads.
    for (const size_t readSize : {size_t{4096}, size_t{7}, size_t{1}}) {
      predimport::CsvInput input;
      input.memory = bytes;
      input.readSize = readSize;
      predimport::Experiment experiment;
      const predimport::ReadOutcome outcome =
          predimport::readPredictions(input, "f.csv", settings, archs, experiment);
      // A failure's message is compared too, so both whether a file is refused and the wording
      // must match.
      const std::string shown =
          outcome.taken ? described(experiment) : "failed: " + outcome.failure;
      if (readSize == 4096)
        first = shown;
      else if (shown != first)
        std::abort();
    }
  }
  return 0;
}
