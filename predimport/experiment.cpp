/*
 * Gathers prediction rows into pattern lists and result lists, and checks that they fit together.
 * addRow finds or makes the two lists of a row, then the image's position in the pattern list, and
 * stores the prediction at that same position in the result list; this shared numbering is what
 * ties the lists together. Lists refer to each other by index, not by pointer, as the vectors that
 * hold them grow. checkImageSets belongs after the last row, since until then an image may merely
 * not have come yet.
 */
#include "experiment.h"

#include <algorithm>
#include <functional>

namespace predimport {

// Each name has one entry in `ends`, so the count holds for empty names too.
size_t patternCount(const PatternList& list) { return list.ends.size(); }

// With names "a.pngb.png" and ends {5, 10}, pattern 1 is the 5 bytes from 5 on. `pattern` must be
// below patternCount. The view points into list.names and may dangle once another name is
// appended.
std::string_view patternName(const PatternList& list, size_t pattern) {
  const size_t begin = pattern == 0 ? 0 : list.ends[pattern - 1];
  return std::string_view(list.names).substr(begin, list.ends[pattern] - begin);
}

std::string runText(const PatternList& list) {
  return std::string(kindName(list.kind)) + " run " + std::to_string(list.run);
}

namespace {

// The result list of the row's architecture, kind and run, made (with its
// pattern list) when it is new.
ResultList& resultListOf(Experiment& experiment, const PredictionRow& row) {
  const auto key = std::make_tuple(row.architecture, static_cast<int>(row.kind), row.run);
  const auto found = experiment.resultIndex.find(key);
  if (found != experiment.resultIndex.end()) return experiment.resultLists[found->second];
  const auto patternKey = std::make_tuple(static_cast<int>(row.kind), row.run);
  const auto patterns =
      experiment.patternIndex.emplace(patternKey, experiment.patternLists.size()).first;
  // emplace leaves an existing entry alone, so the index equals the list count only when the key
  // is new: with two lists, a known key gives 0 or 1 and a new one 2. The list is then added at
  // just that index.
  if (patterns->second == experiment.patternLists.size()) {
    experiment.patternLists.emplace_back();
    experiment.patternLists.back().kind = row.kind;
    experiment.patternLists.back().run = row.run;
  }
  // The size is taken before the list is added, which makes it the new list's index.
  experiment.resultIndex.emplace(key, experiment.resultLists.size());
  ResultList& results = experiment.resultLists.emplace_back();
  results.architecture = row.architecture;
  results.patterns = patterns->second;
  results.firstLine = row.line;
  return results;
}

// The pattern of that name in the list, or the pattern count when it has none.
size_t findPattern(const PatternList& list, std::string_view name, size_t hash) {
  // Different names can share a hash, so each candidate's name is compared as well.
  const auto [from, to] = list.byHash.equal_range(hash);
  for (auto it = from; it != to; ++it)
    if (patternName(list, it->second) == name) return it->second;
  return patternCount(list);
}

}  // namespace

bool addRow(Experiment& experiment, const PredictionRow& row, const ClassLabels& labels,
            const ArchitectureLabels& architectures, InputProblem& problem) {
  ResultList& results = resultListOf(experiment, row);
  // Taken only after resultListOf, which may add a pattern list and so move the others.
  PatternList& patterns = experiment.patternLists[results.patterns];
  // Frameworks write each architecture's rows in the same order of images,
  // so a result list's next row most often names its next pattern.
  size_t pattern = results.given;
  // After three rows in order `given` is 3, so pattern 3 is tried first; a match saves the hash
  // and the lookup. The count is checked first because patternName needs a valid index.
  if (pattern >= patternCount(patterns) || patternName(patterns, pattern) != row.image) {
    const size_t hash = std::hash<std::string_view>()(row.image);
    pattern = findPattern(patterns, row.image, hash);
    // The count means "not found" and is also the index the new image gets.
    if (pattern == patternCount(patterns)) {
      // names, ends, targets, lines and byHash must grow together; the name goes in before its end
      // is taken.
      patterns.byHash.emplace(hash, pattern);
      patterns.names += row.image;
      patterns.ends.push_back(patterns.names.size());
      patterns.targets.push_back(row.target);
      patterns.lines.push_back(row.imageLine);
    }
  }
  // An image just added passes, as its target came from this row.
  if (patterns.targets[pattern] != row.target) {
    return problemAt(problem, row.line, "target",
                     labelText(labels, row.target) + " for " + quotedField(row.image) +
                         ", which has the true class " +
                         labelText(labels, patterns.targets[pattern]) + " in " + runText(patterns) +
                         " on line " + std::to_string(patterns.lines[pattern]));
  }
  // Images that other architectures added may leave gaps, which stay kNotGiven. The scores grow in
  // step: 3 patterns of 4 scores make 12. Every row must bring the same number of scores.
  if (results.outputs.size() <= pattern) {
    results.outputs.resize(patternCount(patterns), kNotGiven);
    results.scores.resize(patternCount(patterns) * row.scores.size());
  }
  // A row without a winner stores -1, not kNotGiven, so its repeat is caught too.
  if (results.outputs[pattern] != kNotGiven)
    return problemAt(problem, row.imageLine, "image",
                     quotedField(row.image) + " a second time for " +
                         architectureText(architectures, results.architecture) + ", " +
                         runText(patterns));
  results.outputs[pattern] = row.predicted;
  // With 10 scores a row, pattern 2 fills places 20 to 29.
  std::copy(row.scores.begin(), row.scores.end(),
            results.scores.begin() + static_cast<std::ptrdiff_t>(pattern * row.scores.size()));
  // Repeats have returned above, so this counts distinct images, which checkImageSets relies on.
  ++results.given;
  experiment.largestClass = std::max({experiment.largestClass, row.target, row.predicted});
  return true;
}

// With index {2, 0, 1}, class 0 becomes 2. `index` needs an entry for every class in use, and a
// second call would renumber the new numbers again.
void renumberClasses(Experiment& experiment, const std::vector<int32_t>& index) {
  const auto renumbered = [&index](int32_t& label) {
    // -1 and kNotGiven are no classes and stay; cast to size_t they would index far outside.
    if (label >= 0) label = index[static_cast<size_t>(label)];
  };
  for (PatternList& list : experiment.patternLists)
    std::for_each(list.targets.begin(), list.targets.end(), renumbered);
  for (ResultList& results : experiment.resultLists)
    std::for_each(results.outputs.begin(), results.outputs.end(), renumbered);
  std::for_each(experiment.scoreClasses.begin(), experiment.scoreClasses.end(), renumbered);
}

std::vector<int32_t> architectures(const Experiment& experiment) {
  std::vector<int32_t> all;
  for (const ResultList& results : experiment.resultLists) all.push_back(results.architecture);
  // unique drops only equal neighbours, so the sort comes first: {1, 0, 1} becomes {0, 1, 1}, then
  // {0, 1}.
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

void countScoreWriting(Experiment& experiment, const PredictionRow& row, bool scoresAlone) {
  const auto count = [&row](RowCount& rows) {
    // The old count is 0 for the first row alone, so firstLine is set once.
    if (rows.rows++ == 0) rows.firstLine = row.line;
  };
  // `lowered` means a tie at the top here, but below it means scores written under the predicted
  // class's.
  if (scoresAlone) {
    if (row.predicted < 0) count(experiment.withoutWinner);
    if (row.writing.lowered) count(experiment.tiedTop);
    return;
  }
  // These are independent: one row may enter several counts.
  if (row.writing.lowered) count(experiment.belowPredicted);
  if (row.writing.raised) count(experiment.predictedRaised);
  if (row.writing.cleared) count(experiment.clearedNoWinner);
}

bool checkImageSets(const Experiment& experiment, const ArchitectureLabels& labels,
                    InputProblem& problem) {
  const std::vector<int32_t> all = architectures(experiment);
  for (size_t p = 0; p < experiment.patternLists.size(); ++p) {
    const PatternList& patterns = experiment.patternLists[p];
    const int kind = static_cast<int>(patterns.kind);
    // The first rows of this kind and run, for a line to point at.
    uint64_t firstLine = 0;
    // 0 stands for no line found yet; the smallest first line wins.
    for (const ResultList& results : experiment.resultLists)
      if (results.patterns == p && (firstLine == 0 || results.firstLine < firstLine))
        firstLine = results.firstLine;
    for (int32_t architecture : all) {
      const auto found =
          experiment.resultIndex.find(std::make_tuple(architecture, kind, patterns.run));
      if (found == experiment.resultIndex.end())
        return problemAt(problem, firstLine, "architecture",
                         architectureText(labels, architecture) + " has no rows of " +
                             runText(patterns) + ", which starts here for another architecture");
      const ResultList& results = experiment.resultLists[found->second];
      // `given` counts distinct images of this list, so equal counts mean that none is missing.
      if (results.given == patternCount(patterns)) continue;
      // Stops at the first gap, or at the end of `outputs` when later images came after this
      // architecture's last row: with 5 patterns and 3 outputs, all given, image 3 is named. The
      // counts differ, so the index stays below the pattern count.
      size_t missing = 0;
      while (missing < results.outputs.size() && results.outputs[missing] != kNotGiven) ++missing;
      return problemAt(problem, patterns.lines[missing], "image",
                       quotedField(patternName(patterns, missing)) + " of " + runText(patterns) +
                           " has no row for " + architectureText(labels, architecture));
    }
  }
  return true;
}

}  // namespace predimport
