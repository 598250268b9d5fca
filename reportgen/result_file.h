// Reading the simulator's result files: every pattern block becomes one
// count in the confusion matrix and one PatternOutcome.
#ifndef REPORTGEN_RESULT_FILE_H
#define REPORTGEN_RESULT_FILE_H

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/line_reader.h"
#include "report_types.h"

namespace reportgen {

// The running state of picking the winner of one value list, which may be
// spread over several lines.
struct ClassDecoder {
  float best = 0.0f;   // held in single precision on purpose: it decides ties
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
  int64_t blocks = 0;           // block marks processed
  int64_t noTarget = 0;         // target class -1 or >= n: block skipped
  int64_t noOutput = 0;         // output class -1 or >= n: kept as wrong only
  int64_t noImage = 0;          // pattern number outside the image list
  int64_t markWithoutDot = 0;   // number taken from the digits after '#'
};

bool hasIrregularities(const ResultFileReport& report);

// The stderr line for a file with irregular blocks ("" when there are none).
std::string describeIrregularities(const std::string& path,
                                   const ResultFileReport& report);

// Reads every block from `reader` into the matrix and the outcome list.
// The matrix size n decides which class indexes count; with more than 10
// output units, value lists wrapped after every 10th value are joined.
ResultFileReport readResultFile(platform::LineReader& reader,
                                ConfusionMatrix& matrix,
                                PatternOutcomes& outcomes,
                                const ImageList& images);

// Prints "Buscando errores en <path>", reads the file (a file that cannot be
// opened reads as empty) and reports an unopenable file or irregular blocks
// on standard error.
ResultFileReport readResultFile(const std::string& path, ConfusionMatrix& matrix,
                                PatternOutcomes& outcomes,
                                const ImageList& images);

}  // namespace reportgen

#endif
