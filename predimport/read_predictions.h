// Reading a whole predictions file into an experiment, every row checked
// before anything is written.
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

// Reads from an open reader; `file` names the file in messages. `classes`
// is --classes (0 when not given).
ReadOutcome readPredictions(CsvReader& reader, const std::string& file, int32_t classes,
                            Experiment& experiment);

// The same for a file: one that cannot be opened is a failure too.
ReadOutcome readPredictionsFile(const std::string& path, int32_t classes, Experiment& experiment);

}  // namespace predimport

#endif
