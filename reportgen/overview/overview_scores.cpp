// What the overview shows of the values beyond the winner, per file kind:
// a line per architecture with its top-k accuracy, calibration errors,
// Brier score and log loss, and a reliability diagram per architecture
// (inline SVG, drawn without script: the bins' accuracy against their mean
// winning value, the diagonal of a perfect calibration, the bins' counts).
// And, per held-out kind, the class pairs most confused over all
// architectures, every count a link to its patterns in the explorer.
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "reportgen/figures/score_figures.h"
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

// Takes a share between 0 and 1, not a value already in percent: 0.8 becomes "80.00 %".
std::string percent(double fraction) { return formatFixed(100 * fraction, 2) + " %"; }

// Used for the figures that are not shares of patterns, so an ECE of 0.12 reads "0.1200".
std::string plain(double value) { return formatFixed(value, 4); }

// A figure with its spread over the runs, or n/a with the reason.
std::string figureText(const char* name, double pooled, const FigureSpread& spread, bool asPercent,
                       const std::string& note) {
  // The name goes into the page as it stands, while the note is escaped below, so callers must
  // pass a name that is already valid HTML.
  std::string text = std::string(name) + " ";
  // A pooled value that is not finite marks a figure that is not defined for these patterns. The
  // spread is then left out as well, and an empty note gives a bare "n/a" without brackets.
  if (!std::isfinite(pooled))
    return text + "n/a" + (note.empty() ? std::string() : " (" + escapeHtml(note) + ")");
  const auto form = [asPercent](double v) { return asPercent ? percent(v) : plain(v); };
  text += form(pooled);
  // The spread needs at least two runs and a finite deviation. With a single run the text ends
  // after the pooled value, as in "Brier 0.2500".
  if (spread.runs > 1 && std::isfinite(spread.sd))
    text += " <small>(" + form(spread.mean) + " &plusmn; " + form(spread.sd) + " over " +
            formatInt(spread.runs) + " runs)</small>";
  return text;
}

// Writes one complete list item per architecture, so the caller must have the list open. Both ways
// out of the function close the item themselves.
void writeScoreLine(FileWriter& page, const ArchitectureSummary& arch, const KindScoreFigures& m) {
  writeText(page, "<li>" + escapeHtml(architectureTitle(arch)) + ": ");
  if (m.counts.blocks == 0) {
    writeLine(page, "no patterns</li>");
    return;
  }
  std::vector<std::string> parts;
  for (size_t k = 0; k < kTopKs.size(); ++k) {
    // An undefined top-k is dropped from the line instead of shown as n/a, so lines can differ in
    // length. The index k runs in step over kTopKs, the pooled values and their spreads, which
    // must keep the same order.
    if (!std::isfinite(m.pooled.topK[k])) continue;
    const std::string name = "top-" + formatInt(kTopKs[k]);
    parts.push_back(figureText(name.c_str(), m.pooled.topK[k], m.topK[k], true, ""));
  }
  // The reason for an n/a is given once per group: the calibration note stands at ECE and not at
  // MCE, the distribution note at Brier and not at log loss. One winning value above 1 gives "ECE
  // n/a (1 of 10 winning values lie above 1), MCE n/a".
  parts.push_back(figureText("ECE", m.pooled.ece, m.ece, false, m.pooled.calibrationNote));
  parts.push_back(figureText("MCE", m.pooled.mce, m.mce, false, ""));
  parts.push_back(figureText("Brier", m.pooled.brier, m.brier, false, m.pooled.distributionNote));
  parts.push_back(figureText("log loss", m.pooled.logLoss, m.logLoss, false, ""));
  std::string line;
  // The comma goes before every part except the first, so omitted top-k figures leave no stray
  // separators.
  for (const std::string& part : parts) line += (line.empty() ? "" : ", ") + part;
  writeLine(page, line + "</li>");
}

