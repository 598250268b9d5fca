// The k-fold split: the command-line check, the assignment of the set's
// records to the training and test list of one fold, and the writing of
// the fold's two files.
#ifndef FOLDWRIGHT_FOLDS_H
#define FOLDWRIGHT_FOLDS_H

#include <cstdint>
#include <string>

#include "pattern_set.h"

namespace foldwright {

// Checks that there is exactly one argument after the program name
// (argc/argv as main receives them), reads it into `runs` with atoi rules
// and echoes "RUNS (conjuntos): <runs>". True when runs > 0. With any other
// number of arguments it prints nothing and returns false.
bool parseRuns(int32_t& runs, int argc, const char* const* argv);

// Fills testList with the records at positions fold-1, fold-1+runs, ... and
// trainingList with all the others, both in file order, printing one
// "conjuntos: <runs>; module: <m>; contador: <fold>" line per record.
void assignFold(PatternSet& set, int32_t runs, int32_t fold);

// Writes "train<fold>.pat" from trainingList, then "test<fold>.pat" from
// testList, into `folder` (empty: the working folder). Returns false
// when either file could not be written (already reported).
bool writeFold(const PatternSet& set, int32_t fold, const std::string& folder = "");

}  // namespace foldwright

#endif
