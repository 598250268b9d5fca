/*
 * Writes a table of target classes against output classes as HTML, row by row, straight to the
 * page. Each row's total is worked out first, because every cell's share, shade and tooltip depend
 * on it. A cell that is not 0 gets its text from the explorer link builders, with the caller's
 * view narrowed to that row and column. Labels and the table id are escaped here, so callers pass
 * them raw.
 */
#include "reportgen/util/confusion_matrix.h"

#include <algorithm>
#include <cmath>

#include "reportgen/util/html_escape.h"
#include "reportgen/util/number_format.h"

namespace reportgen {

namespace {

using platform::writeLine;
using platform::writeText;

// White for none of the row, deepening with the share: green on the
// diagonal (right), red off it (taken for another class).
std::string cellShade(double share, bool diagonal) {
  // Written as a negation so that NaN, the share in a row without patterns, comes out white as
  // well as 0.
  if (!(share > 0)) return "#fff";
  // Lightness falls from 97 towards 45 as the share grows: 0.6 gives 97 - 31.2 = 65.8, rounded to
  // 66, and 0.2 gives 86.6, rounded to 87.
  const int lightness = static_cast<int>(std::lround(97 - 52 * std::min(share, 1.0)));
  return std::string("hsl(") + (diagonal ? "120" : "0") + ", 60%, " + formatInt(lightness) + "%)";
}

// One cell: the count as a link to its patterns, the share of the row
// under it, the counts in words in its tooltip.
std::string cell(int64_t count, int64_t row, bool diagonal, const std::string& href,
                 const std::string& what) {
  // The row total includes the count itself, so with counts of 0 or more an empty row means a
  // count of 0, and the return below comes before NaN could be printed as a percentage.
  const double share = row > 0 ? static_cast<double>(count) / static_cast<double>(row) : NAN;
  std::string text = "<td style=\"background: " + cellShade(share, diagonal) + "\" data-value=\"" +
                     formatInt(count) + "\"";
  if (count == 0) return text + "></td>";
  text +=
      " title=\"" + escapeHtml(what) + ": " + formatInt(count) + " of " + formatInt(row) + "\">";
  text += href.empty() ? formatInt(count) : countLink(href, count);
  return text + "<br><small>" + formatFixed(100 * share, 1) + " %</small></td>";
}

std::string outputHref(std::string_view toHtml, PatternView view, int32_t target,
                       const std::string& output) {
  // `view` is a copy, so narrowing it for one cell leaves the caller's view as it was for the
  // next.
  view.target = target;
  view.output = output;
  return explorerHref(toHtml, view);
}

}  // namespace

void writeConfusionMatrix(platform::FileWriter& page, const ConfusionTable& table,
                          const PatternView& patterns, std::string_view toHtml,
                          const std::string& id) {
  const size_t n = table.labels.size();
  bool anyBeyond = false;
  // Decided over the whole table, not row by row, so that the header and every row have the same
  // number of cells.
  for (int64_t count : table.beyond) anyBeyond = anyBeyond || count > 0;
  writeLine(page, "<table class=\"matrix\" id=\"" + escapeHtml(id) + "\">");
  // The span covers the classes, the column for no winner and, if present, the one for outputs
  // beyond the classes: 2 classes without the latter give 3.
  writeText(page, "<thead><tr><th rowspan=\"2\">Target class</th><th colspan=\"" +
                      formatInt(static_cast<int64_t>(n + 1 + (anyBeyond ? 1 : 0))) +
                      "\" style=\"text-align: center\">Output class</th><th "
                      "rowspan=\"2\">Patterns</th></tr><tr>");
  for (const std::string& label : table.labels)
    writeText(page, "<th>" + escapeHtml(label) + "</th>");
  writeText(page, "<th>no winner</th>");
  if (anyBeyond) writeText(page, "<th>beyond the classes</th>");
  writeLine(page, "</tr></thead>");
  writeLine(page, "<tbody>");
  for (size_t t = 0; t < n; ++t) {
    // The total takes in patterns without a winner and those beyond the classes, so the shares of
    // a row add up to the whole: 6 + 2 + 2 makes 10, and the 6 is 60.0 %.
    int64_t row = table.noWinner[t] + table.beyond[t];
    for (int64_t count : table.counts[t]) row += count;
    const int32_t target = static_cast<int32_t>(t);
    writeText(page, "<tr><th>" + escapeHtml(table.labels[t]) + "</th>");
    for (size_t o = 0; o < n; ++o)
      writeText(page, cell(table.counts[t][o], row, o == t,
                           outputHref(toHtml, patterns, target, formatInt(static_cast<int64_t>(o))),
                           table.labels[t] + " taken for " + table.labels[o]));
    writeText(page,
              cell(table.noWinner[t], row, false, outputHref(toHtml, patterns, target, "none"),
                   table.labels[t] + " without a winner"));
    // Outputs beyond the classes are several columns of their own in one:
    // no single view holds them.
    if (anyBeyond)
      writeText(page, cell(table.beyond[t], row, false, std::string(),
                           table.labels[t] + " taken for an output beyond the classes"));
    writeLine(page, "<td data-value=\"" + formatInt(row) + "\">" + formatInt(row) + "</td></tr>");
  }
  writeLine(page, "</tbody>");
  writeLine(page, "</table>");
}

void writeNoMatrixLine(platform::FileWriter& page, size_t classes) {
  writeLine(page, "<p class=\"no-matrix\">No confusion matrix: with " +
                      formatInt(static_cast<int64_t>(classes)) + " classes (more than " +
                      formatInt(static_cast<int64_t>(kMostMatrixClasses)) +
                      ") it would be too large to read. The confused pairs list what each "
                      "class was taken for, most often first.</p>");
}

}  // namespace reportgen