// The reliability diagram of one architecture and kind: the plot of the
// bins' accuracy (y) against their mean winning value (x) over [0, 1]
// squared, and under it a strip with the bins' counts.
void writeReliabilityDiagram(FileWriter& page, const ArchitectureSummary& arch,
                             const std::string& kind, const KindScoreFigures& m) {
  // All sizes are in SVG units. The width is 30 + 180 + 10 = 220 and the height 10 + 180 + 18 + 40
  // + 6 = 254; the 18 between plot and strip hold the tick labels of the x axis.
  constexpr double kLeft = 30, kTop = 10, kSide = 180, kStrip = 40, kWidth = kLeft + kSide + 10;
  constexpr double kHeight = kTop + kSide + 18 + kStrip + 6;
  // Escaped here because it goes into the aria-label attribute as it is; escaping it again further
  // down would show the entities as text.
  const std::string title =
      escapeHtml(architectureTitle(arch)) + ", " + escapeHtml(kind) + ": reliability diagram";
  writeLine(page,
            "<figure class=\"chart reliability\"><svg xmlns=\"http://www.w3.org/2000/svg\" "
            "width=\"" +
                formatFixed(kWidth, 0) + "\" height=\"" + formatFixed(kHeight, 0) +
                "\" viewBox=\"0 0 " + formatFixed(kWidth, 0) + " " + formatFixed(kHeight, 0) +
                "\" role=\"img\" aria-label=\"" + title + "\">");
  // Both helpers map a value in [0, 1] to a coordinate already formatted as text. SVG's y grows
  // downwards, hence the 1 - v: a mean of 0.9 and an accuracy of 0.75 land at x = 30 + 162 = 192.0
  // and y = 10 + 45 = 55.0.
  const auto x = [&](double v) { return formatFixed(kLeft + kSide * v, 1); };
  const auto y = [&](double v) { return formatFixed(kTop + kSide * (1 - v), 1); };
  writeLine(page, "<rect x=\"" + x(0) + "\" y=\"" + y(1) + "\" width=\"" + formatFixed(kSide, 0) +
                      "\" height=\"" + formatFixed(kSide, 0) +
                      "\" fill=\"none\" stroke=\"#999\"/>");
  writeLine(page, "<line x1=\"" + x(0) + "\" y1=\"" + y(0) + "\" x2=\"" + x(1) + "\" y2=\"" + y(1) +
                      "\" stroke=\"#999\" stroke-dasharray=\"4 3\"/>");
  const std::pair<double, const char*> ticks[] = {{0.0, "0"}, {0.5, "0.5"}, {1.0, "1"}};
  for (const auto& [v, tick] : ticks) {
    writeLine(page, "<text x=\"" + x(v) + "\" y=\"" + formatFixed(kTop + kSide + 12, 1) +
                        "\" font-size=\"9\" text-anchor=\"middle\">" + tick + "</text>");
    writeLine(page, "<text x=\"" + formatFixed(kLeft - 4, 1) + "\" y=\"" + y(v) +
                        "\" font-size=\"9\" text-anchor=\"end\" dominant-baseline=\"middle\">" +
                        tick + "</text>");
  }
  // Starts at 1 so that the division for the bar heights has a divisor above zero even if every
  // bin is empty.
  int64_t most = 1;
  for (const CalibrationBin& bin : m.counts.bins) most = std::max(most, bin.patterns);
  std::string points;
  const double stripBottom = kHeight - 6, binWidth = kSide / kCalibrationBins;
  for (int32_t b = 0; b < kCalibrationBins; ++b) {
    const CalibrationBin& bin = m.counts.bins[static_cast<size_t>(b)];
    // An empty bin has no mean or accuracy, and dividing by its count would give no number. It
    // gets no dot, bar or label, and the line runs straight from the bin before it to the next one
    // with patterns.
    if (bin.patterns == 0) continue;
    const double n = static_cast<double>(bin.patterns);
    // A bin with 4 patterns, 3 of them right, and a value sum of 3.6 has accuracy 0.75 and mean
    // 0.9. The dot stands at the mean of the values, not at the middle of the bin.
    const double accuracy = static_cast<double>(bin.correct) / n, mean = bin.valueSum / n;
    // Shared by the dot and the bar of the bin. It asks for the edge at b + 1, so calibrationEdge
    // must also accept kCalibrationBins, the upper end of the last bin. Bin 13 reads "(0.867,
    // 0.933]".
    const std::string tip =
        "(" + formatFixed(calibrationEdge(b), 3) + ", " + formatFixed(calibrationEdge(b + 1), 3) +
        "]: " + formatInt(bin.patterns) + " patterns, " + formatInt(bin.correct) + " right (" +
        percent(accuracy) + "), mean value " + plain(mean);
    points += (points.empty() ? "" : " ") + x(mean) + "," + y(accuracy);
    writeLine(page, "<circle cx=\"" + x(mean) + "\" cy=\"" + y(accuracy) +
                        "\" r=\"3\" fill=\"#36c\"><title>" + tip + "</title></circle>");
    // Bars are scaled to the fullest bin of this diagram, so heights cannot be compared between
    // diagrams. The fullest one gets 30 of the strip's 40 units, which leaves room for the count
    // above it; beside a bin of 6 patterns, one of 4 is 20 high.
    const double barHeight = (kStrip - 10) * n / static_cast<double>(most);
    // Bars are placed by bin number on the same horizontal scale as the plot, so each stands below
    // the stretch of winning values it counts. Drawing starts one unit in and is two units
    // narrower, which keeps neighbours apart.
    const double barLeft = kLeft + binWidth * b;
    writeLine(page, "<rect x=\"" + formatFixed(barLeft + 1, 1) + "\" y=\"" +
                        formatFixed(stripBottom - barHeight, 1) + "\" width=\"" +
                        formatFixed(binWidth - 2, 1) + "\" height=\"" + formatFixed(barHeight, 1) +
                        "\" fill=\"#bbb\"><title>" + tip + "</title></rect>");
    writeLine(page, "<text x=\"" + formatFixed(barLeft + binWidth / 2, 1) + "\" y=\"" +
                        formatFixed(stripBottom - barHeight - 2, 1) +
                        "\" font-size=\"6\" text-anchor=\"middle\">" + formatInt(bin.patterns) +
                        "</text>");
  }
  // Points were collected in bin order, so the line runs from low to high winning values. With a
  // single filled bin there is no segment to draw and only its dot shows.
  if (!points.empty())
    writeLine(page, "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"#36c\"/>");
  // The ECE is printed without a check for n/a, so this function must only be called when the
  // pooled ECE is finite, as writeKindScores sees to.
  writeLine(page, "</svg><figcaption>" + escapeHtml(architectureTitle(arch)) +
                      ": accuracy against the mean winning value per bin, the bins' patterns "
                      "below; ECE " +
                      plain(m.pooled.ece) + "</figcaption></figure>");
}

// The index k is applied to every architecture while the heading takes its name from the first
// one, so all architectures must list the same kinds in the same order.
void writeKindScores(FileWriter& page, const ExperimentSummary& summary, size_t k) {
  const std::string& kind = summary.architectures.front().kinds[k].kind;
  writeLine(page, "<h3 id=\"scores-" + escapeHtml(kind) + "\">" + escapeHtml(kind) + "</h3>");
  // Computed once and used for both the list and the diagrams; entry a belongs to architecture a
  // of the summary.
  std::vector<KindScoreFigures> figures;
  for (const ArchitectureSummary& arch : summary.architectures)
    figures.push_back(kindScoreFigures(arch, k));
  writeLine(page, "<ul class=\"scores\">");
  for (size_t a = 0; a < figures.size(); ++a)
    writeScoreLine(page, summary.architectures[a], figures[a]);
  writeLine(page, "</ul>");
  bool anyDiagram = false;
  for (size_t a = 0; a < figures.size(); ++a) {
    if (!std::isfinite(figures[a].pooled.ece)) continue;
    // The wrapper is opened only at the first diagram, so a kind without any defined calibration
    // leaves no empty element behind. The same flag decides whether it is closed.
    if (!anyDiagram) writeLine(page, "<div class=\"reliability-diagrams\">");
    anyDiagram = true;
    writeReliabilityDiagram(page, summary.architectures[a], kind, figures[a]);
  }
  if (anyDiagram) writeLine(page, "</div>");
}

}  // namespace

