#include "experiment.h"

#include <algorithm>

namespace predimport {

size_t patternCount(const PatternList& list) { return list.ends.size(); }

std::string_view patternName(const PatternList& list, size_t pattern) {
  const size_t begin = pattern == 0 ? 0 : list.ends[pattern - 1];
  return std::string_view(list.names).substr(begin, list.ends[pattern] - begin);
}

std::string runText(const PatternList& list) {
  return std::string(kindName(list.kind)) + " run " + std::to_string(list.run);
}

std::vector<int32_t> architectures(const Experiment& experiment) {
  std::vector<int32_t> all;
  for (const ResultList& results : experiment.resultLists) all.push_back(results.architecture);
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

bool checkImageSets(const Experiment& experiment, InputProblem& problem) {
  const std::vector<int32_t> all = architectures(experiment);
  for (size_t p = 0; p < experiment.patternLists.size(); ++p) {
    const PatternList& patterns = experiment.patternLists[p];
    const int kind = static_cast<int>(patterns.kind);
    // The first rows of this kind and run, for a line to point at.
    uint64_t firstLine = 0;
    for (const ResultList& results : experiment.resultLists)
      if (results.patterns == p && (firstLine == 0 || results.firstLine < firstLine))
        firstLine = results.firstLine;
    for (int32_t architecture : all) {
      const auto found =
          experiment.resultIndex.find(std::make_tuple(architecture, kind, patterns.run));
      if (found == experiment.resultIndex.end())
        return problemAt(problem, firstLine, "architecture",
                         "architecture " + std::to_string(architecture) + " has no rows of " +
                             runText(patterns) + ", which starts here for another architecture");
      const ResultList& results = experiment.resultLists[found->second];
      if (results.given == patternCount(patterns)) continue;
      size_t missing = 0;
      while (missing < results.outputs.size() && results.outputs[missing] != kNotGiven) ++missing;
      return problemAt(problem, patterns.lines[missing], "image",
                       quotedField(patternName(patterns, missing)) + " of " + runText(patterns) +
                           " has no row for architecture " + std::to_string(architecture));
    }
  }
  return true;
}

}  // namespace predimport
