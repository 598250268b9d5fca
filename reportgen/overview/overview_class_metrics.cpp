// What the overview shows beyond the error rate: per file kind the
// precision, recall and F1 of every class for each architecture, shaded
// like the success table, and under each rates table a line with the
// accuracy, macro F1 and Cohen's kappa. The table stays readable with many
// classes and architectures: its head stays at the top of the window and
// the class column at its left while the page scrolls; the intervals and
// counts of a cell are in its tooltip and in classes.csv.
#include <charconv>
#include <cmath>

#include "reportgen/figures/class_metrics.h"
#include "reportgen/overview/overview_sections.h"
#include "reportgen/util/html5_page.h"
#include "reportgen/util/html_escape.h"
#include "reportgen/util/number_format.h"

namespace reportgen {

namespace {

using platform::FileWriter;
using platform::writeLine;
using platform::writeText;

const char* const kGroupLine = "border-left: 2px solid #555";

std::string intervalText(const Interval& interval) {
  return std::isfinite(interval.low) ? ", 95 % interval " + formatFixed(interval.low, 3) +
                                           "&ndash;" + formatFixed(interval.high, 3)
                                     : "";
}

// A figure's cell: shaded by its value, sorted by it, its counts and
// interval in the tooltip; the first of an architecture's group with a
// line at its left.
std::string figureCell(double value, const std::string& title, bool first = false) {
  return "<td style=\"background: " + shade(100 * value) +
         (first ? std::string("; ") + kGroupLine : "") + "\" data-value=\"" +
         formatShortest(value) + "\" title=\"" + title + "\">" + formatFixed(value, 3) + "</td>";
}

std::string kindId(const std::string& kind) { return escapeHtml(kind); }

const char* const kHeadCell = "background: #eee; font-weight: bold; text-align: center";
const char* const kStickyName = "position: sticky; left: 0; background: #fff; min-width: 8em";

// The head of a kind's table; it stays in view while the rows scroll by.
// Its first row, the architectures over their three columns, is not
// sortable (td, not th), so that the columns of the second row are those
// of the body.
void writeKindTableHead(FileWriter& page, const std::vector<ArchitectureSummary>& archs) {
  writeText(page, "<thead style=\"position: sticky; top: 0; z-index: 1\"><tr><td style=\"" +
                      std::string(kHeadCell) +
                      "; position: sticky; left: 0; z-index: 2\"></td><td style=\"" + kHeadCell +
                      "\"></td>");
  for (const ArchitectureSummary& a : archs)
    writeText(page, "<td colspan=\"3\" style=\"" + std::string(kHeadCell) + "; " + kGroupLine +
                        "\">" + escapeHtml(architectureTitle(a)) + "</td>");
  writeLine(page, "</tr>");
  writeText(page,
            "<tr><th class=\"name\" style=\"position: sticky; left: 0; z-index: 2\">Class</th>"
            "<th>Patterns</th>");
  for (size_t a = 0; a < archs.size(); ++a)
    writeText(page, "<th style=\"" + std::string(kGroupLine) +
                        "\">Precision</th><th>Recall</th><th>F1</th>");
  writeLine(page, "</tr></thead>");
}

// The row of class `c`: its patterns, then each architecture's figures.
void writeClassRow(FileWriter& page, const ExperimentSummary& summary,
                   const std::vector<KindClassMetrics>& metrics, size_t c) {
  int64_t fewest = -1, most = 0;
  for (const KindClassMetrics& m : metrics) {
    const int64_t support = c < m.classes.size() ? m.classes[c].counts.support : 0;
    if (fewest < 0 || support < fewest) fewest = support;
    if (support > most) most = support;
  }
  const int32_t index = static_cast<int32_t>(c);
  writeText(page, "<tr><td class=\"name\" style=\"" + std::string(kStickyName) +
                      "\" data-value=\"" + formatInt(index) + "\">" +
                      escapeHtml(classLabel(summary.classNames, index)) + "</td>");
  // The patterns of the class; a range where the architectures read
  // different result files.
  writeText(page, "<td data-value=\"" + formatInt(most) + "\">" +
                      (fewest == most ? formatInt(most)
                                      : formatInt(fewest) + "&ndash;" + formatInt(most)) +
                      "</td>");
  for (const KindClassMetrics& m : metrics) {
    const ClassScores s = c < m.classes.size() ? m.classes[c] : scoreClass(ClassCounts());
    const std::string correct = formatInt(s.counts.correct);
    writeText(page, figureCell(s.precision,
                               "precision: " + correct + " of " + formatInt(s.counts.predicted) +
                                   " predictions" + intervalText(s.precisionInterval),
                               true));
    writeText(page,
              figureCell(s.recall, "recall: " + correct + " of " + formatInt(s.counts.support) +
                                       " patterns" + intervalText(s.recallInterval)));
    writeText(page,
              figureCell(s.f1, "F1: 2 &times; " + correct + " / (" + formatInt(s.counts.support) +
                                   " + " + formatInt(s.counts.predicted) + ")"));
  }
  writeLine(page, "</tr>");
}

void writeKindTable(FileWriter& page, const ExperimentSummary& summary, size_t k) {
  const std::vector<ArchitectureSummary>& archs = summary.architectures;
  const std::string& kind = archs.front().kinds[k].kind;
  std::vector<KindClassMetrics> metrics;
  size_t classes = 0;
  for (const ArchitectureSummary& a : archs) {
    metrics.push_back(k < a.kinds.size() ? kindClassMetrics(a, k) : KindClassMetrics());
    if (metrics.back().classes.size() > classes) classes = metrics.back().classes.size();
  }
  writeLine(page, "<h3 id=\"class-scores-" + kindId(kind) + "\">" + escapeHtml(kind) + "</h3>");
  // A row for every class that some architecture has patterns of or
  // predicted.
  std::vector<size_t> rows;
  for (size_t c = 0; c < classes; ++c) {
    for (const KindClassMetrics& m : metrics) {
      if (c < m.classes.size() && m.classes[c].counts.support + m.classes[c].counts.predicted > 0) {
        rows.push_back(c);
        break;
      }
    }
  }
  if (rows.empty()) {
    writeLine(page, "<p>No class has patterns of this kind.</p>");
    return;
  }
  writeLine(page, "<table class=\"sortable\" id=\"classes-" + kindId(kind) + "\">");
  writeKindTableHead(page, archs);
  writeLine(page, "<tbody>");
  for (size_t c : rows) writeClassRow(page, summary, metrics, c);
  writeLine(page, "</tbody>");
  writeLine(page, "</table>");
}

// "92.34 %" with its interval, from fractions.
std::string percentWithInterval(double value, const Interval& interval) {
  std::string text = formatFixed(100 * value, 2) + " %";
  if (std::isfinite(interval.low))
    text += " (" + formatFixed(100 * interval.low, 2) + "&ndash;" +
            formatFixed(100 * interval.high, 2) + ")";
  return text;
}

std::string spreadText(const FigureSpread& spread, bool percent) {
  const auto figure = [percent](double v) {
    return percent ? formatFixed(100 * v, 2) : formatFixed(v, 3);
  };
  return figure(spread.mean) + " &plusmn; " +
         (std::isfinite(spread.sd) ? figure(spread.sd) : std::string(kNotAvailable)) +
         (percent ? " %" : "");
}

}  // namespace

void writeAgreementLine(FileWriter& page, const ExperimentSummary& summary, size_t kind) {
  writeText(page, "<p class=\"agreement\">");
  bool first = true;
  for (const ArchitectureSummary& a : summary.architectures) {
    if (kind >= a.kinds.size()) continue;
    const KindClassMetrics m = kindClassMetrics(a, kind);
    writeText(page, std::string(first ? "" : "<br>") + escapeHtml(architectureTitle(a)) + ": ");
    first = false;
    if (m.pooled.patterns <= 0) {
      writeText(page, "no patterns");
      continue;
    }
    writeText(page, "accuracy " +
                        percentWithInterval(m.pooled.accuracy, m.pooled.accuracyInterval) +
                        ", macro F1 " + formatFixed(m.pooled.macroF1, 3) + ", &kappa; " +
                        formatFixed(m.pooled.kappa, 3));
    if (m.runs.size() > 1)
      writeText(page,
                " <small>(mean &plusmn; sd over " + formatInt(static_cast<int64_t>(m.runs.size())) +
                    " runs: " + spreadText(m.accuracy, true) + ", " + spreadText(m.macroF1, false) +
                    ", " + spreadText(m.kappa, false) + ")</small>");
  }
  writeLine(page, "</p>");
}

void writeClassMetricsSections(FileWriter& page, const ExperimentSummary& summary) {
  writeLine(page, "<h2 id=\"class-scores\">Precision, recall and F1 per class</h2>");
  if (summary.architectures.front().kinds.empty()) {
    writeLine(page, "<p>No file kind was selected.</p>");
    return;
  }
  writeLine(
      page,
      "<p>Per file kind, over all runs. <b>Precision</b>: the share of the patterns given to a "
      "class that belong to it; <b>recall</b>: the share of the class's patterns given to it; "
      "<b>F1</b>: their harmonic mean, 2&nbsp;&times;&nbsp;correct / (patterns + predictions). "
      "A pattern without a winning output counts among its class's patterns as not correct and "
      "is no prediction of any class. A class that is never predicted has precision n/a, not 0, "
      "and F1 0; a class with neither patterns nor predictions is left out. Hover over a cell "
      "for its counts and 95 % Wilson interval; classes.csv has them all. These are the figures "
      "of scikit-learn's <code>precision_recall_fscore_support</code> with the classes as "
      "labels (zero_division=0 gives the 0 where this page says n/a). Under each rates table: "
      "the accuracy (1 &minus; the error rate), the macro F1 (the mean F1 of the classes with "
      "patterns or predictions) and Cohen's &kappa; (agreement beyond chance, no winner an "
      "output of its own), pooled and per run.</p>");
  writeText(page, "<p class=\"legend\">Shading: ");
  for (int s : {100, 90, 75, 50, 25, 0})
    writeText(page, "<span style=\"background: " + shade(s) + "\">" + formatFixed(s / 100.0, 3) +
                        "</span> ");
  writeLine(page, "<span style=\"background: " + shade(NAN) + "\">n/a</span></p>");
  std::vector<std::string> kinds;
  for (const KindRuns& kind : summary.architectures.front().kinds) kinds.push_back(kind.kind);
  for (const size_t k : kindsHeldOutFirst(kinds)) writeKindTable(page, summary, k);
}

}  // namespace reportgen
