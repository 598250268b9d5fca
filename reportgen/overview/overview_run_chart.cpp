// The error rate of every architecture in every run of a file kind, as
// points joined by run (inline SVG, drawn without script): where the lines
// of two runs cross, the architectures swapped places between them, which
// the pooled rates above cannot show.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "reportgen/overview/overview_sections.h"
#include "reportgen/util/html_escape.h"
#include "reportgen/util/number_format.h"

namespace reportgen {

namespace {

using platform::FileWriter;
using platform::writeLine;

const char* const kRunColours[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
                                   "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};

const char* runColour(int32_t run) {
  return kRunColours[static_cast<size_t>(run - 1) % (sizeof kRunColours / sizeof *kRunColours)];
}

std::string number(double value) { return formatFixed(value, 1); }

// Where the chart draws: the left end of the first column, a column's
// width, the y of 0 %, the height of the axis and the rate at its top.
struct ChartFrame {
  double left, column, bottom, height, axisEnd;
};

// The middle of column i, and the height of a rate (a fraction).
double xOf(const ChartFrame& f, size_t i) {
  return f.left + f.column * (static_cast<double>(i) + 0.5);
}
double yOf(const ChartFrame& f, double rate) {
  return f.bottom - f.height * (100 * rate) / f.axisEnd;
}

// The rates (fractions) of the shown architectures, [architecture][run];
// NaN where a run has no blocks.
std::vector<std::vector<double>> ratesByRun(const ExperimentSummary& summary,
                                            const std::vector<size_t>& shown, size_t k,
                                            int32_t& runs) {
  runs = 0;
  for (size_t a : shown)
    for (const RunCounts& r : summary.architectures[a].kinds[k].runs) runs = std::max(runs, r.run);
  std::vector<std::vector<double>> rates(shown.size(),
                                         std::vector<double>(static_cast<size_t>(runs) + 1, NAN));
  for (size_t i = 0; i < shown.size(); ++i) {
    for (const RunCounts& r : summary.architectures[shown[i]].kinds[k].runs) {
      if (r.blocks > 0 && r.run >= 1)
        rates[i][static_cast<size_t>(r.run)] =
            static_cast<double>(r.wrong) / static_cast<double>(r.blocks);
    }
  }
  return rates;
}

// The lines and points of one run; a line breaks where an architecture has
// no blocks in the run.
void writeRun(FileWriter& page, const ExperimentSummary& summary, const std::vector<size_t>& shown,
              const std::vector<std::vector<double>>& rates, int32_t run, const ChartFrame& frame) {
  const std::string colour = runColour(run);
  writeLine(page, "<g class=\"run\" data-run=\"" + formatInt(run) + "\" stroke=\"" + colour +
                      "\" fill=\"" + colour + "\">");
  std::string points;
  std::string dots;
  auto flush = [&] {
    if (points.find(' ') != std::string::npos)
      writeLine(page, "<polyline fill=\"none\" stroke-width=\"1.5\" points=\"" + points + "\"/>");
    points.clear();
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    const double rate = rates[i][static_cast<size_t>(run)];
    if (std::isnan(rate)) {
      flush();
      continue;
    }
    const double x = xOf(frame, i);
    const double y = yOf(frame, rate);
    points += (points.empty() ? "" : " ") + number(x) + "," + number(y);
    dots += "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"3.5\"><title>run " +
            formatInt(run) + ", " + escapeHtml(architectureTitle(summary.architectures[shown[i]])) +
            ": " + formatFixed(100 * rate, 2) + " %</title></circle>";
  }
  flush();
  writeLine(page, dots + "</g>");
}

}  // namespace

void writeRunChart(FileWriter& page, const ExperimentSummary& summary, const KindComparison& kind,
                   size_t k) {
  std::vector<size_t> shown;
  for (const ArchitectureRate& rate : kind.rates)
    if (rate.patterns > 0) shown.push_back(rate.architecture);
  int32_t runs = 0;
  const std::vector<std::vector<double>> rates = ratesByRun(summary, shown, k, runs);
  double top = 0.01;
  for (const std::vector<double>& row : rates)
    for (double rate : row)
      if (!std::isnan(rate)) top = std::max(top, rate);
  const double axisEnd = roundAxisEnd(100 * top);
  const double left = 60, head = 16, plotHeight = 200;
  // The names are written at 30 degrees: columns of 28 pixels keep them
  // 14 pixels apart, clear of each other at 12 pixels of text.
  const double column = std::max(28.0, 560.0 / static_cast<double>(shown.size()));
  const double width = left + column * static_cast<double>(shown.size()) + 20;
  const double bottom = head + plotHeight;
  const double height = bottom + 110;
  const ChartFrame frame{left, column, bottom, plotHeight, axisEnd};
  const std::string title =
      "Error rate of each architecture in each run (" + escapeHtml(kind.kind) + ")";
  writeLine(page, "<figure class=\"chart\"><svg id=\"run-chart-" + escapeHtml(kind.kind) +
                      "\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) +
                      "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(width) + " " +
                      number(height) + "\" role=\"img\" aria-label=\"" + title + "\">");
  writeLine(page, "<title>" + title + "</title>");
  for (int t = 0; t <= 5; ++t) {
    const double value = axisEnd / 5 * t;
    const double y = yOf(frame, value / 100);
    writeLine(page, "<line x1=\"" + number(left) + "\" y1=\"" + number(y) + "\" x2=\"" +
                        number(width - 20) + "\" y2=\"" + number(y) + "\" stroke=\"" +
                        (t == 0 ? "#333" : "#ddd") + "\"/><text x=\"" + number(left - 6) +
                        "\" y=\"" + number(y + 4) +
                        "\" font-size=\"11\" text-anchor=\"end\" class=\"run-tick\">" +
                        formatSignificant(value, 3) + " %</text>");
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    const double x = xOf(frame, i);
    writeLine(page, "<text x=\"" + number(x) + "\" y=\"" + number(bottom + 14) +
                        "\" font-size=\"12\" text-anchor=\"end\" transform=\"rotate(-30 " +
                        number(x) + " " + number(bottom + 14) + ")\" class=\"label\">" +
                        escapeHtml(architectureTitle(summary.architectures[shown[i]])) + "</text>");
  }
  for (int32_t run = 1; run <= runs; ++run) writeRun(page, summary, shown, rates, run, frame);
  std::string legend;
  for (int32_t run = 1; run <= runs; ++run)
    legend += " <span style=\"color:" + std::string(runColour(run)) + "\">&#9679;</span>&nbsp;" +
              formatInt(run);
  writeLine(page, "</svg><figcaption>" + title +
                      ": each line joins the error rates of one run; where two lines cross, the "
                      "architectures swapped places between those runs. Runs:" +
                      legend + ".</figcaption></figure>");
}

}  // namespace reportgen
