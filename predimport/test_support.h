// Experiments from CSV text, for the tests.
#ifndef PREDIMPORT_TEST_SUPPORT_H
#define PREDIMPORT_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>

#include "read_predictions.h"

namespace predimport {

// Reads the whole text as a predictions file named "p.csv", `readSize`
// bytes at a time.
inline ReadOutcome readText(const std::string& text, Experiment& experiment, int32_t classes = 0,
                            size_t readSize = 1 << 16) {
  CsvInput input;
  input.memory = text;
  input.readSize = readSize;
  const ReadOutcome outcome = readPredictions(input, "p.csv", classes, experiment);
  if (!outcome.taken) experiment = Experiment();
  return outcome;
}

}  // namespace predimport

#endif
