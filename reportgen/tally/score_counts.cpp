/*
 * Reduces blocks to counts and running sums, so that the results of several files merge by plain
 * addition. The list form of countScores hands its blocks one by one to the single-block form,
 * which does the top-k, bin and distribution counting in one pass. Both the bins filled there and
 * calibrationBin go through binOf, so they agree on every edge. Nothing is averaged here.
 */
#include "reportgen/tally/score_counts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace reportgen {

namespace {

// The edges i / 15, divided once, by the compiler (correctly rounded, as
// at run time).
constexpr std::array<double, kCalibrationBins + 1> edgesOfTheBins() {
  std::array<double, kCalibrationBins + 1> edges{};
  for (int32_t i = 0; i <= kCalibrationBins; ++i)
    edges[static_cast<size_t>(i)] = static_cast<double>(i) / kCalibrationBins;
  return edges;
}

constexpr std::array<double, kCalibrationBins + 1> kEdges = edgesOfTheBins();

// calibrationBin, inlined where a file's blocks are counted.
inline int32_t binOf(double value) {
  // Negated so that a NaN also ends in bin 0 and never reaches the integer conversion, which is
  // undefined for it.
  if (!(value > 0)) return 0;
  if (value >= 1) return kCalibrationBins - 1;
  // value * 15 is off by at most one step of the edges: the guess is
  // moved to the bin whose edges hold the value.
  int32_t bin = static_cast<int32_t>(value * kCalibrationBins);
  // The double 0.2 times 15 guesses bin 3, but 0.2 equals edge 3, which still belongs to bin 2, so
  // the guess drops by one.
  if (bin > 0 && value <= kEdges[static_cast<size_t>(bin)])
    --bin;
  else if (value > kEdges[static_cast<size_t>(bin) + 1])
    ++bin;
  return std::min(bin, kCalibrationBins - 1);
}

}  // namespace

double calibrationEdge(int32_t i) { return kEdges[static_cast<size_t>(i)]; }

int32_t calibrationBin(double value) { return binOf(value); }

void countScores(ScoreCounts& counts, const ResultBlock& block, int32_t classes) {
  ++counts.blocks;
  const bool winningClass = block.output >= 0 && block.output < classes;
  for (size_t k = 0; k < kTopKs.size(); ++k)
    counts.topK[k] += winningClass && block.rank <= kTopKs[k];
  // Wider than winningClass: an output beyond the classes still fills a bin.
  if (block.output >= 0) {
    ++counts.winners;
    counts.winnersAboveOne += block.value > 1.0f;
    CalibrationBin& bin = counts.bins[static_cast<size_t>(binOf(block.value))];
    ++bin.patterns;
    bin.correct += block.output == block.target;
    bin.valueSum += static_cast<double>(block.value);
  }
  // Exactly one of the four counters rises per block, so together they equal blocks.
  if (formsDistribution(block.facts)) {
    ++counts.distributions;
    counts.brierSum += block.brier;
    // Without the floor, one target value of 0 would make the whole sum infinite.
    counts.logLossSum -= std::log(std::max(static_cast<double>(block.targetValue), kLogLossFloor));
  } else if (!(block.facts & kAllValues)) {
    ++counts.shortLists;
  } else if (!(block.facts & kValuesInUnit)) {
    ++counts.valuesOutsideUnit;
  } else {
    ++counts.sumsOffOne;
  }
}

void countScores(ScoreCounts& counts, const ResultBlocks& blocks, int32_t classes) {
  for (const ResultBlock& block : blocks) countScores(counts, block, classes);
}

// The double sums round, so merging in another order may change their last digits.
void addScoreCounts(ScoreCounts& total, const ScoreCounts& more) {
  total.blocks += more.blocks;
  for (size_t k = 0; k < kTopKs.size(); ++k) total.topK[k] += more.topK[k];
  total.winners += more.winners;
  total.winnersAboveOne += more.winnersAboveOne;
  for (size_t b = 0; b < total.bins.size(); ++b) {
    total.bins[b].patterns += more.bins[b].patterns;
    total.bins[b].correct += more.bins[b].correct;
    total.bins[b].valueSum += more.bins[b].valueSum;
  }
  total.distributions += more.distributions;
  total.shortLists += more.shortLists;
  total.valuesOutsideUnit += more.valuesOutsideUnit;
  total.sumsOffOne += more.sumsOffOne;
  total.brierSum += more.brierSum;
  total.logLossSum += more.logLossSum;
}

}  // namespace reportgen
