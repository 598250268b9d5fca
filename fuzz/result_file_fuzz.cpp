// Fuzzes the result-file reader with its class decoding. The first byte
// picks the matrix size (1 to 32 classes, so wrapped lists of 11 and more
// values are read too) and the second how many image names the matching
// pattern file had (and where the file is split for reading in stretches);
// the rest is the result file. Every block must come out as a plain reader
// without any fast path reads it, with the target's value and rank, the
// terms of the figures beyond the winner and the normalised vector, and the
// same when read in stretches.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jobs.h"
#include "platform/line_reader.h"
#include "platform/numbers.h"
#include "reportgen/catalog/image_catalog.h"
#include "reportgen/input/result_file.h"
#include "reportgen/testing/image_names_test_support.h"
#include "reportgen/testing/result_file_reference.h"
#include "reportgen/testing/result_file_test_support.h"

namespace {

// The same block, every float and double compared by its bits.
bool sameBlock(const reportgen::ResultBlock& a, const reportgen::ResultBlock& b) {
  return a.pattern == b.pattern && a.target == b.target && a.output == b.output &&
         std::memcmp(&a.value, &b.value, sizeof a.value) == 0 &&
         std::memcmp(&a.targetValue, &b.targetValue, sizeof a.targetValue) == 0 &&
         a.rank == b.rank && a.facts == b.facts &&
         std::memcmp(&a.brier, &b.brier, sizeof a.brier) == 0;
}

// Every block's terms beyond the winner and its normalised vector as the
// plain rule works them out from the output list's held values.
void checkTermsAsReference(const std::vector<reportgen::ReferenceBlock>& blocks,
                           const reportgen::ResultBlocks& whole,
                           const reportgen::ScoreVectors& vectors, int32_t units) {
  size_t term = 0;
  for (const reportgen::ReferenceBlock& b : blocks) {
    if (b.target < 0 || b.target >= units) continue;
    if (term == whole.size()) std::abort();
    const reportgen::ResultBlock& got = whole[term++];
    const reportgen::ReferenceTerms terms = reportgen::referenceTerms(b.held, units, b.target);
    const uint16_t facts =
        static_cast<uint16_t>((terms.allValues ? reportgen::kAllValues : 0) |
                              (terms.inUnit ? reportgen::kValuesInUnit : 0) |
                              (terms.sumsToOne ? reportgen::kValuesSumToOne : 0) |
                              (terms.negative ? reportgen::kSomeValueNegative : 0));
    const std::vector<float> vector = reportgen::referenceVector(b.held, units);
    const size_t at = (term - 1) * static_cast<size_t>(units);
    for (int32_t k = 0; k < units; ++k) {
      const float want = vector.empty() ? 0.0f : vector[static_cast<size_t>(k)];
      if (std::memcmp(&vectors[at + static_cast<size_t>(k)], &want, sizeof want) != 0) std::abort();
    }
    if (std::memcmp(&got.targetValue, &terms.targetValue, sizeof got.targetValue) != 0 ||
        got.rank != terms.rank ||
        got.facts != (facts | (vector.empty() ? 0 : reportgen::kVectorKept)) ||
        std::memcmp(&got.brier, &terms.brier, sizeof got.brier) != 0)
      std::abort();
  }
  if (term != whole.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The readers on one thread: jobs run in turn, and no input pays for
  // starting helper threads.
  static const bool inTurn = (platform::setJobHelpers(0), true);
  (void)inTurn;
  if (size < 2) return 0;
  const size_t n = 1 + data[0] % 32;
  const size_t names = data[1];
  std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

  reportgen::ConfusionMatrix matrix(n, std::vector<int32_t>(n, 0));
  reportgen::ImageCatalog catalog = reportgen::makeImageCatalog("");
  reportgen::ImageList images;
  for (size_t i = 0; i < names; ++i)
    images.push_back(reportgen::addImageName(catalog, "img" + std::to_string(i)));
  reportgen::PatternOutcomes outcomes;
  platform::LineReader reader;
  platform::openMemoryLineReader(reader, bytes);
  reportgen::ResultFileReport report = reportgen::readResultFile(reader, matrix, outcomes, images);

  if (matrix.size() != n) std::abort();
  int64_t counted = 0;
  for (const auto& row : matrix) {
    if (row.size() != n) std::abort();
    for (int32_t c : row) {
      if (c < 0) std::abort();
      counted += c;
    }
  }
  // Every block is counted at most once, in the matrix and in the list.
  if (counted > report.blocks) std::abort();
  if (static_cast<int64_t>(outcomes.size()) > report.blocks) std::abort();
  for (const reportgen::PatternOutcome& o : outcomes) {
    if (o.target < 0 || o.target >= static_cast<int32_t>(n)) std::abort();
    // An output class beyond the matrix is kept as a wrong answer.
    if (o.output < -1) std::abort();
    if (o.image < 0 || o.image >= static_cast<int32_t>(names)) std::abort();
    // A winner's value as held is 0 or more: it is 0 when the winning value
    // lies below the smallest single-precision number (6e-66), which still
    // wins, as it is above 0; without a winner the value is 0.
    if (o.output >= 0 ? !(o.value >= 0.0f) : o.value != 0.0f) std::abort();
  }
  (void)reportgen::describeIrregularities(".\\res\\fuzz.res", report);
  (void)reportgen::describeNoWinners(".\\res\\fuzz.res", report);

  // The same blocks, counts and outcomes as the plain reader.
  const int32_t units = static_cast<int32_t>(n);
  const std::vector<reportgen::ReferenceBlock> blocks = reportgen::referenceBlocks(bytes, units);
  if (report.blocks != static_cast<int64_t>(blocks.size())) std::abort();
  reportgen::ConfusionMatrix expected(n, std::vector<int32_t>(n, 0));
  size_t next = 0;
  int64_t noWinner = 0, noOutput = 0;
  for (const reportgen::ReferenceBlock& b : blocks) {
    if (b.target < 0 || b.target >= units) continue;
    if (b.output < 0 && b.outputValues >= units)
      ++noWinner;
    else if (b.output < 0 || b.output >= units)
      ++noOutput;
    if (b.output >= 0 && b.output < units) ++expected[b.target][b.output];
    if (b.pattern < 1 || b.pattern > static_cast<int32_t>(names)) continue;
    if (next == outcomes.size()) std::abort();
    const reportgen::PatternOutcome& o = outcomes[next++];
    const reportgen::ReferenceTerms terms = reportgen::referenceTerms(b.held, units, b.target);
    if (o.image != images[static_cast<size_t>(b.pattern - 1)] || o.target != b.target ||
        o.output != b.output || std::memcmp(&o.value, &b.value, sizeof o.value) != 0 ||
        std::memcmp(&o.targetValue, &terms.targetValue, sizeof o.targetValue) != 0 ||
        o.rank != terms.rank)
      std::abort();
  }
  if (next != outcomes.size() || matrix != expected) std::abort();
  if (report.noWinner != noWinner || report.noOutput != noOutput) std::abort();

  // Read in stretches from starts the second byte spreads over the file:
  // the same blocks and counts as one reading.
  std::vector<uint64_t> starts = {0};
  if (bytes.size() > 1) {
    const uint64_t step = 1 + (static_cast<uint64_t>(data[1]) * 7919u) % bytes.size();
    for (uint64_t at = step; at < bytes.size() && starts.size() < 5; at += step)
      starts.push_back(at);
  }
  reportgen::ResultBlocks whole;
  platform::openMemoryLineReader(reader, bytes);
  reportgen::ScoreVectors wholeVectors, stretchVectors;
  const reportgen::ResultFileReport one =
      reportgen::decodeResultBlocks(reader, units, whole, &wholeVectors);
  reportgen::ResultBlocks stretches;
  const reportgen::ResultFileReport split =
      reportgen::decodeMemoryInStretches(bytes, units, starts, stretches, &stretchVectors);
  if (wholeVectors.size() != whole.size() * n || stretchVectors.size() != wholeVectors.size() ||
      (!wholeVectors.empty() && std::memcmp(wholeVectors.data(), stretchVectors.data(),
                                            wholeVectors.size() * sizeof(float)) != 0))
    std::abort();
  if (stretches.size() != whole.size() || split.blocks != one.blocks ||
      split.noTarget != one.noTarget || split.noOutput != one.noOutput ||
      split.noWinner != one.noWinner || split.markWithoutDot != one.markWithoutDot)
    std::abort();
  for (size_t k = 0; k < whole.size(); ++k)
    if (!sameBlock(stretches[k], whole[k])) std::abort();
  checkTermsAsReference(blocks, whole, wholeVectors, units);

  // Each line on its own through decodeClass: a position or -1.
  platform::openMemoryLineReader(reader, bytes);
  std::string_view line;
  while (platform::readLine(reader, line)) {
    int32_t c = reportgen::decodeClass(line);
    if (c < -1 || c > static_cast<int32_t>(line.size())) std::abort();
  }
  return 0;
}
