// Experiments from CSV text, for the tests.
#ifndef PREDIMPORT_TEST_SUPPORT_H
#define PREDIMPORT_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "read_predictions.h"

namespace predimport {

// Reads the whole text as a predictions file named "p.csv", `readSize`
// bytes at a time.
inline ReadOutcome readText(const std::string& text, Experiment& experiment,
                            const ClassSettings& settings, size_t readSize = 1 << 16,
                            const ArchitectureSettings& architectures = ArchitectureSettings()) {
  CsvInput input;
  input.memory = text;
  input.readSize = readSize;
  const ReadOutcome outcome = readPredictions(input, "p.csv", settings, architectures, experiment);
  if (!outcome.taken) experiment = Experiment();
  return outcome;
}

inline ReadOutcome readText(const std::string& text, Experiment& experiment, int32_t classes = 0,
                            size_t readSize = 1 << 16) {
  ClassSettings settings;
  settings.classes = classes;
  return readText(text, experiment, settings, readSize);
}

// The settings of --names with these names (and --classes).
inline ClassSettings namedClasses(std::vector<std::string> names, int32_t classes = 0) {
  ClassSettings settings;
  settings.classes = classes;
  settings.namesGiven = true;
  settings.names = std::move(names);
  settings.namesFile = "names.txt";
  return settings;
}

// The settings of --architectures with these lines, from "a.txt".
inline ArchitectureSettings namedArchitectures(std::vector<ArchitectureName> names) {
  ArchitectureSettings settings;
  settings.namesGiven = true;
  settings.names = std::move(names);
  settings.namesFile = "a.txt";
  return settings;
}

}  // namespace predimport

#endif
