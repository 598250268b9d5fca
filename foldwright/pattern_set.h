// The pattern set: the whole of "train.pat" in memory, as the two units
// texts of its header and one record per pattern block, and the reader
// that fills it.
#ifndef FOLDWRIGHT_PATTERN_SET_H
#define FOLDWRIGHT_PATTERN_SET_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/line_reader.h"

namespace foldwright {

// One pattern block of an annotated pattern file; texts without line ends.
struct PatternRecord {
  std::string number;          // number text of the block's first line
  std::string inputValues;     // the block's second line, verbatim
  std::string imageReference;  // after the first colon of the first line
  std::string outputValues;    // the block's fourth line, verbatim
};

// A list of records of a set, as positions in its `patterns`. Records never
// change once read, so a fold refers to them instead of copying their texts:
// with tens of thousands of patterns of several kilobytes each, copies for
// every fold would multiply the memory by the number of folds.
using RecordList = std::vector<size_t>;

struct PatternSet {
  explicit PatternSet(int32_t foldCount) : runs(foldCount) {}

  int32_t runs = 0;
  std::vector<PatternRecord> patterns;  // every block, in file order
  RecordList trainingList;              // the current fold's training records
  RecordList testList;                  // the current fold's test records
  std::string inputUnitsText;           // after the first colon of line 6
  std::string outputUnitsText;          // after the first colon of line 7
  // Line end the fold files are written with: that of the first line of
  // the source, so that a file with LF line ends gives folds with LF line
  // ends (the simulator on POSIX systems rejects CR in pattern files).
  platform::LineEnd lineEnd = platform::LineEnd::CrLf;
};

// Fills set.patterns, the units texts and set.lineEnd from an open reader.
// `notes` receives one message (without the program prefix) for each block
// whose first line holds no number after "entrada" and for each block cut
// short by the end of the input; such blocks are kept all the same.
void readPatternLines(PatternSet& set, platform::LineReader& reader,
                      std::vector<std::string>& notes);

// Reads "train.pat" in the working folder into the set, reports the
// notes above on standard error and then "Patrones encontrados: <count>"
// on standard output. A file that cannot be opened reads as empty.
void readPatternSet(PatternSet& set);

}  // namespace foldwright

#endif
