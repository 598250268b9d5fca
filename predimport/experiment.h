// The rows of a predictions file gathered into what the report reads: one
// pattern list per file kind and run (the images in the order they first
// appear, each with its true class) and one result list per architecture,
// kind and run (the predicted class of each of those images, and with
// score columns their scores).
#ifndef PREDIMPORT_EXPERIMENT_H
#define PREDIMPORT_EXPERIMENT_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "prediction_rows.h"

namespace predimport {

// The images of one file kind and run: one pattern file.
struct PatternList {
  FileKind kind = FileKind::Train;
  int32_t run = 0;
  std::string names;                               // the image names, one after another
  std::vector<size_t> ends;                        // name p ends at ends[p]
  std::vector<int32_t> targets;                    // the true class of image p
  std::vector<uint64_t> lines;                     // the line image p first appears on
  std::unordered_multimap<size_t, size_t> byHash;  // the patterns by the hash of their name
};

size_t patternCount(const PatternList& list);
std::string_view patternName(const PatternList& list, size_t pattern);

// The outcome a result list holds for an image no row gave.
constexpr int32_t kNotGiven = -2;

// The predictions of one architecture for the images of one pattern list:
// one result file.
struct ResultList {
  int32_t architecture = 0;
  size_t patterns = 0;           // index of the pattern list
  std::vector<int32_t> outputs;  // by pattern: the class, -1 no winner, kNotGiven
  std::vector<double> scores;    // by pattern, the scores of its row (PredictionRow)
  size_t given = 0;              // rows taken
  uint64_t firstLine = 0;        // the line of its first row
};

// Rows that something happened to, for a note: how many, and the first's
// line.
struct RowCount {
  uint64_t rows = 0;
  uint64_t firstLine = 0;
};

struct Experiment {
  std::vector<PatternList> patternLists;            // in the order they first appear
  std::vector<ResultList> resultLists;              // in the order they first appear
  int32_t largestClass = -1;                        // of every target and prediction
  size_t scoreColumns = 0;                          // the scores of each row
  std::vector<int32_t> scoreClasses;                // the class of each score column
  std::vector<std::string> classNames;              // by class; empty without names
  std::vector<ArchitectureName> architectureNames;  // ascending; empty without names
  // With score columns alone: rows without a score above 0 at five
  // decimals, and rows whose first largest score won over others as high
  // (winning_scores.h).
  RowCount withoutWinner;
  RowCount tiedTop;
  // With scores beside a predicted column: rows where other scores were
  // written below the predicted class's, rows where its score was raised
  // to 0.00001, and rows without a predicted class whose scores above 0
  // were written as 0.
  RowCount belowPredicted;
  RowCount predictedRaised;
  RowCount clearedNoWinner;
  std::map<std::tuple<int, int32_t>, size_t> patternIndex;          // (kind, run)
  std::map<std::tuple<int32_t, int, int32_t>, size_t> resultIndex;  // (arch, kind, run)
};

// Takes one checked row: its image into the pattern list of its kind and
// run, its prediction (and scores) into the result list of its
// architecture, kind and run (lists and images new to them added in the
// order they first come). False with the problem when the image has
// another true class in that kind and run, or comes a second time for the
// architecture; `labels` and `architectures` tell the classes and the
// architecture in the message.
bool addRow(Experiment& experiment, const PredictionRow& row, const ClassLabels& labels,
            const ArchitectureLabels& architectures, InputProblem& problem);

// Counts what writing the row's scores took (row.writing) for the notes;
// `scoresAlone`: the file has score columns and no predicted column.
void countScoreWriting(Experiment& experiment, const PredictionRow& row, bool scoresAlone);

// Gives every class of the lists the index `index` has for it, as names
// in first appearance get their indexes in byte order at the end.
void renumberClasses(Experiment& experiment, const std::vector<int32_t>& index);

// After the last row: false with the problem when an architecture lacks
// an image that another gives for a kind and run, or lacks the kind and
// run altogether. The report pairs every result file with its pattern file
// position by position, so each must hold every image of its pattern file.
bool checkImageSets(const Experiment& experiment, const ArchitectureLabels& labels,
                    InputProblem& problem);

// The architectures that gave any row, ascending.
std::vector<int32_t> architectures(const Experiment& experiment);

// "test run 1".
std::string runText(const PatternList& list);

}  // namespace predimport

#endif
