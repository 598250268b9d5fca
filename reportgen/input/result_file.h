// Reading the simulator's result files: every pattern block becomes one
// count in the confusion matrix and one PatternOutcome.
#ifndef REPORTGEN_RESULT_FILE_H
#define REPORTGEN_RESULT_FILE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/large_memory.h"
#include "platform/line_reader.h"
#include "reportgen/report_types.h"

namespace reportgen {

// The running state of picking the winner of one value list, which may be
// spread over several lines.
struct ClassDecoder {
  float best = 0.0f;  // held in single precision on purpose: it decides ties
  int32_t result = -1;
  int32_t values = 0;  // non-empty tokens taken so far (the next position)
};

// Adds the tokens of one line (split at blanks and tabs) to the list.
// Returns the number of non-empty tokens the line held.
int32_t addClassLine(ClassDecoder& decoder, std::string_view line);

// 0-based position of the token with the largest value above 0, or -1.
// Every token takes a position, numbers or not.
int32_t decodeClass(std::string_view line);

// What a result file held that lies outside the confusion matrix or the
// image list. A block may count under more than one heading.
struct ResultFileReport {
  bool opened = false;
  int64_t blocks = 0;          // block marks processed
  int64_t noTarget = 0;        // target class -1 or >= n: block skipped
  int64_t noOutput = 0;        // output class -1 or >= n: kept as wrong only
  int64_t noImage = 0;         // pattern number outside the image list
  int64_t markWithoutDot = 0;  // number taken from the digits after '#'
};

bool hasIrregularities(const ResultFileReport& report);

// The stderr line for a file with irregular blocks ("" when there are none).
std::string describeIrregularities(const std::string& path, const ResultFileReport& report);

// A block as the file gives it, before it meets the image list: only
// blocks with a target class below the matrix size.
struct ResultBlock {
  int32_t pattern = 0;  // the number after '#'
  int32_t target = -1;
  int32_t output = -1;  // may lie outside the matrix
};
using ResultBlocks = platform::LargeVector<ResultBlock>;

// Reads every block from `reader` for a matrix of classCount classes;
// the report counts everything but the blocks without an image.
ResultFileReport decodeResultBlocks(platform::LineReader& reader, int32_t classCount,
                                    ResultBlocks& blocks);

// The same for a result file held in memory, read in stretches side by
// side (platform/line_stretches.h) from `starts` (ascending, the first 0,
// each inside the data). Gives what decodeResultBlocks gives, wherever the
// stretches begin; large files are read this way.
ResultFileReport decodeResultBlocksInStretches(std::string_view data, int32_t classCount,
                                               const std::vector<uint64_t>& starts,
                                               ResultBlocks& blocks);

// Counts decoded blocks into the matrix and the outcome list (in file
// order) and the blocks without an image into the report.
void applyResultBlocks(const ResultBlocks& blocks, ConfusionMatrix& matrix,
                       PatternOutcomes& outcomes, const ImageList& images,
                       ResultFileReport& report);

// A result file read on its own, which needs neither the matrix nor the
// image list: it can be read while the pattern file is.
struct DecodedResultFile {
  ResultFileReport report;
  ResultBlocks blocks;
  int openError = 0;  // the error code of opening, when it failed
  bool readError = false;
};

// Reads the file (a file that cannot be opened reads as empty). Prints
// nothing: safe on a helper thread.
void decodeResultFile(const std::string& path, int32_t classCount, DecodedResultFile& decoded);

// What readResultFile(path, ...) does with the file read already.
ResultFileReport applyResultFile(const std::string& path, const DecodedResultFile& decoded,
                                 ConfusionMatrix& matrix, PatternOutcomes& outcomes,
                                 const ImageList& images);

// Reads every block from `reader` into the matrix and the outcome list.
// The matrix size n decides which class indexes count; with more than 10
// output units, value lists wrapped after every 10th value are joined.
ResultFileReport readResultFile(platform::LineReader& reader, ConfusionMatrix& matrix,
                                PatternOutcomes& outcomes, const ImageList& images);

// Prints "Buscando errores en <path>", reads the file (a file that cannot be
// opened reads as empty) and reports an unopenable file or irregular blocks
// on standard error.
ResultFileReport readResultFile(const std::string& path, ConfusionMatrix& matrix,
                                PatternOutcomes& outcomes, const ImageList& images);

}  // namespace reportgen

#endif
