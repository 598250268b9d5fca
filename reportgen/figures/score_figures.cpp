/*
 * Turns score counts into ratios: top-k shares, calibration errors, Brier score and log loss.
 * scoreFigures works on one set of counts and gives NaN where a figure is undefined, with a note
 * for calibration and distributions. kindScoreFigures applies it to each run that has blocks and
 * again to the counts summed over the runs, so pooled figures weigh patterns while the spreads
 * weigh runs.
 */
#include "reportgen/figures/score_figures.h"

#include <algorithm>
#include <cmath>

#include "reportgen/figures/class_metrics.h"
#include "reportgen/util/number_format.h"

namespace reportgen {

namespace {

double share(int64_t part, int64_t whole) {
  return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : NAN;
}

void calibrate(const ScoreCounts& counts, ScoreFigures& figures) {
  figures.ece = figures.mce = NAN;
  if (counts.winners == 0) {
    figures.calibrationNote = "no pattern has a winner";
    return;
  }
  // A single winning value above 1 voids both errors for the whole set, since the bins compare
  // values with accuracies, which end at 1.
  if (counts.winnersAboveOne > 0) {
    figures.calibrationNote = formatInt(counts.winnersAboveOne) + " of " +
                              formatInt(counts.winners) + " winning values lie above 1";
    return;
  }
  double ece = 0, mce = 0;
  for (const CalibrationBin& bin : counts.bins) {
    if (bin.patterns == 0) continue;
    const double patterns = static_cast<double>(bin.patterns);
    const double gap =
        std::fabs(static_cast<double>(bin.correct) / patterns - bin.valueSum / patterns);
    // A bin with 4 of 16 winners, 3 of them correct and a value sum of 2, has the gap |0.75 - 0.5|
    // = 0.25 and adds 0.0625.
    ece += patterns / static_cast<double>(counts.winners) * gap;
    mce = std::max(mce, gap);
  }
  figures.ece = ece;
  figures.mce = mce;
}

void scoreDistributions(const ScoreCounts& counts, ScoreFigures& figures) {
  figures.brier = figures.logLoss = NAN;
  if (counts.blocks == 0) {
    figures.distributionNote = "no patterns";
    return;
  }
  if (counts.distributions < counts.blocks) {
    std::string note = "the values of " + formatInt(counts.blocks - counts.distributions) + " of " +
                       formatInt(counts.blocks) + " patterns form no distribution:";
    const char* separator = " ";
    const auto reason = [&](int64_t count, const char* what) {
      if (count == 0) return;
      note += separator + std::string(what) + formatInt(count);
      separator = ", ";
    };
    reason(counts.shortLists, "fewer values than classes: ");
    reason(counts.valuesOutsideUnit, "a value outside [0, 1]: ");
    reason(counts.sumsOffOne, "not summing to 1 within 0.001: ");
    figures.distributionNote = note;
    return;
  }
  const double blocks = static_cast<double>(counts.blocks);
  figures.brier = counts.brierSum / blocks;
  figures.logLoss = counts.logLossSum / blocks;
}

}  // namespace

ScoreFigures scoreFigures(const ScoreCounts& counts, int32_t classes) {
  ScoreFigures figures;
  // With k classes or fewer every target would rank within k, so the share would say nothing.
  for (size_t k = 0; k < kTopKs.size(); ++k)
    figures.topK[k] = classes > kTopKs[k] ? share(counts.topK[k], counts.blocks) : NAN;
  calibrate(counts, figures);
  scoreDistributions(counts, figures);
  return figures;
}

KindScoreFigures kindScoreFigures(const ArchitectureSummary& arch, size_t kind) {
  KindScoreFigures m;
  if (kind >= arch.kinds.size()) {
    m.pooled = scoreFigures(m.counts, 0);
    return m;
  }
  const int32_t classes = static_cast<int32_t>(classCountOf(arch));
  std::array<std::vector<double>, kTopKs.size()> topK;
  std::vector<double> ece, mce, brier, logLoss;
  for (const RunCounts& run : arch.kinds[kind].runs) {
    addScoreCounts(m.counts, run.scores);
    if (run.scores.blocks == 0) continue;
    const ScoreFigures figures = scoreFigures(run.scores, classes);
    m.runs.push_back({run.run, figures});
    // NaN figures go in as well; figureSpread leaves them out of its mean and its run count.
    for (size_t k = 0; k < kTopKs.size(); ++k) topK[k].push_back(figures.topK[k]);
    ece.push_back(figures.ece);
    mce.push_back(figures.mce);
    brier.push_back(figures.brier);
    logLoss.push_back(figures.logLoss);
  }
  // Not the mean of the runs' figures: 5/10, 7/10 and 10/20 pool to 22/40 = 0.55, while their mean
  // is 0.567.
  m.pooled = scoreFigures(m.counts, classes);
  for (size_t k = 0; k < kTopKs.size(); ++k) m.topK[k] = figureSpread(topK[k]);
  m.ece = figureSpread(ece);
  m.mce = figureSpread(mce);
  m.brier = figureSpread(brier);
  m.logLoss = figureSpread(logLoss);
  return m;
}

}  // namespace reportgen