// Needs at least one architecture, since front() on an empty vector is undefined. The kinds of
// that first architecture decide which sections are written.
void writeScoreSections(FileWriter& page, const ExperimentSummary& summary) {
  writeLine(page, "<h2 id=\"scores\">Scores beyond the winner</h2>");
  if (summary.architectures.front().kinds.empty()) {
    writeLine(page, "<p>No file kind was selected.</p>");
    return;
  }
  writeLine(
      page,
      "<p>Per file kind, over all runs (mean &plusmn; sd over the runs in brackets). "
      "<b>Top-k</b>: the share of the patterns whose target class is among the k highest "
      "values (equal values count for the target; no winner is a miss), where there are more "
      "than k classes. <b>ECE</b> and <b>MCE</b>: the mean and the largest gap between the "
      "accuracy and the mean winning value of the 15 bins (i/15, (i+1)/15] of the winning "
      "value, the first also holding 0, weighted by the bins' patterns; over the patterns with "
      "a winner, where every winning value lies in [0, 1]. <b>Brier</b>: the mean of "
      "&Sigma;<sub>k</sub> (value<sub>k</sub> &minus; [k = target])&sup2;; <b>log loss</b>: "
      "the mean of &minus;ln max(target value, 10<sup>&minus;15</sup>); both only where every "
      "pattern's values lie in [0, 1] and sum to 1 within 0.001. Each value is the float the "
      "reader holds. scikit-learn's <code>top_k_accuracy_score</code>, "
      "<code>calibration_curve(n_bins=15)</code> and <code>log_loss</code> give the same on "
      "the same values where no values tie; calibration.csv has every bin.</p>");
  for (size_t k = 0; k < summary.architectures.front().kinds.size(); ++k)
    writeKindScores(page, summary, k);
}

