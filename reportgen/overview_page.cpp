/*
 * Writes one HTML page that sums up an experiment: a table of architectures, a table of success
 * per category and links to the pages about all architectures. The entry point opens the file and
 * passes one writer through the sections, so the order of the calls is the order on the page.
 * Rates are handled in percent, and a missing one travels as a non-finite number until its cell
 * turns it into "n/a", an empty sort key or a grey shade. The section writers return nothing;
 * success is what opening and closing the file report.
 */
#include "overview_page.h"

#include <cmath>
#include <cstdio>

#include "html5_page.h"
#include "html_escape.h"
#include "number_format.h"
#include "page_frame.h"

namespace reportgen {

namespace {

using platform::FileWriter;
using platform::writeLine;
using platform::writeText;

// The sort key of a cell is the number without its percent sign; a non-finite value gives an empty
// key.
std::string dataValue(double v) { return std::isfinite(v) ? formatPercent2(v) : std::string(); }

// Success shading: white at 100 %, a deepening red towards 0 %.
std::string shade(double success) {
  // NaN has to be caught before the clamp, whose comparisons it would pass, and before rounding,
  // which has no meaningful integer for it.
  if (!std::isfinite(success)) return "#f4f4f4";
  double s = success < 0 ? 0 : (success > 100 ? 100 : success);
  // Maps 0 to 100 % onto a lightness of 45 to 100: 80 % gives 45 + 44 = 89, and 100 % gives white.
  // The clamp above keeps the result in that range.
  int lightness = static_cast<int>(std::lround(45 + s * 0.55));
  char text[48];
  std::snprintf(text, sizeof text, "hsl(0, 75%%, %d%%)", lightness);
  return text;
}

// The name is used as a relative link, so the folder has to lie beside this page.
std::string archDir(int32_t architecture) { return "Architecture_" + formatInt(architecture); }

// Writes four headings per kind. writeKindCells and the empty cells for a missing kind have to
// keep the same number and order, or the columns shift.
void writeKindHeaders(FileWriter& page, const std::string& kind) {
  std::string k = escapeHtml(kind);
  writeLine(page, "<th>" + k + " error, pooled</th><th>" + k +
                      " mean &plusmn; sd over runs</th><th>" + k + " best run</th><th>" + k +
                      " worst run</th>");
}

void writeKindCells(FileWriter& page, const RunSpread& s, bool best) {
  std::string cls = best ? " class=\"best\"" : "";
  writeLine(page, "<td" + cls + " data-value=\"" + dataValue(s.pooledRate) + "\">" +
                      formatPercent2(s.pooledRate) + " %" + (best ? " &#9733;" : "") + " <small>(" +
                      formatInt(s.wrong) + "/" + formatInt(s.blocks) + ")</small></td>");
  // A sample standard deviation needs at least two runs; where it is not finite, the cell still
  // shows the mean and puts "n/a" after the sign.
  std::string sd = std::isfinite(s.sampleStdDev) ? formatPercent2(s.sampleStdDev) : "n/a";
  writeLine(page, "<td data-value=\"" + dataValue(s.meanRate) + "\">" + formatPercent2(s.meanRate) +
                      " &plusmn; " + sd + " %</td>");
  // There is no best or worst run to name, but both cells are still needed to make up the kind's
  // four columns.
  if (s.runsWithBlocks == 0) {
    writeLine(page, "<td data-value=\"\">n/a</td><td data-value=\"\">n/a</td>");
    return;
  }
  writeLine(page, "<td data-value=\"" + dataValue(s.bestRate) + "\">run " + formatInt(s.bestRun) +
                      ": " + formatPercent2(s.bestRate) + " %</td>");
  writeLine(page, "<td data-value=\"" + dataValue(s.worstRate) + "\">run " + formatInt(s.worstRun) +
                      ": " + formatPercent2(s.worstRate) + " %</td>");
}

void writeArchitectureTable(FileWriter& page, const ExperimentSummary& summary) {
  const std::vector<ArchitectureSummary>& archs = summary.architectures;
  // The first architecture sets the columns, and the others are matched to it by position, not by
  // name. The kinds therefore have to be in the same order everywhere.
  size_t kindCount = archs.empty() ? 0 : archs.front().kinds.size();
  // The best architecture per kind: the lowest pooled error rate.
  std::vector<size_t> best(kindCount, archs.size());
  // An entry equal to the number of architectures means that no best has been found; it matches no
  // row later, so no star is drawn for that kind.
  for (size_t k = 0; k < kindCount; ++k) {
    double bestRate = 0;
    for (size_t a = 0; a < archs.size(); ++a) {
      if (k >= archs[a].kinds.size()) continue;
      RunSpread s = spreadOf(archs[a].kinds[k]);
      // A NaN taken as the first best would stay there, since no later rate compares as less than
      // it.
      if (!std::isfinite(s.pooledRate)) continue;
      // The comparison is strict, so the first of equal rates keeps the star: with 2.0, 1.5 and
      // 1.5 the second architecture gets it and the third does not.
      if (best[k] == archs.size() || s.pooledRate < bestRate) {
        best[k] = a;
        bestRate = s.pooledRate;
      }
    }
  }
  writeLine(page, "<h2>Architectures</h2>");
  if (archs.empty()) {
    writeLine(page, "<p>No architecture was processed.</p>");
    return;
  }
  writeLine(page,
            "<p>Error rates are the share of wrongly classified patterns. &#9733; marks the "
            "architecture with the lowest pooled error rate of each file kind. The spread is the "
            "mean and sample standard deviation of the per-run error rates. Click a column "
            "header to sort.</p>");
  writeLine(page, "<table class=\"sortable\" id=\"architectures\">");
  writeText(page, "<thead><tr><th class=\"name\">Architecture</th>");
  for (size_t k = 0; k < kindCount; ++k) writeKindHeaders(page, archs.front().kinds[k].kind);
  writeLine(page,
            "<th>Images</th><th>Never failed</th><th>Failed every time</th><th "
            "class=\"name\">Pages</th></tr></thead>");
  writeLine(page, "<tbody>");
  for (size_t a = 0; a < archs.size(); ++a) {
    const ArchitectureSummary& arch = archs[a];
    std::string dir = archDir(arch.architecture);
    writeLine(page, "<tr><td class=\"name\" data-value=\"" + formatInt(arch.architecture) +
                        "\"><a href=\"" + dir + "/statistics.html\">" +
                        formatInt(arch.architecture) + "</a></td>");
    // Runs over the columns of the heading, not over this architecture's own kinds: a shorter list
    // is filled up with empty cells, and a longer one is cut off.
    for (size_t k = 0; k < kindCount; ++k) {
      if (k < arch.kinds.size()) {
        writeKindCells(page, spreadOf(arch.kinds[k]), best[k] == a);
      } else {
        writeLine(page, "<td></td><td></td><td></td><td></td>");
      }
    }
    writeLine(page, "<td data-value=\"" + formatInt(arch.images) + "\">" + formatInt(arch.images) +
                        "</td>");
    writeLine(page, "<td data-value=\"" + formatInt(arch.imagesNeverFailed) + "\">" +
                        formatInt(arch.imagesNeverFailed) + "</td>");
    writeLine(page, "<td data-value=\"" + formatInt(arch.imagesAlwaysFailed) + "\">" +
                        formatInt(arch.imagesAlwaysFailed) + "</td>");
    writeLine(page, "<td class=\"name\"><a href=\"" + dir +
                        "/statistics.html\">statistics</a> &middot; <a href=\"" + dir +
                        "/errors_partial.html\">worst images</a> &middot; <a href=\"" + dir +
                        "/errors_all.html\">all errors</a> &middot; <a href=\"" + dir +
                        "/distribution.html\">distribution</a> &middot; <a href=\"" + dir +
                        "/confusions.html\">confusions</a></td></tr>");
  }
  writeLine(page, "</tbody>");
  writeLine(page, "</table>");
}

void writeCategoryTable(FileWriter& page, const ExperimentSummary& summary) {
  const std::vector<ArchitectureSummary>& archs = summary.architectures;
  // The longest list sets the number of classes. Lists may differ in length, so each access
  // further down checks its index.
  size_t classes = 0;
  for (const ArchitectureSummary& a : archs)
    if (a.categoryPatterns.size() > classes) classes = a.categoryPatterns.size();
  writeLine(page, "<h2>Success per category</h2>");
  if (archs.empty() || classes == 0) {
    writeLine(page, "<p>No category has patterns.</p>");
    return;
  }
  writeLine(page,
            "<p>Categories are numbered as the rows of the statistics pages (class index + 1). "
            "Each cell gives the share of the category's patterns that were classified "
            "correctly, over all runs and file kinds of the architecture.</p>");
  writeText(page, "<p class=\"legend\">Shading: ");
  // The samples come from the same function as the cells, so a change to the colours shows up in
  // the legend too.
  for (int s : {100, 90, 75, 50, 25, 0})
    writeText(page, "<span style=\"background: " + shade(s) + "\">" + formatInt(s) + " %</span> ");
  writeLine(page, "<span style=\"background: " + shade(NAN) + "\">no patterns</span></p>");
  writeLine(page, "<table class=\"sortable\" id=\"categories\">");
  writeText(page, "<thead><tr><th class=\"name\">Category</th>");
  for (const ArchitectureSummary& a : archs)
    writeText(page, "<th>Architecture " + formatInt(a.architecture) + "</th>");
  writeLine(page, "</tr></thead>");
  writeLine(page, "<tbody>");
  for (size_t c = 0; c < classes; ++c) {
    bool any = false;
    for (const ArchitectureSummary& a : archs)
      if (c < a.categoryPatterns.size() && a.categoryPatterns[c] > 0) any = true;
    // A class without patterns in any architecture gets no row, but the numbering keeps its gap:
    // if index 4 is empty, row 4 is followed by row 6.
    if (!any) continue;
    std::string number = formatInt(static_cast<int64_t>(c) + 1);
    writeText(page, "<tr><td class=\"name\" data-value=\"" + number + "\">" + number + "</td>");
    for (const ArchitectureSummary& a : archs) {
      // NaN stands for no patterns and decides the shade, the sort key and the text of the cell
      // together. With 3 of 4 correct it becomes 75 instead.
      double success = NAN;
      int64_t patterns = c < a.categoryPatterns.size() ? a.categoryPatterns[c] : 0;
      // The two lists are checked separately; a class missing from the list of correct ones counts
      // as 0 correct, which shows as 0 % if it has patterns.
      int64_t correct = c < a.categoryCorrect.size() ? a.categoryCorrect[c] : 0;
      if (patterns > 0)
        success = 100.0 * static_cast<double>(correct) / static_cast<double>(patterns);
      writeText(page,
                "<td style=\"background: " + shade(success) + "\" data-value=\"" +
                    dataValue(success) + "\">" +
                    (std::isfinite(success) ? formatPercent2(success) + " %" : std::string("n/a")) +
                    "</td>");
    }
    writeLine(page, "</tr>");
  }
  writeLine(page, "</tbody>");
  writeLine(page, "</table>");
}

void writeGlobalLinks(FileWriter& page, const ExperimentSummary& summary) {
  writeLine(page, "<h2>All architectures together</h2>");
  // The name of the first page comes from the summary and is escaped for the attribute; the name
  // of the second is fixed.
  writeText(page,
            "<p><a href=\"" + escapeHtml(summary.globalPages.worstPartialName) +
                "\">worst images</a> &middot; <a href=\"worstAll.html\">all failed images</a>");
  writeLine(page, "</p>");
  // The pages are numbered from 1 up to and including the count. These numbers are not the
  // category numbers of the table above.
  if (summary.globalPages.categoryPages > 0) {
    writeText(page,
              "<p>Images never failed, by category (numbered in order of first appearance): ");
    for (int32_t k = 1; k <= summary.globalPages.categoryPages; ++k)
      writeText(page,
                "<a href=\"goodCategory" + formatInt(k) + ".html\">" + formatInt(k) + "</a> ");
    writeLine(page, "</p>");
  }
}

}  // namespace

bool writeOverviewPage(const std::string& path, const ExperimentSummary& summary) {
  FileWriter page;
  // If the file cannot be opened, nothing is written and closePage is not called.
  if (!openPage(page, path)) return false;
  writeHtml5Head(page, "Experiment overview");
  writeLine(page, "<h1>Experiment overview</h1>");
  writeArchitectureTable(page, summary);
  writeCategoryTable(page, summary);
  writeGlobalLinks(page, summary);
  writeHtml5End(page);
  // The end of the document has to be written before this call, whose result becomes the result of
  // the whole page.
  return closePage(page, path);
}

}  // namespace reportgen
