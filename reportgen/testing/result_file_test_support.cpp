/*
 * Feeds the result-file decoder from a single line, a whole reader or a block of memory. The
 * single-line calls share a ClassDecoder, whose best value, winner and position count carry over
 * from one line to the next. The other two decode into blocks first.
 */
#include "reportgen/testing/result_file_test_support.h"

#include "platform/line_stretches.h"

namespace reportgen {

int32_t addClassLine(ClassDecoder& decoder, std::string_view line) {
  bool holdsHash = false;
  // The decoder's count runs on over all its lines, so the difference is this line's share: 10
  // before and 13 after gives 3.
  const int32_t before = decoder.values;
  scanClassLine(decoder.best, decoder.result, decoder.values, line, holdsHash);
  return decoder.values - before;
}

int32_t decodeClass(std::string_view line) {
  ClassDecoder decoder;
  addClassLine(decoder, line);
  return decoder.result;
}

ResultFileReport readResultFile(platform::LineReader& reader, ConfusionMatrix& matrix,
                                PatternOutcomes& outcomes, const ImageList& images) {
  ResultBlocks blocks;
  ResultFileReport report = decodeResultBlocks(reader, static_cast<int32_t>(matrix.size()), blocks);
  applyResultBlocks(blocks, matrix, outcomes, images, report);
  return report;
}

ResultFileReport decodeMemoryInStretches(std::string_view data, int32_t classCount,
                                         const std::vector<uint64_t>& starts, ResultBlocks& blocks,
                                         ScoreVectors* vectors) {
  platform::LineReader reader;
  platform::openMemoryLineReader(reader, data);
  // The opener holds only a view, so the bytes behind `data` must stay alive until decoding
  // returns.
  const StretchOpener open = [data](platform::LineReader& stretch, uint64_t from) {
    platform::openMemoryLineReaderAtLine(stretch, data, from);
    return true;
  };
  bool readError = false;
  ScoreVectorPieces pieces;
  const ResultFileReport report = decodeResultBlocksInStretches(
      reader, open, classCount, starts, blocks, readError, vectors ? &pieces : nullptr);
  if (vectors) {
    // Earlier contents are dropped, then the pieces are joined in their stored order.
    vectors->clear();
    for (const ScoreVectors& piece : pieces)
      vectors->insert(vectors->end(), piece.begin(), piece.end());
  }
  return report;
}

}  // namespace reportgen
