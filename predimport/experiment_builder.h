// Building an experiment from the rows of a large file side by side. The
// stretches of a piece (csv_pieces.h) are read by helper threads, each row
// checked and put into one of several parts by the hash of its image name;
// then each part is taken by its own thread, which finds or adds the names
// of its part and counts the predictions. At the end the parts are joined:
// every pattern list takes its names in the order of their first rows.
// Whatever the number of threads and parts, the experiment and the first
// problem in file order are the same as when the rows are taken one by one.
#ifndef PREDIMPORT_EXPERIMENT_BUILDER_H
#define PREDIMPORT_EXPERIMENT_BUILDER_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "experiment.h"
#include "platform/large_memory.h"
#include "prediction_rows.h"

namespace predimport {

// A checked row as the reader of a stretch leaves it: 40 bytes, a million
// of them per piece.
struct RowRecord {
  uint64_t hash = 0;        // of the image name
  uint32_t line = 0;        // line ends in the stretch before the row
  uint32_t imageLines = 0;  // line ends in the row before its image field
  uint32_t imageStart = 0;  // where the image name lies in the piece
  uint32_t imageSize = 0;
  uint32_t ordinal = 0;  // the row's place among the rows of its stretch
  uint32_t list = 0;     // the stretch's own number of its architecture, kind and run
  int32_t target = 0;
  int32_t predicted = -1;
};

// The most bytes a piece may hold: places in it are 32-bit.
constexpr size_t kMostPieceBytes = size_t{0xFFFFFFFF};

// The rows of one stretch. (Each thread's records on cache lines of their
// own: threads side by side must not share one they write.)
struct alignas(64) StretchRows {
  struct List {  // an architecture, kind and run, in the order of first rows
    int32_t architecture;
    FileKind kind;
    int32_t run;
    uint64_t firstLine;  // line ends in the stretch before its first row
  };
  std::vector<platform::LargeVector<RowRecord>> parts;  // the rows of each part, in file order
  std::vector<List> lists;
  size_t count = 0;    // rows read
  uint64_t lines = 0;  // line ends in the stretch
  bool failed = false;
  InputProblem problem;  // its line counted as line ends before it in the stretch
};

// Reads the rows of bytes `begin` to `end` of a piece (starting and ending
// where records do, the piece at most kMostPieceBytes long) into `rows`, up
// to the first that cannot be taken. The rows' memory is kept for the next
// stretch.
void readStretch(char* piece, size_t begin, size_t end, const PredictionColumns& columns,
                 int32_t classes, size_t parts, StretchRows& rows);

// The names of one pattern list that fall into one part.
struct alignas(64) NamePart {
  std::string names;
  std::vector<size_t> ends;
  std::vector<int32_t> targets;
  std::vector<uint64_t> lines;   // where each name first came
  std::vector<uint64_t> rows;    // the number of the row it first came in
  std::vector<uint64_t> hashes;  // of each name, for growing the slots
  std::vector<uint64_t> slots;   // open addressing: (hash bits, name + 1)
};

// The predictions of one result list for the names of one part.
struct alignas(64) OutputPart {
  std::vector<int32_t> outputs;  // by name of the part
  size_t given = 0;
};

struct ExperimentBuilder {
  Experiment experiment;  // the lists as they first come; names and outputs at the end
  size_t parts = 1;
  std::vector<std::vector<NamePart>> names;      // by pattern list, then part
  std::vector<std::vector<OutputPart>> outputs;  // by result list, then part
  uint64_t rowsTaken = 0;
};

ExperimentBuilder startBuilding(size_t parts);

// Takes the stretches of one piece, in file order; the first starts on
// line `firstLine`. False with the first problem in file order, among the
// rows read and the rows taken.
bool addStretches(ExperimentBuilder& builder, std::vector<StretchRows>& stretches,
                  uint64_t firstLine, const char* piece, InputProblem& problem);

// Whether every architecture gives a row for every image of each kind and
// run it shares with any other: counted before the lists are joined, so
// that the tree can be written while they are.
bool imageSetsComplete(const ExperimentBuilder& builder);

// The result lists of each pattern list.
std::vector<std::vector<size_t>> resultListsByPatterns(const Experiment& experiment);

// Joins the parts of one pattern list into builder.experiment, and those of
// its result lists (`results`). Lists may be joined side by side.
void joinList(ExperimentBuilder& builder, size_t list, const std::vector<size_t>& results);

// Joins every list, side by side, and hands the experiment out.
Experiment finishBuilding(ExperimentBuilder& builder);

// A quick hash of a name, eight bytes at a time.
uint64_t hashName(std::string_view name);

}  // namespace predimport

#endif
