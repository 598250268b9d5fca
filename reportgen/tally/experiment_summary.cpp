#include "reportgen/tally/experiment_summary.h"

#include <cmath>
#include <limits>

namespace reportgen {

void countClasses(ArchitectureSummary& summary, size_t classes) {
  summary.categoryPatterns.assign(classes, 0);
  summary.categoryCorrect.assign(classes, 0);
  for (const FileConfusion& c : summary.confusions) {
    if (c.target < 0 || static_cast<size_t>(c.target) >= classes) continue;
    summary.categoryPatterns[static_cast<size_t>(c.target)] += c.count;
    if (c.output == c.target) summary.categoryCorrect[static_cast<size_t>(c.target)] += c.count;
  }
}

RunSpread spreadOf(const KindRuns& kind, double scale) {
  RunSpread s;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  double sum = 0;
  std::vector<double> rates;
  for (const RunCounts& r : kind.runs) {
    s.blocks += r.blocks;
    s.wrong += r.wrong;
    if (r.blocks <= 0) continue;
    double rate = scale * static_cast<double>(r.wrong) / static_cast<double>(r.blocks);
    rates.push_back(rate);
    sum += rate;
    if (s.runsWithBlocks == 0 || rate < s.bestRate) {
      s.bestRun = r.run;
      s.bestRate = rate;
    }
    if (s.runsWithBlocks == 0 || rate > s.worstRate) {
      s.worstRun = r.run;
      s.worstRate = rate;
    }
    ++s.runsWithBlocks;
  }
  s.pooledRate =
      s.blocks > 0 ? scale * static_cast<double>(s.wrong) / static_cast<double>(s.blocks) : nan;
  if (rates.empty()) {
    s.meanRate = s.sampleStdDev = s.bestRate = s.worstRate = nan;
    return s;
  }
  s.meanRate = sum / static_cast<double>(rates.size());
  if (rates.size() < 2) {
    s.sampleStdDev = nan;
  } else {
    double squares = 0;
    for (double r : rates) squares += (r - s.meanRate) * (r - s.meanRate);
    s.sampleStdDev = std::sqrt(squares / static_cast<double>(rates.size() - 1));
  }
  return s;
}

}  // namespace reportgen
