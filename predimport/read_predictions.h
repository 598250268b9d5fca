// Reading a whole predictions file into an experiment, every row checked
// before anything is written. Large files are read in pieces, and each
// piece by helper threads side by side (experiment_builder.h).
#ifndef PREDIMPORT_READ_PREDICTIONS_H
#define PREDIMPORT_READ_PREDICTIONS_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "csv_pieces.h"
#include "experiment.h"
#include "experiment_builder.h"
#include "prediction_rows.h"

namespace predimport {

struct ReadOutcome {
  bool taken = false;
  std::string failure;  // the stderr line without the program's name, when not taken
  int32_t classes = 0;  // --classes, or the count the file implies
  PredictionColumns columns;
};

// How the file is cut: 0 for as many stretches and parts as there are
// helper threads (at least one). Tests choose others; the outcome is the
// same.
struct ReadSettings {
  size_t stretches = 0;
  size_t parts = 0;
};

// Reads and checks every row of an open file into `builder`, whose lists
// are then joined by finishBuilding or while the tree is written
// (tree_files.h). `name` names the file in messages; `classes` is --classes
// (0 when not given).
ReadOutcome readPredictions(CsvFile& file, const std::string& name, int32_t classes,
                            ExperimentBuilder& builder, ReadSettings settings = ReadSettings());

// The same for a file by its path: one that cannot be opened is a failure
// too.
ReadOutcome readPredictionsFile(const std::string& path, int32_t classes,
                                ExperimentBuilder& builder);

}  // namespace predimport

#endif