namespace {

// The most pairs a table shows.
constexpr size_t kMostConfusedPairs = 20;

// The slots of byArchitecture follow the order of the summary's architectures, and total is kept
// equal to their sum.
struct PairCounts {
  int64_t total = 0;
  std::vector<int64_t> byArchitecture;
};

// Makes a count that links to the patterns behind it. With `all` set the link says arch=all, and
// the caller passes 0 as the architecture number.
std::string pairLink(int32_t architecture, bool all, const std::string& kind, int32_t target,
                     int32_t output, int64_t count) {
  PatternView view;
  view.architecture = architecture;
  view.allArchitectures = all;
  view.kind = kind;
  view.target = target;
  view.output = formatInt(output);
  return countLink(explorerHref("", view), count);
}

void writeMostConfusedKind(FileWriter& page, const ExperimentSummary& summary,
                           const std::string& kind) {
  const std::vector<ArchitectureSummary>& archs = summary.architectures;
  // Keyed by target, then output. The map's sorted order matters later, as it decides between
  // pairs with equal counts.
  std::map<std::pair<int32_t, int32_t>, PairCounts> pairs;
  for (size_t a = 0; a < archs.size(); ++a) {
    for (const FileConfusion& c : archs[a].confusions) {
      // The kind number of a confusion is an index into the kinds of its own architecture, so
      // kinds are matched by name. A negative output means no winner, and an output equal to the
      // target is a right answer; neither is a confusion.
      if (archs[a].kinds[c.kind].kind != kind || c.output < 0 || c.output == c.target) continue;
      PairCounts& counts = pairs[{c.target, c.output}];
      // Sets up a zero for every architecture when the pair is first met and changes nothing
      // afterwards. An architecture that never confused the pair thus still has a slot for its
      // table cell.
      counts.byArchitecture.resize(archs.size(), 0);
      counts.total += c.count;
      counts.byArchitecture[a] += c.count;
    }
  }
  writeLine(page,
            "<h3 id=\"most-confused-" + escapeHtml(kind) + "\">" + escapeHtml(kind) + "</h3>");
  if (pairs.empty()) {
    writeLine(page, "<p>No pattern of this kind was taken for another class.</p>");
    return;
  }
  // Copied into a vector because a map cannot be reordered by its counts. The copy starts in key
  // order and the stable sort keeps that for ties: 0 to 1 and 2 to 1, three times each, stay in
  // this order, ahead of 1 to 0 with one.
  std::vector<std::pair<std::pair<int32_t, int32_t>, PairCounts>> ranked(pairs.begin(),
                                                                         pairs.end());
  // Most often first; equal counts in the order of the pair.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.second.total > b.second.total; });
  // Must come after the sort, so that the pairs cut off are the least frequent ones.
  if (ranked.size() > kMostConfusedPairs) ranked.resize(kMostConfusedPairs);
  writeLine(page, "<table class=\"sortable\" id=\"confused-pairs-" + escapeHtml(kind) + "\">");
  writeText(page,
            "<thead><tr><th class=\"name\">Target</th><th class=\"name\">Taken for</th>"
            "<th>All architectures</th>");
  for (const ArchitectureSummary& arch : archs)
    writeText(page, "<th>" + escapeHtml(architectureTitle(arch)) + "</th>");
  writeLine(page, "</tr></thead>");
  writeLine(page, "<tbody>");
  for (const auto& [pair, counts] : ranked) {
    const auto [target, output] = pair;
    // The cell shows the class label, while data-value holds the bare class number, which lets the
    // column be sorted by number instead of by text.
    writeText(page, "<tr><td class=\"name\" data-value=\"" + formatInt(target) + "\">" +
                        escapeHtml(classLabel(summary.classNames, target)) +
                        "</td><td class=\"name\" data-value=\"" + formatInt(output) + "\">" +
                        escapeHtml(classLabel(summary.classNames, output)) + "</td>");
    writeText(page, "<td data-value=\"" + formatInt(counts.total) + "\">" +
                        pairLink(0, true, kind, target, output, counts.total) + "</td>");
    // Runs over the architectures in the same order as the header cells above, zeros included, so
    // the columns stay aligned.
    for (size_t a = 0; a < archs.size(); ++a)
      writeText(page, "<td data-value=\"" + formatInt(counts.byArchitecture[a]) + "\">" +
                          pairLink(archs[a].architecture, false, kind, target, output,
                                   counts.byArchitecture[a]) +
                          "</td>");
    writeLine(page, "</tr>");
  }
  writeLine(page, "</tbody>");
  writeLine(page, "</table>");
}

}  // namespace

