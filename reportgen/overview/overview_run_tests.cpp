// The comparison with the best over the runs, per file kind: the corrected
// resampled t-test and the Bayesian correlated t-test of each architecture
// against the best, with what they take from the pattern files and what
// their probabilities mean.
#include <cmath>
#include <string>

#include "reportgen/figures/run_comparison.h"
#include "reportgen/overview/overview_sections.h"
#include "reportgen/util/html_escape.h"
#include "reportgen/util/number_format.h"

namespace reportgen {

namespace {

using platform::FileWriter;
using platform::writeLine;

// Writes, for one file kind, the HTML section that sets the architectures against the kind's best
// over the runs: heading, legend, then a sortable table. The section writer first settles whether
// there is a row to show; if so it writes the legend once and a row per remaining architecture.
// The test results arrive finished in each rate's overRuns, and the code here formats them or puts
// "n/a" or a reason in their place. The index k and the kind passed beside it must mean the same
// kind, since the pattern counts are looked up by k and the rest is read from the kind.
std::string kindId(const std::string& kind) { return escapeHtml(kind); }

// A sortable cell: its value, its text ("n/a" when the value is not
// finite).
std::string cell(double value, const std::string& text) {
  // The text goes in as HTML, so callers escape it. They also format it before the finite check,
  // so a formatter may be handed NaN; its result is then dropped.
  return "<td data-value=\"" + formatShortest(value) + "\">" +
         (std::isfinite(value) ? text : std::string(kNotAvailable)) + "</td>";
}

// A difference in percentage points, with its sign.
std::string signedPoints(double fraction) {
  const std::string text = formatFixed(100 * fraction, 2);
  // Only the plus is added here, a negative number bringing its own minus: 0.0123 gives "+1.23",
  // -0.004 gives "-0.40".
  return fraction > 0 ? "+" + text : text;
}

std::string percentText(double fraction) { return formatSignificant(100 * fraction, 3); }

// The runs (from 1) whose pattern counts leave the kind's ratio unknown.
std::string runsWithoutCounts(const ExperimentSummary& summary, size_t k) {
  std::string runs;
  for (const RunPatterns& p : summary.runPatterns) {
    // The train count is the divisor of the ratio, so it must be above 0. A run whose list of
    // kinds is too short for k counts as unknown instead of being read past its end.
    if (k < p.kinds.size() && p.train > 0 && p.kinds[k] >= 0) continue;
    runs += (runs.empty() ? "" : ", ") + formatInt(p.run);
  }
  return runs;
}

void writeLegend(FileWriter& page, const ExperimentSummary& summary, const KindComparison& kind,
                 size_t k) {
  const std::string rope = percentText(kind.rope);
  // The singular hangs on the formatted text, so a rope of 0.01 reads "1 percentage point" and
  // 0.005 "0.5 percentage points".
  const std::string points = rope + (rope == "1" ? " percentage point" : " percentage points");
  const std::string file = escapeHtml(kind.kind) + "&lt;r&gt;.pat";
  writeLine(
      page,
      "<p class=\"legend-text\">Each architecture against the best, run by run: d is its error "
      "rate minus the best's in one run, over the J runs in which both have patterns of this "
      "kind. The <em>corrected resampled t-test</em> (Nadeau and Bengio, 2003) takes t = "
      "mean(d) / &radic;((1/J + n<sub>test</sub>/n<sub>train</sub>) s&sup2;), s&sup2; the "
      "sample variance of d, with J &minus; 1 degrees of freedom and a two-sided p, "
      "Holm-adjusted over the kind's architectures; the verdict is taken at 5 % from the "
      "adjusted p. With fewer than two paired runs there is no test; where every run differs by "
      "the same amount (s&sup2; = 0) p is 1 for no difference and there is no p otherwise. The "
      "<em>Bayesian correlated t-test</em> (Corani and Benavoli, 2015) takes Student's t with "
      "J &minus; 1 degrees of freedom, centred at mean(d) with the same scale, as what is known "
      "of the difference. The rope, its region of practical equivalence, is &plusmn;" +
          points +
          " of error rate: <em>P(worse)</em> is the probability that this architecture's error "
          "rate lies more than " +
          points + " above the best's, <em>P(within the rope)</em> that the two lie within " +
          points +
          " of each other (practically equal), <em>P(better)</em> that it lies more "
          "than " +
          points + " below.</p>");
  // The k in this text is the number of folds, not the parameter: 10 folds test on 1/10 and train
  // on 9/10 of the patterns, a ratio of 1/9. The paragraph stays open in the string because up to
  // two sentences may follow.
  std::string counts =
      "<p class=\"legend-text\">n<sub>test</sub>/n<sub>train</sub> is the mean, over the paired "
      "runs, of the patterns of the run's " +
      file +
      " over those of its train&lt;r&gt;.pat, as the files' headers count them (\"No. of "
      "patterns : \"); with k folds it is about 1/(k &minus; 1). A run whose "
      "pat\\train&lt;r&gt;.pat "
      "(or " +
      file +
      ") is missing, gives no count or counts no pattern is left out of that mean, its "
      "difference still counting; where no paired run has both counts there is no t-test.";
  if (kind.kind == "train") counts += " For the training files themselves it is 1.";
  // Looks at every run in runPatterns, whichever architectures are paired in it; an empty result
  // drops the sentence.
  const std::string missing = runsWithoutCounts(summary, k);
  if (!missing.empty()) counts += " Runs without both counts here: " + missing + ".";
  writeLine(page, counts + "</p>");
}

// The row's twelve cells are spread over three writes and must keep the order of the header in
// writeRunTestSection. Both rate.architecture and kind.best are used as unchecked indexes into
// summary.architectures.
void writeRow(FileWriter& page, const ExperimentSummary& summary, const KindComparison& kind,
              const ArchitectureRate& rate) {
  const ArchitectureSummary& arch = summary.architectures[rate.architecture];
  const ArchitectureSummary& best = summary.architectures[kind.best];
  const RunComparison& c = rate.overRuns;
  const CorrectedTest& t = c.test;
  // Gates t alone: p and the adjusted p are passed on as they are, so a p can stand beside "n/a"
  // for t.
  const bool tested = t.state == RunTestState::Tested;
  // A NaN pWorse stands for all three probabilities being absent, and turns all three cells into
  // "n/a".
  const bool bayes = !std::isnan(t.pWorse);
  writeLine(page, "<tr><td class=\"name\" data-value=\"" + formatInt(arch.architecture) + "\">" +
                      escapeHtml(architectureTitle(arch)) + "</td><td class=\"name\">" +
                      escapeHtml(architectureTitle(best)) + "</td><td data-value=\"" +
                      formatInt(t.runs) + "\">" + formatInt(t.runs) + "</td>" +
                      cell(100 * t.meanDifference, signedPoints(t.meanDifference)) +
                      cell(t.ratio, formatFixed(t.ratio, 3)));
  writeLine(page, cell(tested ? t.t : NAN, formatFixed(t.t, 2)) +
                      cell(t.p, escapeHtml(formatPValue(t.p))) +
                      cell(c.pHolm, escapeHtml(formatPValue(c.pHolm))) +
                      "<td class=\"name run-verdict\">" + runVerdictCell(c) + "</td>");
  writeLine(page, cell(bayes ? t.pWorse : NAN, formatFixed(t.pWorse, 3)) +
                      cell(bayes ? t.pRope : NAN, formatFixed(t.pRope, 3)) +
                      cell(bayes ? t.pBetter : NAN, formatFixed(t.pBetter, 3)) + "</tr>");
}

}  // namespace

// The verdict is asked first, and the state only explains a missing one. The result is HTML,
// entities included, and goes into the cell unescaped.
std::string runVerdictCell(const RunComparison& overRuns) {
  if (overRuns.verdict != Verdict::NoTest) return runVerdictText(overRuns.verdict);
  switch (overRuns.test.state) {
    case RunTestState::NoRatio:
      return "no test: no paired run has both pattern counts";
    case RunTestState::ConstantDifference:
      return "no test: every run differs by the same amount (s&sup2; = 0)";
    // Only a count of 0 is told apart here; any other count reads as one paired run.
    default:
      return overRuns.test.runs == 0 ? "no test: no run in which both have patterns"
                                     : "no test: one paired run";
  }
}

void writeRunTestSection(FileWriter& page, const ExperimentSummary& summary,
                         const KindComparison& kind, size_t k) {
  writeLine(page, "<h4 id=\"runs-" + kindId(kind.kind) + "\">Against the best over the runs (" +
                      escapeHtml(kind.kind) + ")</h4>");
  bool others = false;
  // Tests the rate's own verdict, not the one over the runs: an architecture that has patterns but
  // shares no run with the best still gets a row, which gives the reason.
  for (const ArchitectureRate& rate : kind.rates)
    others = others || (rate.verdict != Verdict::Best && rate.verdict != Verdict::NoPatterns);
  // The heading is already out, so its id exists on the page even when no table follows.
  if (!others) {
    writeLine(page, "<p>No other architecture has patterns of this kind.</p>");
    return;
  }
  writeLegend(page, summary, kind, k);
  writeLine(page, "<table class=\"sortable\" id=\"run-tests-" + kindId(kind.kind) + "\">");
  writeLine(page,
            "<thead><tr><th class=\"name\">Architecture</th><th class=\"name\">Best</th><th>Runs "
            "paired</th><th>Mean difference, points</th><th>n<sub>test</sub>/n<sub>train</sub></"
            "th><th>t</th><th>p</th><th>p, adjusted</th><th class=\"name\">Verdict over the "
            "runs</th><th>P(worse)</th><th>P(within the rope)</th><th>P(better)</th></tr></thead>");
  writeLine(page, "<tbody>");
  for (const ArchitectureRate& rate : kind.rates) {
    // Must match the condition that set others, or the table could come out empty or rows be lost.
    if (rate.verdict == Verdict::Best || rate.verdict == Verdict::NoPatterns) continue;
    writeRow(page, summary, kind, rate);
  }
  writeLine(page, "</tbody>");
  writeLine(page, "</table>");
}

}  // namespace reportgen
