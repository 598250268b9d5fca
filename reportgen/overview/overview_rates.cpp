// The error-rate sections of the overview, one per file kind: how often
// each architecture erred with the 95 % interval of that rate, how sure it
// is that the best is better (the exact paired test with Holm's
// adjustment), and the same as a picture (inline SVG, drawn without
// script and printed as it is).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "reportgen/overview/overview_sections.h"
#include "reportgen/util/explorer_links.h"
#include "reportgen/util/html5_page.h"
#include "reportgen/util/html_escape.h"
#include "reportgen/util/number_format.h"

namespace reportgen {

namespace {

using platform::FileWriter;
using platform::writeLine;
using platform::writeText;

// The stars are HTML entities, so they are joined to a name after it has been escaped; escaping
// the whole would print the entity's letters.
const char* const kFullStar = "&#9733;";
const char* const kHollowStar = "&#9734;";

// Gives an empty string, not null, for the other verdicts, because callers look at the first
// character to decide whether to add a space and the mark.
const char* markOf(Verdict verdict) {
  if (verdict == Verdict::Best) return kFullStar;
  if (verdict == Verdict::NotDistinguishable) return kHollowStar;
  return "";
}

// Escapes the name for use in an id but changes nothing else, so a link to a section must use the
// kind's name as it stands.
std::string kindId(const std::string& kind) { return escapeHtml(kind); }

// `k` is the position of this kind in each architecture's `kinds` and must belong to `kind`: the
// pooled figures come from `kind`, the spread over the runs from kinds[k]. A mismatch would mix
// two kinds in one row.
void writeRatesTable(FileWriter& page, const ExperimentSummary& summary, const KindComparison& kind,
                     size_t k) {
  writeLine(page, "<table class=\"sortable\" id=\"rates-" + kindId(kind.kind) + "\">");
  writeLine(page,
            "<thead><tr><th class=\"name\">Architecture</th><th>Error, pooled (95 % "
            "interval)</th><th>Mean &plusmn; sd over runs</th><th>Best run</th><th>Worst "
            "run</th></tr></thead>");
  writeLine(page, "<tbody>");
  for (const ArchitectureRate& rate : kind.rates) {
    const ArchitectureSummary& arch = summary.architectures[rate.architecture];
    // The spread's rates are already in percent and are printed as they are, whereas
    // rate.errorRate and the interval are fractions and are multiplied by 100 below.
    const ErrorRateSpread spread = errorRateSpread(arch.kinds[k]);
    const std::string number = formatInt(arch.architecture);
    const char* mark = markOf(rate.verdict);
    writeLine(page, "<tr><td class=\"name\" data-value=\"" + number + "\">" +
                        escapeHtml(architectureLabel(arch)) +
                        (*mark ? std::string(" ") + mark : std::string()) + "</td>");
    const bool best = rate.verdict == Verdict::Best;
    // Without patterns there is no interval to give, so the brackets are left out too.
    const std::string interval = rate.patterns > 0
                                     ? " (" + formatFixed(100 * rate.interval.low, 2) + "&ndash;" +
                                           formatFixed(100 * rate.interval.high, 2) + ")"
                                     : "";
    // Both counts open their patterns in the explorer.
    PatternView patterns;
    // The filter for the total is filled in first and then copied, so the link for the wrong
    // patterns differs from it in the result alone.
    patterns.architecture = arch.architecture;
    patterns.kind = kind.kind;
    PatternView wrong = patterns;
    wrong.result = "wrong";
    writeLine(page, std::string("<td") + (best ? " class=\"best\"" : "") + " data-value=\"" +
                        sortValue(100 * rate.errorRate) + "\">" +
                        formatFixed(100 * rate.errorRate, 2) + " %" + interval + " <small>(" +
                        countLink(explorerHref("", wrong), rate.wrong) + "/" +
                        countLink(explorerHref("", patterns), rate.patterns) + ")</small></td>");
    // With one run there is no spread to show.
    const std::string meanAndSd = spread.overRuns.runs == 0 ? std::string("n/a")
                                  : spread.overRuns.runs == 1
                                      ? std::string("one run")
                                      : formatFixed(spread.overRuns.mean, 2) + " &plusmn; " +
                                            formatFixed(spread.overRuns.sd, 2) + " %";
    writeLine(page,
              "<td data-value=\"" + sortValue(spread.overRuns.mean) + "\">" + meanAndSd + "</td>");
    // This branch writes both remaining cells and closes the row itself before moving on; without
    // them the row would have fewer cells than the five headings.
    if (spread.overRuns.runs == 0) {
      writeLine(page, "<td data-value=\"\">n/a</td><td data-value=\"\">n/a</td></tr>");
      continue;
    }
    writeLine(page, "<td data-value=\"" + sortValue(spread.bestRate) + "\">run " +
                        formatInt(spread.bestRun) + ": " + formatFixed(spread.bestRate, 2) +
                        " %</td>");
    writeLine(page, "<td data-value=\"" + sortValue(spread.worstRate) + "\">run " +
                        formatInt(spread.worstRun) + ": " + formatFixed(spread.worstRate, 2) +
                        " %</td></tr>");
  }
  writeLine(page, "</tbody>");
  writeLine(page, "</table>");
}

// Each architecture's pooled rate as a dot on its 95 % interval, on one
// axis in percent; the best a filled dot, its ties hollow ones.
void writeIntervalChart(FileWriter& page, const ExperimentSummary& summary,
                        const KindComparison& kind) {
  // Starting at 0.01 gives the axis a length of at least 1 %, even when the rates are zero or no
  // architecture has patterns, so the divisions by axisEnd hold. The upper ends of the intervals
  // are compared, not the rates, so the longest line still fits.
  double top = 0.01;
  for (const ArchitectureRate& rate : kind.rates)
    if (rate.patterns > 0) top = std::max(top, rate.interval.high);
  // An upper end of 3.4 % gives an axis to 5 %, with a tick at each full percent.
  const double axisEnd = roundAxisEnd(100 * top);
  const double tick = axisEnd / 5;
  // Names start at x = 10 and have the space up to 150; the 20 units right of the axis leave room
  // for half of the last tick's label.
  const double left = 150, right = 620, rowHeight = 26, head = 16;
  // One row for each architecture, with or without patterns. The 34 units below the rows hold the
  // axis at 4 and the tick labels' baseline at 22.
  const double height = head + rowHeight * static_cast<double>(kind.rates.size()) + 34;
  // Takes a fraction, not a percentage: with an axis to 5 %, 0.02 lands at 150 + 470 * 2 / 5 =
  // 338. The ticks below are already in percent and so compute their position themselves.
  auto x = [&](double fraction) { return left + (right - left) * (100 * fraction) / axisEnd; };
  const std::string title = "Pooled error rate of each architecture (" + escapeHtml(kind.kind) +
                            "), with its 95 % interval";
  writeLine(page, "<figure class=\"chart\"><svg id=\"chart-" + kindId(kind.kind) +
                      "\" xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"" +
                      formatFixed(height, 1) + "\" viewBox=\"0 0 640 " + formatFixed(height, 1) +
                      "\" role=\"img\" aria-label=\"" + title + "\">");
  writeLine(page, "<title>" + title + "</title>");
  const double axisY = head + rowHeight * static_cast<double>(kind.rates.size()) + 4;
  writeLine(page, "<line x1=\"" + formatFixed(left, 1) + "\" y1=\"" + formatFixed(axisY, 1) +
                      "\" x2=\"" + formatFixed(right, 1) + "\" y2=\"" + formatFixed(axisY, 1) +
                      "\" stroke=\"#333\" stroke-width=\"1\"/>");
  for (int t = 0; t <= 5; ++t) {
    const double value = tick * t;
    const double tx = left + (right - left) * value / axisEnd;
    writeLine(page, "<line x1=\"" + formatFixed(tx, 1) + "\" y1=\"" + formatFixed(axisY, 1) +
                        "\" x2=\"" + formatFixed(tx, 1) + "\" y2=\"" + formatFixed(axisY + 5, 1) +
                        "\" stroke=\"#333\"/><text x=\"" + formatFixed(tx, 1) + "\" y=\"" +
                        formatFixed(axisY + 18, 1) +
                        "\" font-size=\"11\" text-anchor=\"middle\" class=\"tick\">" +
                        formatSignificant(value, 3) + " %</text>");
  }
  for (size_t i = 0; i < kind.rates.size(); ++i) {
    const ArchitectureRate& rate = kind.rates[i];
    // The middle of the row, so the first one is at 16 + 13 = 29; the name's baseline lies 4 lower
    // to look centred on the line.
    const double y = head + rowHeight * static_cast<double>(i) + rowHeight / 2;
    const ArchitectureSummary& arch = summary.architectures[rate.architecture];
    const std::string number = formatInt(arch.architecture);
    const char* mark = markOf(rate.verdict);
    writeLine(page, "<text x=\"10\" y=\"" + formatFixed(y + 4, 1) +
                        "\" font-size=\"13\" class=\"label\">" +
                        escapeHtml(architectureTitle(arch)) +
                        (*mark ? std::string(" ") + mark : std::string()) + "</text>");
    // The name is already written, so an architecture without patterns keeps its row and the
    // others stay in line.
    if (rate.patterns == 0) continue;
    const bool filled = rate.verdict == Verdict::Best;
    const bool hollow = rate.verdict == Verdict::NotDistinguishable;
    // The best and its ties share a colour and differ in the fill; the rest are filled dots in
    // grey.
    const char* colour = filled || hollow ? "#1a7f37" : "#555";
    // The circle follows the line because SVG paints in document order: a hollow dot's white fill
    // has to cover the interval running behind it.
    writeLine(page, "<g class=\"interval\" data-architecture=\"" + number + "\"><line x1=\"" +
                        formatFixed(x(rate.interval.low), 1) + "\" y1=\"" + formatFixed(y, 1) +
                        "\" x2=\"" + formatFixed(x(rate.interval.high), 1) + "\" y2=\"" +
                        formatFixed(y, 1) + "\" stroke=\"" + colour +
                        "\" stroke-width=\"3\"/><circle cx=\"" + formatFixed(x(rate.errorRate), 1) +
                        "\" cy=\"" + formatFixed(y, 1) + "\" r=\"6\" stroke=\"" + colour +
                        "\" stroke-width=\"2\" fill=\"" + (hollow ? "#fff" : colour) + "\"/></g>");
  }
  writeLine(page,
            "</svg><figcaption>" + title +
                ". Filled: the best; hollow: not distinguishable from it.</figcaption></figure>");
}

// Reads summary.architectures[kind.best] at once, so the caller must have made sure that there is
// a best architecture.
void writeComparisonTable(FileWriter& page, const ExperimentSummary& summary,
                          const KindComparison& kind) {
  const ArchitectureSummary& bestArch = summary.architectures[kind.best];
  const std::string bestNumber = formatInt(bestArch.architecture);
  writeLine(page, "<table class=\"sortable\" id=\"comparison-" + kindId(kind.kind) + "\">");
  writeLine(page,
            "<thead><tr><th class=\"name\">Architecture</th><th>Best</th><th>Paired "
            "patterns</th><th>Only the best right</th><th>Only this one right</th><th>p</th><th>p, "
            "adjusted</th><th class=\"name\">Verdict</th><th class=\"name\">Verdict over "
            "the runs</th></tr></thead>");
  writeLine(page, "<tbody>");
  bool any = false;
  for (const ArchitectureRate& rate : kind.rates) {
    // The best is not compared with itself, and without patterns there is nothing to pair. `any`
    // records whether a row is left after this.
    if (rate.verdict == Verdict::Best || rate.verdict == Verdict::NoPatterns) continue;
    any = true;
    const ArchitectureSummary& arch = summary.architectures[rate.architecture];
    const std::string number = formatInt(arch.architecture);
    writeLine(page, "<tr><td class=\"name\" data-value=\"" + number + "\">" +
                        escapeHtml(architectureLabel(arch)) + "</td><td data-value=\"" +
                        bestNumber + "\">" + escapeHtml(architectureLabel(bestArch)) + "</td>");
    // Each count opens its pairs of patterns in the explorer.
    PatternView pairs;
    // The best is the first of the pair and this row's architecture the second. The counts in
    // rate.paired are linked on that footing, so swapping the two here would make the links open
    // the opposite patterns.
    pairs.architecture = summary.architectures[kind.best].architecture;
    pairs.paired = true;
    pairs.versus = summary.architectures[rate.architecture].architecture;
    pairs.kind = kind.kind;
    PatternView onlyBest = pairs;
    // `result` speaks of the best and `versusResult` of the other architecture, matching
    // onlyFirstRight; the next view is the mirror image for onlySecondRight.
    onlyBest.result = "right";
    onlyBest.versusResult = "wrong";
    PatternView onlyThis = pairs;
    onlyThis.result = "wrong";
    onlyThis.versusResult = "right";
    // Listed in the order of the column headings. The pointers refer to this iteration's local
    // views and must not outlive it.
    const std::pair<int64_t, const PatternView*> counts[] = {
        {rate.paired.paired, &pairs},
        {rate.paired.onlyFirstRight, &onlyBest},
        {rate.paired.onlySecondRight, &onlyThis}};
    for (const auto& count : counts)
      writeText(page, "<td data-value=\"" + formatInt(count.first) + "\">" +
                          countLink(explorerHref("", *count.second), count.first) + "</td>");
    // data-value keeps the p-values unrounded beside the shortened text. That text is escaped,
    // while both verdicts go into the page as they come and so have to be valid HTML already.
    writeLine(page, "<td data-value=\"" + formatShortest(rate.p) + "\">" +
                        escapeHtml(formatPValue(rate.p)) + "</td><td data-value=\"" +
                        formatShortest(rate.pHolm) + "\">" + escapeHtml(formatPValue(rate.pHolm)) +
                        "</td><td class=\"name verdict\">" + verdictText(rate.verdict) +
                        "</td><td class=\"name run-verdict\">" + runVerdictCell(rate.overRuns) +
                        "</td></tr>");
  }
  // Keeps the table from standing empty; the cell spans the nine columns of the heading, so a new
  // column must be counted here too.
  if (!any)
    writeLine(page,
              "<tr><td class=\"name\" colspan=\"9\">No other architecture has patterns of "
              "this kind.</td></tr>");
  writeLine(page, "</tbody>");
  writeLine(page, "</table>");
}

}  // namespace

// Returns the smallest of 1, 2, 5 or 10 times a power of ten that is not below the given
// percentage. The two loops first bring `step` to the power of ten at or below it: for 34 it rises
// to 10, for 0.3 it falls to 0.1. The value must be finite, as the first loop ends when `step`
// outgrows it. For zero the second loop stops near 1e-9, so the result stays above zero and can be
// divided by.
double roundAxisEnd(double topPercent) {
  // Found by multiplying and dividing only, so that every system draws the
  // same picture.
  double step = 1;
  while (step * 10 <= topPercent) step *= 10;
  while (step > topPercent && step > 1e-9) step /= 10;
  // For 34 the steps 10 and 20 are too small and 50 is taken; for 0.3 it is 0.5, and for 7 the
  // factor 10 is needed. An exact power such as 10 is kept.
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * step >= topPercent) {
      // `step` is changed inside the loop that tests it, so the loop has to end here; a further
      // factor would multiply the value already scaled.
      step *= factor;
      break;
    }
  }
  return step;
}

