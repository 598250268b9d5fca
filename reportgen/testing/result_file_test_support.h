// The result-file reader driven the ways only the tests and the fuzzer
// drive it: one line through the class decoder, a whole file into the
// matrix and the outcome list in one call, a file in memory in stretches.
#ifndef REPORTGEN_RESULT_FILE_TEST_SUPPORT_H
#define REPORTGEN_RESULT_FILE_TEST_SUPPORT_H

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/line_reader.h"
#include "reportgen/input/result_file.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// Adds the tokens of one line (split at blanks and tabs) to the list.
// Returns the number of non-empty tokens the line held.
int32_t addClassLine(ClassDecoder& decoder, std::string_view line);

// 0-based position of the token with the largest value above 0, or -1.
// Every token takes a position, numbers or not.
int32_t decodeClass(std::string_view line);

// Reads every block from `reader` into the matrix and the outcome list, as
// the report does with a file it has read (the matrix size is the class
// count).
ResultFileReport readResultFile(platform::LineReader& reader, ConfusionMatrix& matrix,
                                PatternOutcomes& outcomes, const ImageList& images);

// decodeResultBlocksInStretches on a file held in memory, from `starts`
// (ascending, the first 0, each inside the data).
ResultFileReport decodeMemoryInStretches(std::string_view data, int32_t classCount,
                                         const std::vector<uint64_t>& starts, ResultBlocks& blocks,
                                         ScoreVectors* vectors = nullptr);

}  // namespace reportgen

#endif
