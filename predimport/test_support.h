// Experiments from CSV text, for the tests.
#ifndef PREDIMPORT_TEST_SUPPORT_H
#define PREDIMPORT_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>

#include "csv_pieces.h"
#include "read_predictions.h"

namespace predimport {

// Reads the whole text as a predictions file named "p.csv".
inline ReadOutcome readText(const std::string& text, Experiment& experiment, int32_t classes = 0,
                            ReadSettings settings = ReadSettings(), size_t readSize = 1 << 20) {
  CsvFile file;
  openCsvMemory(file, text);
  file.readSize = readSize;
  ExperimentBuilder builder;
  const ReadOutcome outcome = readPredictions(file, "p.csv", classes, builder, settings);
  experiment = outcome.taken ? finishBuilding(builder) : Experiment();
  return outcome;
}

}  // namespace predimport

#endif
