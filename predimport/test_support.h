// Records and experiments from CSV text, for the tests.
#ifndef PREDIMPORT_TEST_SUPPORT_H
#define PREDIMPORT_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>

#include "csv_reader.h"
#include "read_predictions.h"

namespace predimport {

// Reads the whole text as a predictions file named "p.csv".
inline ReadOutcome readText(const std::string& text, Experiment& experiment, int32_t classes = 0) {
  CsvReader reader;
  openCsvMemory(reader, text);
  return readPredictions(reader, "p.csv", classes, experiment);
}

}  // namespace predimport

#endif
