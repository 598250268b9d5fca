// Reading the simulator's result files: every pattern block becomes one
// count in the confusion matrix and one PatternOutcome.
#ifndef REPORTGEN_RESULT_FILE_H
#define REPORTGEN_RESULT_FILE_H

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/large_memory.h"
#include "platform/line_reader.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// The running state of picking the winner of one value list, which may be
// spread over several lines.
struct ClassDecoder {
  float best = 0.0f;  // held in single precision on purpose: it decides ties
  int32_t result = -1;
  int32_t values = 0;  // non-empty tokens taken so far (the next position)
};

// Where the decoder leaves every value of a list as it holds it, the
// nearest float of the token's value (a negative one too; beyond the float
// range the largest float or infinity): position p in slots[min(p, last)],
// so that the positions from `last` on share one slot. A fast path writes
// up to ten values at once, so the slots hold last + kHeldSlack floats.
struct HeldValues {
  float* slots;
  int32_t last;
};
constexpr int32_t kHeldSlack = 16;

// Adds the tokens of one line (split at blanks and tabs; every token takes
// a position, numbers or not) to a list's state, a ClassDecoder's fields,
// leaves their values in `held` and tells whether the line holds a '#'
// anywhere. The state comes as three scalars: a caller's struct would be
// stored field by field and loaded whole around the call, and such a load
// waits until the stores have gone to the cache.
void scanClassLine(float& best, int32_t& result, int32_t& values, std::string_view line,
                   bool& holdsHash, HeldValues held);

// The same where only the winner matters.
void scanClassLine(float& best, int32_t& result, int32_t& values, std::string_view line,
                   bool& holdsHash);

// What a result file held that lies outside the confusion matrix or the
// image list. A block may count under more than one heading.
struct ResultFileReport {
  bool opened = false;
  int64_t blocks = 0;    // block marks processed
  int64_t noTarget = 0;  // target class -1 or >= n: block skipped
  // Output class >= n, or -1 from a list cut short (fewer than n values):
  // kept as wrong only.
  int64_t noOutput = 0;
  // A whole output list without a value above 0, the network's regular
  // answer "none": kept as wrong, no irregularity.
  int64_t noWinner = 0;
  int64_t noImage = 0;         // pattern number outside the image list
  int64_t markWithoutDot = 0;  // number taken from the digits after '#'
};

bool hasIrregularities(const ResultFileReport& report);

// The stderr line for a file with irregular blocks ("" when there are none).
std::string describeIrregularities(const std::string& path, const ResultFileReport& report);

// The stderr line for a file with blocks without a winner, their count
// ("" when there are none): one line per file, however many there are.
std::string describeNoWinners(const std::string& path, const ResultFileReport& report);

// What a block's output values are, beyond the winner, as bits of
// ResultBlock::facts. They look at the first n values (n: the classes), as
// the decoder holds them.
enum ValueFact : uint16_t {
  kAllValues = 1,       // the list held n values or more
  kValuesInUnit = 2,    // each of the first n lies in [0, 1]
  kValuesSumToOne = 4,  // their sum, in double, lies within kSumTolerance of 1
  kSomeValueNegative = 8,
  // The block's first n values, divided by their sum, were kept (ScoreVectors):
  // it has n values or more, none below 0, and their sum is above 0 and
  // finite.
  kVectorKept = 16,
};
constexpr double kSumTolerance = 0.001;

// The values form a distribution, as predict_proba or a softmax gives one.
inline bool formsDistribution(uint16_t facts) {
  constexpr uint16_t kAll = kAllValues | kValuesInUnit | kValuesSumToOne;
  return (facts & kAll) == kAll;
}

