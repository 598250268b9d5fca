// Reading one architecture: its pattern and result files for every run and
// selected kind, counted into one confusion matrix and one outcome list.
#ifndef REPORTGEN_READ_ARCHITECTURE_H
#define REPORTGEN_READ_ARCHITECTURE_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "reportgen/catalog/image_catalog.h"
#include "reportgen/command_line.h"
#include "reportgen/explorer/explorer_data.h"
#include "reportgen/input/pattern_file.h"
#include "reportgen/input/result_file.h"
#include "reportgen/tally/experiment_summary.h"
#include "reportgen/tally/paired_outcomes.h"
#include "reportgen/tally/score_matrix.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// The most held-out values (patterns x classes) whose normalised vectors
// the result files keep while they are read together; the held-out files
// beyond it are read again afterwards, in turns of as many values (at
// least a file each), for their vectors alone.
constexpr int64_t kMostValuesKeptWhileRead = kMostMatrixValues;

struct ArchitectureInput {
  int32_t architecture = 0;
  ConfusionMatrix matrix;                     // summed over every run and kind
  PatternOutcomes outcomes;                   // in reading order: by run, then kind
  std::vector<OutcomeRanges> outcomesOfKind;  // by kind: where its files' outcomes lie
  ArchitectureSummary summary;                // blocks and errors per kind and run
  std::vector<bool> runRead;                  // by run (from 1): some result file opened
  bool anyResultRead = false;
  int64_t resultFilesRead = 0;
  std::vector<ExplorerFile> explorerFiles;  // in reading order: what the explorer shows
  // The held-out scores of its images (test and vali, never train): each
  // classification's values divided by their sum, added up per image.
  ScoreMatrix scores;
  bool heldOutSelected = false;  // test or vali is among the kinds
  int64_t scoresLeftOut = 0;     // held-out classifications of images without a usable vector
  // The bounds of the scores, set before reading: the matrix's most values,
  // and the most values kept while the files are read (both lower in tests).
  int64_t mostMatrixValues = kMostMatrixValues;
  int64_t mostValuesKeptWhileRead = kMostValuesKeptWhileRead;
};

// Every architecture reads the same pattern files again; their names are
// kept by path to recognise them in order.
using PatternMemory = std::map<std::string, RememberedNames>;

// Sizes the matrix from .\pat\train0.pat, then reads the pattern files (in
// turn, into the catalog) and the result files (each on its own) side by
// side, and counts them in reading order, printing what a reading in turn
// prints: the "run: " line of every run, then for every kind the problems
// of its pattern file and the "Buscando errores en " line and problems of
// its result file. False (with the reason on standard error) when
// train0.pat gives no usable number of output units. With `paired`, each
// result file's rights are recorded there for the comparison of
// architectures. Every run and kind leaves its pattern file's images and
// its result file's blocks, encoded while the file is read, in
// `input.explorerFiles` for the explorer.
bool readArchitecture(const ReportSettings& settings, int32_t architecture, ImageCatalog& catalog,
                      PatternMemory* memory, PairedOutcomes* paired, ArchitectureInput& input);

// The pattern counts of the training file and of the files of the selected
// kinds of every run from 1 to the last run of which some result file was
// read (`runRead`, by run from 1), each file's header read once for the
// whole report; a run of which no result file was read is left unknown.
std::vector<RunPatterns> countRunPatterns(const ReportSettings& settings,
                                          const std::vector<bool>& runRead);

// Appends the (target, output) class pairs of one result file's blocks with
// their counts, in ascending order of the pair (-1: no winner; an output
// beyond the n classes keeps its index).
void countFileConfusions(size_t kind, int64_t run, int32_t n, const ResultBlocks& blocks,
                         std::vector<FileConfusion>& confusions);

}  // namespace reportgen

#endif
