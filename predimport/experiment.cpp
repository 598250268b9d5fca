#include "experiment.h"

#include <algorithm>
#include <cstring>

#include "platform/numbers.h"

namespace predimport {

namespace {

// A quick hash of a name, eight bytes at a time.
uint64_t hashName(std::string_view name) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15;
  uint64_t h = name.size() * kMultiplier;
  size_t at = 0;
  for (; at + 8 <= name.size(); at += 8) {
    h = (h ^ platform::littleEndianWord(name.data() + at)) * kMultiplier;
    h ^= h >> 29;
  }
  if (at < name.size()) {
    uint64_t tail = 0;
    std::memcpy(&tail, name.data() + at, name.size() - at);
    h = (h ^ tail) * kMultiplier;
  }
  h ^= h >> 32;
  h *= kMultiplier;
  return h ^ (h >> 29);
}

constexpr uint64_t kPatternBits = 0xFFFFFFFF;

void placeInSlots(std::vector<uint64_t>& slots, uint64_t hash, size_t pattern) {
  const size_t mask = slots.size() - 1;
  size_t at = static_cast<size_t>(hash) & mask;
  while (slots[at] != 0) at = (at + 1) & mask;
  slots[at] = (hash & ~kPatternBits) | (pattern + 1);
}

void growSlots(PatternList& list) {
  std::vector<uint64_t> slots(list.slots.empty() ? 1024 : 2 * list.slots.size(), 0);
  for (size_t p = 0; p < list.ends.size(); ++p)
    placeInSlots(slots, hashName(patternName(list, p)), p);
  list.slots.swap(slots);
}

// The pattern of a name, added at the end when it is new.
size_t findOrAddName(PatternList& list, std::string_view name, bool& added) {
  if (2 * (list.ends.size() + 1) > list.slots.size()) growSlots(list);
  const uint64_t hash = hashName(name);
  const size_t mask = list.slots.size() - 1;
  for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
    const uint64_t slot = list.slots[at];
    if (slot == 0) {
      const size_t pattern = list.ends.size();
      list.slots[at] = (hash & ~kPatternBits) | (pattern + 1);
      list.names.append(name.data(), name.size());
      list.ends.push_back(list.names.size());
      added = true;
      return pattern;
    }
    if ((slot & ~kPatternBits) != (hash & ~kPatternBits)) continue;
    const size_t pattern = static_cast<size_t>(slot & kPatternBits) - 1;
    if (patternName(list, pattern) == name) {
      added = false;
      return pattern;
    }
  }
}

std::string runText(const PatternList& list) {
  return std::string(kindName(list.kind)) + " run " + std::to_string(list.run);
}

bool problemAt(InputProblem& problem, uint64_t line, std::string column, std::string text) {
  problem.line = line;
  problem.column = std::move(column);
  problem.text = std::move(text);
  return false;
}

size_t resultListFor(Experiment& experiment, const PredictionRow& row) {
  if (experiment.lastResult < experiment.resultLists.size()) {
    const ResultList& last = experiment.resultLists[experiment.lastResult];
    const PatternList& patterns = experiment.patternLists[last.patterns];
    if (last.architecture == row.architecture && patterns.kind == row.kind &&
        patterns.run == row.run)
      return experiment.lastResult;
  }
  const auto key = std::make_tuple(row.architecture, static_cast<int>(row.kind), row.run);
  auto found = experiment.resultIndex.find(key);
  if (found == experiment.resultIndex.end()) {
    const auto patternKey = std::make_tuple(static_cast<int>(row.kind), row.run);
    auto list = experiment.patternIndex.find(patternKey);
    if (list == experiment.patternIndex.end()) {
      list = experiment.patternIndex.emplace(patternKey, experiment.patternLists.size()).first;
      PatternList fresh;
      fresh.kind = row.kind;
      fresh.run = row.run;
      experiment.patternLists.push_back(std::move(fresh));
    }
    ResultList fresh;
    fresh.architecture = row.architecture;
    fresh.patterns = list->second;
    fresh.firstLine = row.line;
    found = experiment.resultIndex.emplace(key, experiment.resultLists.size()).first;
    experiment.resultLists.push_back(std::move(fresh));
  }
  experiment.lastResult = found->second;
  return found->second;
}

}  // namespace

size_t patternCount(const PatternList& list) { return list.ends.size(); }

std::string_view patternName(const PatternList& list, size_t pattern) {
  const size_t begin = pattern == 0 ? 0 : list.ends[pattern - 1];
  return std::string_view(list.names).substr(begin, list.ends[pattern] - begin);
}

bool addRow(Experiment& experiment, const PredictionRow& row, InputProblem& problem) {
  ResultList& results = experiment.resultLists[resultListFor(experiment, row)];
  PatternList& patterns = experiment.patternLists[results.patterns];
  bool added = false;
  const size_t pattern = findOrAddName(patterns, row.image, added);
  if (added) {
    patterns.targets.push_back(row.target);
    patterns.lines.push_back(row.imageLine);
  } else if (patterns.targets[pattern] != row.target) {
    return problemAt(problem, row.line, "target",
                     std::to_string(row.target) + " for " + quotedField(row.image) +
                         ", which has the true class " + std::to_string(patterns.targets[pattern]) +
                         " in " + runText(patterns) + " on line " +
                         std::to_string(patterns.lines[pattern]));
  }
  if (results.outputs.size() <= pattern) {
    const size_t size = std::max(pattern + 1, patternCount(patterns));
    results.outputs.resize(size, kNotGiven);
  }
  if (results.outputs[pattern] != kNotGiven)
    return problemAt(problem, row.imageLine, "image",
                     quotedField(row.image) + " a second time for architecture " +
                         std::to_string(row.architecture) + ", " + runText(patterns));
  results.outputs[pattern] = row.predicted;
  ++results.given;
  experiment.largestClass = std::max({experiment.largestClass, row.target, row.predicted});
  return true;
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