// Writes the legend once, then a section for each kind: rates table, agreement line, interval
// chart, paired comparison, test and chart over the runs, and ranks. The texts refer to each other
// as above and below, so moving a part means checking its wording.
void writeRateSections(FileWriter& page, const ExperimentSummary& summary,
                       const std::vector<KindComparison>& comparisons) {
  writeLine(page, "<h2>Error rates by file kind</h2>");
  if (comparisons.empty()) {
    writeLine(page, "<p>No file kind was selected.</p>");
    return;
  }
  // The first piece is made a std::string because the stars are plain character pointers, which
  // cannot be added to a literal.
  writeLine(
      page,
      std::string("<p class=\"legend-text\">The error rate is the share of patterns classified "
                  "wrongly (a pattern without a winning output counts as wrong), pooled over "
                  "all runs, with its 95 % Wilson interval. ") +
          kFullStar + " marks the best architecture of a file kind (the lowest pooled rate); " +
          kHollowStar +
          " marks those not distinguishable from it: the exact paired test (McNemar) over "
          "the patterns both classified, Holm-adjusted over the kind's architectures, finds "
          "no difference at 5 %. Click a column heading to sort.</p>");
  writeLine(page,
            "<p class=\"legend-text\" id=\"disagreement\">Beside each verdict of the paired "
            "test stands that of the corrected resampled t-test over the runs (below). The "
            "paired test takes the test patterns as the only source of chance and pools every "
            "run, so a small lead over many patterns is significant even when it changes from "
            "one run to the next. The t-test also counts that each run trains on other data: "
            "it asks whether the lead holds from run to run, so with few runs or a lead that "
            "swaps between them it finds no difference where the paired test finds one, and "
            "a steady lead over a few patterns can be significant for it alone.</p>");
  // The names are collected in the order of `comparisons`, so the positions that come back can be
  // used as indices into it.
  std::vector<std::string> kinds;
  for (const KindComparison& kind : comparisons) kinds.push_back(kind.kind);
  // `k` is the kind's original position, not its place on the page. The same value picks the
  // comparison and, further down, the entry in each architecture's `kinds`, so a running counter
  // must not take its place.
  for (const size_t k : kindsHeldOutFirst(kinds)) {
    const KindComparison& kind = comparisons[k];
    writeLine(page, "<h3 id=\"kind-" + kindId(kind.kind) + "\">" + escapeHtml(kind.kind) + "</h3>");
    if (kind.kind == "train")
      writeLine(page,
                "<p class=\"fit\">The training files measure the fit: how well each "
                "architecture learned the patterns it was trained on, not how well it "
                "generalises to patterns it has not seen; the held-out kinds above say that.</p>");
    // Comes before the check for a best architecture, so the table still lists the architectures
    // when none of them has patterns.
    writeRatesTable(page, summary, kind, k);
    // An index past the rates stands for "no best". The check has to precede the parts below,
    // which look up the best architecture by this index.
    if (kind.best >= kind.rates.size()) {
      writeLine(page, "<p>No architecture has patterns of this kind.</p>");
      continue;
    }
    writeAgreementLine(page, summary, k);
    writeIntervalChart(page, summary, kind);
    writeLine(page, "<p>Paired with the best, architecture " +
                        escapeHtml(architectureLabel(summary.architectures[kind.best])) +
                        ", on the same runs and pattern numbers:</p>");
    writeComparisonTable(page, summary, kind);
    writeRunTestSection(page, summary, kind, k);
    writeRunChart(page, summary, kind, k);
    // Takes no `k`, since the ranks in `kind` bring their own list of architectures and runs.
    writeRankSection(page, summary, kind);
  }
}

}  // namespace reportgen