void writeMostConfusedSections(FileWriter& page, const ExperimentSummary& summary) {
  std::vector<std::string> heldOut;
  // Every kind not named "train" counts as held out. The list comes from the first architecture
  // alone, so a kind found only in a later one would get no table.
  for (const KindRuns& kind : summary.architectures.front().kinds)
    if (kind.kind != "train") heldOut.push_back(kind.kind);
  // Returns before the heading, so a report on training files alone has no trace of this section.
  // A held-out kind without confusions, in contrast, keeps its heading and gets a sentence saying
  // so.
  if (heldOut.empty()) return;
  writeLine(page, "<h2 id=\"most-confused\">Most confused over all architectures</h2>");
  writeLine(page,
            "<p>Per held-out file kind, the pairs of classes (target, the class it was taken "
            "for) that the architectures confused most often, their patterns summed over every "
            "architecture and run, and each architecture's own count: fastai's "
            "<code>most_confused</code> over all the models at once. Patterns without a winner "
            "are no pair; the " +
                formatInt(static_cast<int64_t>(kMostConfusedPairs)) +
                " most frequent pairs are shown, equal counts in the order of the classes, and "
                "confusions.csv has them all.</p>");
  for (const std::string& kind : heldOut) writeMostConfusedKind(page, summary, kind);
}

}  // namespace reportgen
