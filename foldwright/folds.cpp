/*
 * Reads the number of folds, deals the records out to one fold at a time and has that fold's two
 * files written. The lists inside the set carry the result from assignFold to writeFold, so each
 * fold must be written before the next is assigned.
 */
#include "folds.h"

#include <string_view>

#include "pattern_file_writer.h"
#include "platform/console.h"
#include "platform/numbers.h"

namespace foldwright {

bool parseRuns(int32_t& runs, int argc, const char* const* argv) {
  if (argc != 2) return false;
  runs = platform::parseInt(argv[1]);
  platform::printLine("RUNS (conjuntos): " + std::to_string(runs));
  return runs > 0;
}

void assignFold(PatternSet& set, int32_t runs, int32_t fold) {
  set.trainingList.clear();
  set.testList.clear();
  if (runs <= 0) return;
  const size_t period = static_cast<size_t>(runs);
  // Every record gets a progress line; only the module changes between
  // them, so the line is rebuilt in one reused buffer.
  const std::string head = "conjuntos: " + std::to_string(runs) + "; module: ";
  const std::string tail = "; contador: " + std::to_string(fold);
  std::string line;
  // The module never exceeds runs, at most 10 digits, so the line fits without growing.
  line.reserve(head.size() + tail.size() + 12);
  size_t module = 1;
  for (size_t k = 0; k < set.patterns.size(); ++k) {
    line.assign(head);
    line.append(std::to_string(module));
    line.append(tail);
    platform::printLine(line);
    if (module == static_cast<size_t>(fold))
      set.testList.push_back(k);
    else
      set.trainingList.push_back(k);
    // Counts 1 to runs and starts over: with 3 runs, seven records get 1, 2, 3, 1, 2, 3, 1, and
    // fold 2 tests on positions 1 and 4.
    module = module == period ? 1 : module + 1;
  }
}

bool writeFold(const PatternSet& set, int32_t fold, const std::string& folder) {
  bool trainingWritten = writePatternFile(set, set.trainingList, "train", fold, folder);
  // Called before the results are combined, so a failed training file does not keep the test file
  // from being written.
  bool testWritten = writePatternFile(set, set.testList, "test", fold, folder);
  return trainingWritten && testWritten;
}

}  // namespace foldwright
