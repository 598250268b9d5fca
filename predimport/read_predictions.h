// Reading a whole predictions file into an experiment, front to back, every
// row checked before anything is written.
#ifndef PREDIMPORT_READ_PREDICTIONS_H
#define PREDIMPORT_READ_PREDICTIONS_H

#include <cstdint>
#include <string>
#include <vector>

#include "csv_reader.h"
#include "experiment.h"
#include "prediction_rows.h"

namespace predimport {

// What the command line says about the classes.
struct ClassSettings {
  int32_t classes = 0;  // --classes, 0 when not given
  bool namesGiven = false;
  std::vector<std::string> names;  // those of --names
  std::string namesFile;           // its path
};

// What the command line says about the architectures.
struct ArchitectureSettings {
  bool namesGiven = false;
  std::vector<ArchitectureName> names;  // those of --architectures
  std::string namesFile;                // its path
};

struct ReadOutcome {
  bool taken = false;
  std::string failure;        // the stderr line without the program's name, when not taken
  int32_t classes = 0;        // --classes, the names' count or the count the file implies
  bool classesFixed = false;  // by --classes or --names
  PredictionColumns columns;
};

// Reads and checks every row of the input into `experiment`, stopping at
// the first problem in the file. `name` names the file in messages.
ReadOutcome readPredictions(CsvInput& input, const std::string& name, const ClassSettings& settings,
                            const ArchitectureSettings& architectures, Experiment& experiment);

// The same for a file by its path: one that cannot be opened is a failure
// too.
ReadOutcome readPredictionsFile(const std::string& path, const ClassSettings& settings,
                                const ArchitectureSettings& architectures, Experiment& experiment);

}  // namespace predimport

#endif
