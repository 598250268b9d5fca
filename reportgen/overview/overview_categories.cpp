// The category sections of the overview: the success of every class per
// architecture, and the numbers a class has on the other pages. Classes
// are named by index and name ("7 seven", "class 7" without one). The
// statistics pages number a class by its index + 1; the worst-image and
// category pages number categories in the order in which they first occur
// in the result files, per architecture and over all of them. The table
// of numbers says which is which.
#include <cmath>
#include <cstdio>
#include <map>

#include "reportgen/overview/overview_sections.h"
#include "reportgen/util/explorer_links.h"
#include "reportgen/util/html5_page.h"
#include "reportgen/util/html_escape.h"
#include "reportgen/util/number_format.h"
#include "snnsfiles/tree_layout.h"

namespace reportgen {

namespace {

using platform::FileWriter;
using platform::writeLine;
using platform::writeText;

}  // namespace

// Success shading: white at 100 %, a deepening red towards 0 %.
std::string shade(double success) {
  if (!std::isfinite(success)) return "#f4f4f4";
  double s = success < 0 ? 0 : (success > 100 ? 100 : success);
  int lightness = static_cast<int>(std::lround(45 + s * 0.55));
  char text[48];
  std::snprintf(text, sizeof text, "hsl(0, 75%%, %d%%)", lightness);
  return text;
}

namespace {

size_t classCount(const ExperimentSummary& summary) {
  size_t classes = 0;
  for (const ArchitectureSummary& a : summary.architectures)
    if (a.categoryPatterns.size() > classes) classes = a.categoryPatterns.size();
  return classes;
}

bool hasPatterns(const ExperimentSummary& summary, size_t c) {
  for (const ArchitectureSummary& a : summary.architectures)
    if (c < a.categoryPatterns.size() && a.categoryPatterns[c] > 0) return true;
  return false;
}

std::string classCells(const ClassNames& names, size_t c) {
  const int32_t index = static_cast<int32_t>(c);
  const std::string row = formatInt(static_cast<int64_t>(c) + 1);
  return "<td class=\"name\" data-value=\"" + formatInt(index) + "\">" +
         escapeHtml(classLabel(names, index)) + "</td><td data-value=\"" + row + "\">" + row +
         "</td>";
}

// A sortable table of a row per class: its head (the class, its statistics
// row, a column per architecture, then `lastHeads`) and the body's start.
void openClassTable(FileWriter& page, const std::string& id,
                    const std::vector<ArchitectureSummary>& archs, const std::string& lastHeads) {
  writeLine(page, "<table class=\"sortable\" id=\"" + id + "\">");
  writeText(page, "<thead><tr><th class=\"name\">Class</th><th>Row on the statistics page</th>");
  for (const ArchitectureSummary& a : archs)
    writeText(page, "<th>" + escapeHtml(architectureTitle(a)) + "</th>");
  writeLine(page, lastHeads + "</tr></thead>");
  writeLine(page, "<tbody>");
}

void writeSuccessTable(FileWriter& page, const ExperimentSummary& summary, size_t classes) {
  const std::vector<ArchitectureSummary>& archs = summary.architectures;
  writeLine(page, "<h2>Success per class</h2>");
  writeLine(page,
            "<p>Each cell gives the share of the class's patterns that were classified correctly, "
            "over all runs and file kinds of the architecture; a pattern without a winning output "
            "counts as wrong, as in the error rates above. Classes are named by their index "
            "(the output unit, from 0) and the name pat/classes.txt gives them, if any; the "
            "statistics pages show class <i>c</i> in row <i>c</i>&nbsp;+&nbsp;1 (and leave out "
            "the patterns without a winner).</p>");
  writeText(page, "<p class=\"legend\">Shading: ");
  for (int s : {100, 90, 75, 50, 25, 0})
    writeText(page, "<span style=\"background: " + shade(s) + "\">" + formatInt(s) + " %</span> ");
  writeLine(page, "<span style=\"background: " + shade(NAN) + "\">no patterns</span></p>");
  openClassTable(page, "categories", archs, "");
  for (size_t c = 0; c < classes; ++c) {
    if (!hasPatterns(summary, c)) continue;
    writeText(page, "<tr>" + classCells(summary.classNames, c));
    for (const ArchitectureSummary& a : archs) {
      double success = NAN;
      int64_t patterns = c < a.categoryPatterns.size() ? a.categoryPatterns[c] : 0;
      int64_t correct = c < a.categoryCorrect.size() ? a.categoryCorrect[c] : 0;
      if (patterns > 0)
        success = 100.0 * static_cast<double>(correct) / static_cast<double>(patterns);
      // The counts open the class's patterns in the explorer: those
      // classified correctly, and all of them, which the share is taken of.
      PatternView all;
      all.architecture = a.architecture;
      all.target = static_cast<int32_t>(c);
      PatternView right = all;
      right.output = std::to_string(c);
      const std::string counts = " <small>(" + countLink(explorerHref("", right), correct) + "/" +
                                 countLink(explorerHref("", all), patterns) + ")</small>";
      writeText(page, "<td style=\"background: " + shade(success) + "\" data-value=\"" +
                          sortValue(success) + "\">" +
                          (std::isfinite(success) ? formatFixed(success, 2) + " %" + counts
                                                  : std::string("n/a")) +
                          "</td>");
    }
    writeLine(page, "</tr>");
  }
  writeLine(page, "</tbody>");
  writeLine(page, "</table>");
}

// The category number of a class on pages whose categories come in
// `order`; 0 when the class is not among them.
int64_t numberOf(const std::vector<int32_t>& order, size_t c) {
  for (size_t k = 0; k < order.size(); ++k)
    if (order[k] == static_cast<int32_t>(c)) return static_cast<int64_t>(k) + 1;
  return 0;
}

// A category number, linked to its page of images that never failed;
// "(no image)" and no link where that page shows none.
std::string numberCell(const std::string& folder, int64_t number,
                       const std::vector<bool>& showsImages) {
  if (number == 0) return "<td data-value=\"\">&ndash;</td>";
  const std::string n = formatInt(number);
  const size_t k = static_cast<size_t>(number - 1);
  if (k < showsImages.size() && !showsImages[k])
    return "<td data-value=\"" + n + "\">" + n + " (no image)</td>";
  return "<td data-value=\"" + n + "\"><a href=\"" + folder + "goodCategory" + n + ".html\">" + n +
         "</a></td>";
}

void writeNumberTable(FileWriter& page, const ExperimentSummary& summary, size_t classes) {
  const std::vector<ArchitectureSummary>& archs = summary.architectures;
  writeLine(page, "<h2>Category numbers</h2>");
  writeLine(page,
            "<p>The worst-image and category pages number categories in the order in which they "
            "first occur in the result files read; that order can differ between architectures. "
            "Each cell gives the category number of the class there and links to its page of "
            "images that never failed; &ldquo;(no image)&rdquo; marks a page that shows none "
            "(no image of the class failed, or every one did).</p>");
  openClassTable(page, "category-numbers", archs, "<th>All architectures</th>");
  for (size_t c = 0; c < classes; ++c) {
    if (!hasPatterns(summary, c)) continue;
    writeText(page, "<tr>" + classCells(summary.classNames, c));
    for (const ArchitectureSummary& a : archs)
      writeText(page, numberCell(snnsfiles::architectureFolder(a.architecture) + "/",
                                 numberOf(a.categoryOrder, c), a.categoryPageShowsImages));
    writeLine(page, numberCell("", numberOf(summary.globalPages.categoryOrder, c),
                               summary.globalPages.categoryPageShowsImages) +
                        "</tr>");
  }
  writeLine(page, "</tbody>");
  writeLine(page, "</table>");
}

}  // namespace

void writeCategorySections(FileWriter& page, const ExperimentSummary& summary) {
  const size_t classes = classCount(summary);
  bool any = false;
  for (size_t c = 0; c < classes && !any; ++c) any = hasPatterns(summary, c);
  if (!any) {
    writeLine(page, "<h2>Success per class</h2>");
    writeLine(page, "<p>No class has patterns.</p>");
    return;
  }
  writeSuccessTable(page, summary, classes);
  writeNumberTable(page, summary, classes);
}

}  // namespace reportgen
