/*
 * Reduces the confusions, run counts and image tallies of an architecture to the rates, tables,
 * counts and labels that pages show. No state is kept between calls: countClasses and countImages
 * write into the summary passed to them, and the other functions return new values. One order
 * matters: confusionTableOf takes its size from categoryPatterns, so that vector must be sized
 * first, as countClasses does, or the table comes out empty.
 */
#include "reportgen/tally/experiment_summary.h"

#include <cmath>
#include <limits>
#include <string>

#include "reportgen/util/shown_name.h"

namespace reportgen {

void countClasses(ArchitectureSummary& summary, size_t classes) {
  // Assigning, not adding, lets a second call with another class count start from zero.
  summary.categoryPatterns.assign(classes, 0);
  summary.categoryCorrect.assign(classes, 0);
  for (const FileConfusion& c : summary.confusions) {
    // Only the target is range-checked, because the output is compared with it and never used as
    // an index.
    if (c.target < 0 || static_cast<size_t>(c.target) >= classes) continue;
    summary.categoryPatterns[static_cast<size_t>(c.target)] += c.count;
    if (c.output == c.target) summary.categoryCorrect[static_cast<size_t>(c.target)] += c.count;
  }
}

FigureSpread figureSpread(const std::vector<double>& values) {
  FigureSpread s;
  double sum = 0;
  for (double v : values) {
    // A single NaN added to the sum would turn the mean and the deviation into NaN.
    if (std::isnan(v)) continue;
    sum += v;
    ++s.runs;
  }
  s.mean = s.runs > 0 ? sum / s.runs : NAN;
  if (s.runs < 2) {
    s.sd = NAN;
    return s;
  }
  // The squares need the finished mean, hence a second pass. For 0.5, 0.7 and 0.9 the mean is 0.7,
  // the squares add up to 0.08, and the root of 0.08 / 2 is 0.2.
  double squares = 0;
  for (double v : values)
    if (!std::isnan(v)) squares += (v - s.mean) * (v - s.mean);
  s.sd = std::sqrt(squares / (s.runs - 1));
  return s;
}

ErrorRateSpread errorRateSpread(const KindRuns& kind, double scale) {
  ErrorRateSpread s;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> rates;
  for (const RunCounts& r : kind.runs) {
    s.blocks += r.blocks;
    s.wrong += r.wrong;
    if (r.blocks <= 0) continue;
    double rate = scale * static_cast<double>(r.wrong) / static_cast<double>(r.blocks);
    rates.push_back(rate);
    // The size test makes the first rate both best and worst, since no rate could fall below the
    // initial 0. Strict comparisons keep the earlier run on a tie.
    if (rates.size() == 1 || rate < s.bestRate) {
      s.bestRun = r.run;
      s.bestRate = rate;
    }
    if (rates.size() == 1 || rate > s.worstRate) {
      s.worstRun = r.run;
      s.worstRate = rate;
    }
  }
  s.pooledRate =
      s.blocks > 0 ? scale * static_cast<double>(s.wrong) / static_cast<double>(s.blocks) : nan;
  s.overRuns = figureSpread(rates);
  if (rates.empty()) s.bestRate = s.worstRate = nan;
  return s;
}

ConfusionTable confusionTableOf(const ArchitectureSummary& arch, size_t kind,
                                const ClassNames& names) {
  const size_t n = arch.categoryPatterns.size();
  ConfusionTable table;
  for (size_t c = 0; c < n; ++c) table.labels.push_back(classLabel(names, static_cast<int32_t>(c)));
  table.counts.assign(n, std::vector<int64_t>(n, 0));
  table.noWinner.assign(n, 0);
  table.beyond.assign(n, 0);
  for (const FileConfusion& c : arch.confusions) {
    if (c.kind != kind || c.target < 0 || static_cast<size_t>(c.target) >= n) continue;
    const size_t t = static_cast<size_t>(c.target);
    // The sign is tested before the cast, as -1 converted to size_t would be huge and land in
    // beyond.
    if (c.output < 0)
      table.noWinner[t] += c.count;
    else if (static_cast<size_t>(c.output) >= n)
      table.beyond[t] += c.count;
    else
      table.counts[t][static_cast<size_t>(c.output)] += c.count;
  }
  return table;
}

void countImages(const TallyList& tallies, ArchitectureSummary& summary) {
  summary.images = summary.imagesNeverFailed = summary.imagesAlwaysFailed = 0;
  for (const CategoryTally& category : tallies) {
    for (const ImageTally& image : category.images) {
      ++summary.images;
      if (image.failures == 0) ++summary.imagesNeverFailed;
      if (image.failures == image.appearances) ++summary.imagesAlwaysFailed;
    }
  }
}

std::vector<size_t> kindsHeldOutFirst(const std::vector<std::string>& kinds) {
  std::vector<size_t> order;
  // The outer loop sets the order, and a kind not named here is dropped, so the result can be
  // shorter than kinds.
  for (const char* kind : {"test", "vali", "train"})
    for (size_t k = 0; k < kinds.size(); ++k)
      if (kinds[k] == kind) order.push_back(k);
  return order;
}

std::string architectureLabel(const ArchitectureSummary& arch) {
  const std::string number = std::to_string(arch.architecture);
  return arch.name.empty() ? number : number + " " + shownName(arch.name);
}

std::string architectureTitle(const ArchitectureSummary& arch) {
  return arch.name.empty() ? "Architecture " + architectureLabel(arch) : architectureLabel(arch);
}

}  // namespace reportgen
