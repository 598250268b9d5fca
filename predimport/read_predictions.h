// Reading a whole predictions file into an experiment, front to back, every
// row checked before anything is written.
#ifndef PREDIMPORT_READ_PREDICTIONS_H
#define PREDIMPORT_READ_PREDICTIONS_H

#include <cstdint>
#include <string>

#include "csv_reader.h"
#include "experiment.h"
#include "prediction_rows.h"

namespace predimport {

struct ReadOutcome {
  bool taken = false;
  std::string failure;  // the stderr line without the program's name, when not taken
  int32_t classes = 0;  // --classes, or the count the file implies
  PredictionColumns columns;
};

// Reads and checks every row of the input into `experiment`, stopping at
// the first problem in the file. `name` names the file in messages;
// `classes` is --classes (0 when not given).
ReadOutcome readPredictions(CsvInput& input, const std::string& name, int32_t classes,
                            Experiment& experiment);

// The same for a file by its path: one that cannot be opened is a failure
// too.
ReadOutcome readPredictionsFile(const std::string& path, int32_t classes, Experiment& experiment);

}  // namespace predimport

#endif