// A block as the file gives it, before it meets the image list: only
// blocks with a target class below the matrix size. Beside the winner, the
// terms of the figures that need every value of the list, worked out while
// it is decoded (the values themselves are not kept).
struct ResultBlock {
  int32_t pattern = 0;  // the number after '#'
  int32_t target = -1;
  int32_t output = -1;  // may lie outside the matrix
  float value = 0.0f;   // the output list's best value as the decoder held it; 0: no winner
  // The target's value as the decoder held it; 0 when the list ends before
  // the target's position.
  float targetValue = 0.0f;
  // 1 + how many of the first n values lie strictly above the target's
  // (compared as floats): equal values count in the target's favour.
  uint16_t rank = 1;
  uint16_t facts = 0;  // ValueFact bits
  // Sum over the first n values of (value - [k = target])^2, in double.
  double brier = 0.0;
};
using ResultBlocks = platform::LargeVector<ResultBlock>;

// The terms of a block with target class `target` from the values its
// output list left in `held` (`taken` of them) with n classes.
void addValueTerms(const float* held, int32_t taken, int32_t n, ResultBlock& block);

// Per block, in block order, its first n values divided by their sum
// (valueSum), each the float of the quotient in double: the normalised
// vector confident learning takes; n zeros for a block without kVectorKept.
using ScoreVectors = platform::LargeVector<float>;

// The same of a file read in stretches: a piece per stretch, in order, the
// blocks of each after those of the piece before. A piece can be let go
// once it has been added up, so that a large file's vectors are never held
// twice, nor whole beside the matrix they go into.
using ScoreVectorPieces = std::vector<ScoreVectors>;

// Appends the block's vector to `vectors` and marks the block, or n zeros.
void keepScoreVector(const float* held, int32_t taken, int32_t n, ResultBlock& block,
                     ScoreVectors& vectors);

// The sum in double of `count` values as the distribution test takes it:
// the values at even and at odd positions each summed in order, then the
// two sums added.
inline double valueSum(const float* values, int32_t count) {
  double even = 0, odd = 0;
  int32_t k = 0;
  for (; k + 1 < count; k += 2) {
    even += static_cast<double>(values[k]);
    odd += static_cast<double>(values[k + 1]);
  }
  if (k < count) even += static_cast<double>(values[k]);
  return even + odd;
}

// Reads every block from `reader` for a matrix of classCount classes,
// which decides the class indexes that count; with more than 10 output
// units, value lists wrapped after every 10th value are joined. The report
// counts everything but the blocks without an image. With `vectors`, each
// block's normalised vector goes there.
ResultFileReport decodeResultBlocks(platform::LineReader& reader, int32_t classCount,
                                    ResultBlocks& blocks, ScoreVectors* vectors = nullptr);

// Opens a reader on the source's first line that begins at or after a
// byte; false when the source cannot be opened.
using StretchOpener = std::function<bool(platform::LineReader&, uint64_t)>;

// The same, read in stretches side by side (platform/line_stretches.h)
// from `starts` (ascending, the first 0): the first from `reader`, opened
// on the whole source, the others from readers that `open` gives. Gives
// what decodeResultBlocks gives, wherever the stretches begin; large files
// are read this way. `readError` tells whether any reader met one.
ResultFileReport decodeResultBlocksInStretches(platform::LineReader& reader,
                                               const StretchOpener& open, int32_t classCount,
                                               const std::vector<uint64_t>& starts,
                                               ResultBlocks& blocks, bool& readError,
                                               ScoreVectorPieces* vectors = nullptr);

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
  ScoreVectorPieces vectors;  // when asked for: one piece, or one per stretch
  int openError = 0;          // the error code of opening, when it failed
  bool readError = false;
};

// Reads the file (a file that cannot be opened reads as empty), with each
// block's normalised vector where `keepVectors`. Prints nothing: safe on a
// helper thread.
void decodeResultFile(const std::string& path, int32_t classCount, DecodedResultFile& decoded,
                      bool keepVectors = false);

// Prints "Buscando errores en <path>", counts the file read already into
// the matrix and the outcome list, and reports an unopenable file,
// irregular blocks and blocks without a winner on standard error.
ResultFileReport applyResultFile(const std::string& path, const DecodedResultFile& decoded,
                                 ConfusionMatrix& matrix, PatternOutcomes& outcomes,
                                 const ImageList& images);

}  // namespace reportgen

#endif
