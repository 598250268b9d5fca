/*
 * Compares the architectures kind by kind in two passes. The first pools each one's counts over
 * its runs into an error rate and picks the lowest; the second tests every other one that has
 * patterns against that best, adjusts the p-values together and turns them into verdicts.
 * Architectures without patterns keep the default verdict, and the fields for comparisons over
 * runs are left at their defaults.
 */
#include "reportgen/figures/architecture_comparison.h"

#include <cmath>

namespace reportgen {

std::vector<KindComparison> compareArchitectures(const ExperimentSummary& summary,
                                                 const PairedOutcomes& paired) {
  std::vector<KindComparison> kinds;
  const std::vector<ArchitectureSummary>& archs = summary.architectures;
  // The first architecture sets the kinds; the others must hold the same ones in the same order,
  // since they are read by the same index.
  const size_t kindCount = archs.empty() ? 0 : archs.front().kinds.size();
  for (size_t k = 0; k < kindCount; ++k) {
    KindComparison kind;
    kind.kind = archs.front().kinds[k].kind;
    for (size_t a = 0; a < archs.size(); ++a) {
      ArchitectureRate rate;
      rate.architecture = a;
      for (const RunCounts& run : archs[a].kinds[k].runs) {
        // Pooling weights runs by size: 1 wrong of 10 and 30 of 100 give 31/110, about 0.28, not
        // the mean 0.2.
        rate.patterns += run.blocks;
        rate.wrong += run.wrong;
      }
      rate.errorRate = rate.patterns > 0
                           ? static_cast<double>(rate.wrong) / static_cast<double>(rate.patterns)
                           : NAN;
      rate.interval = wilsonInterval(rate.wrong, rate.patterns);
      kind.rates.push_back(rate);
    }
    kind.best = kind.rates.size();
    for (size_t a = 0; a < kind.rates.size(); ++a) {
      // A NaN rate must not become the best, as no later rate would compare below it.
      if (kind.rates[a].patterns == 0) continue;
      if (kind.best == kind.rates.size() ||
          kind.rates[a].errorRate < kind.rates[kind.best].errorRate)
        kind.best = a;
    }
    if (kind.best < kind.rates.size()) {
      kind.rates[kind.best].verdict = Verdict::Best;
      const int32_t bestNumber = archs[kind.best].architecture;
      std::vector<size_t> others;
      std::vector<double> pValues;
      for (size_t a = 0; a < kind.rates.size(); ++a) {
        ArchitectureRate& rate = kind.rates[a];
        if (a == kind.best || rate.patterns == 0) continue;
        rate.paired = pairArchitectures(paired, k, bestNumber, archs[a].architecture);
        rate.p = mcNemarExact(rate.paired.onlyFirstRight, rate.paired.onlySecondRight);
        others.push_back(a);
        pValues.push_back(rate.p);
      }
      const std::vector<double> adjusted = holmAdjust(pValues);
      for (size_t i = 0; i < others.size(); ++i) {
        ArchitectureRate& rate = kind.rates[others[i]];
        rate.pHolm = adjusted[i];
        const bool significant = rate.pHolm < 0.05;
        const int64_t b = rate.paired.onlyFirstRight, c = rate.paired.onlySecondRight;
        // The best is chosen on pooled rates, but b and c count paired patterns only, so the test
        // can also favour the other architecture.
        rate.verdict = significant && b > c   ? Verdict::Worse
                       : significant && c > b ? Verdict::Better
                                              : Verdict::NotDistinguishable;
      }
    }
    kinds.push_back(kind);
  }
  return kinds;
}

const char* verdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::Best:
      return "the best";
    case Verdict::NotDistinguishable:
      return "not distinguishable from the best at 5 %";
    case Verdict::Worse:
      return "worse than the best";
    case Verdict::Better:
      return "better than the best on the paired patterns";
    case Verdict::NoPatterns:
      return "no patterns";
    case Verdict::NoTest:
      return "no test";
  }
  return "";
}

}  // namespace reportgen
