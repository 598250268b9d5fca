/*
 * Writes one architecture's page of confusions: for each file kind a matrix, then a table of the
 * class pairs that were mixed up, with example images. writeConfusionsPage writes the head, the
 * links and the explanation, then hands each kind to writeKindSection, which leaves the table to
 * writePairs. Links lead up through "../" because the page lies one folder below index.html.
 * Kinds, pairs and images appear in the order they are passed in; nothing is sorted here.
 */
#include "reportgen/pages/confusions_page.h"

#include <cmath>

#include "reportgen/pages/page_images.h"
#include "reportgen/util/explorer_links.h"
#include "reportgen/util/html5_page.h"
#include "reportgen/util/html_escape.h"
#include "reportgen/util/number_format.h"
#include "reportgen/util/report_file.h"

namespace reportgen {

namespace {

using platform::FileWriter;
using platform::writeLine;
using platform::writeText;

// The url is escaped once for its four uses. The caption name is cut from the raw url and escaped
// separately, followed by the count, so an image counted 3 times ends in a times sign and 3.
void writeThumbnail(FileWriter& page, const ConfusedImage& image) {
  std::string url = escapeHtml(image.url);
  std::string name = escapeHtml(displayName(image.url));
  writeLine(page, "<figure><a href=\"" + url + "\" title=\"" + url +
                      "\" target=\"_blank\"><img src=\"" + url + "\" alt=\"" + url +
                      "\" width=\"128\" height=\"128\"></a><figcaption>" + name + " &times;" +
                      formatInt(image.count) + "</figcaption></figure>");
}

// The confused pairs of one kind, as a table.
void writePairs(FileWriter& page, const ArchitectureSummary& arch, const KindConfusions& kind,
                const ClassNames& names) {
  // Returning here leaves out the table altogether, so a kind without errors has no element with a
  // confusions- id.
  if (kind.pairs.empty()) {
    writeLine(page, "<p>No pattern of this kind was taken for another class.</p>");
    return;
  }
  // The sum includes pairs without a winner, as they are errors too. Pairs counted 5, 2 and 1 give
  // 8 patterns in 3 pairs.
  int64_t errors = 0;
  for (const ConfusedPair& pair : kind.pairs) errors += pair.count;
  const int64_t pairCount = static_cast<int64_t>(kind.pairs.size());
  writeLine(page, "<p>" + formatInt(errors) +
                      (errors == 1 ? " wrongly classified pattern, in "
                                   : " wrongly classified patterns, in ") +
                      formatInt(pairCount) + (pairCount == 1 ? " pair" : " pairs") +
                      " of target and output class, over all runs.</p>");
  // The kind is part of the id because one page holds a table for each kind that has errors.
  writeLine(page, "<table class=\"sortable confusions\" id=\"confusions-" + escapeHtml(kind.kind) +
                      "\">");
  writeLine(page,
            "<thead><tr><th>Target class</th><th>Taken for class</th><th>Patterns</th>"
            "<th>Share of the target class</th><th class=\"name\">Images</th></tr></thead>");
  writeLine(page, "<tbody>");
  for (const ConfusedPair& pair : kind.pairs) {
    // The bare index goes into data-value while the cell shows the label, so the order of classes
    // does not depend on their names.
    const std::string target = formatInt(pair.target);
    const std::string targetLabel = escapeHtml(classLabel(names, pair.target));
    // "No winner" sorts after every class.
    const std::string output =
        pair.output < 0 ? "no winner" : escapeHtml(classLabel(names, pair.output));
    // Left empty for a missing winner: the negative number itself would come before class 0.
    const std::string outputValue = pair.output < 0 ? "" : formatInt(pair.output);
    // A count of 3 among 40 patterns of the target class gives 7.50. With no patterns there is
    // nothing to divide by, and NAN stands for the unknown share instead of a misleading 0.
    double share = pair.targetPatterns > 0 ? 100.0 * static_cast<double>(pair.count) /
                                                 static_cast<double>(pair.targetPatterns)
                                           : NAN;
    // The count opens the pair's patterns in the explorer.
    PatternView view;
    view.architecture = arch.architecture;
    view.kind = kind.kind;
    view.target = pair.target;
    // The link has to say "none" for a missing winner, unlike data-value above, which stays empty.
    view.output = pair.output < 0 ? "none" : formatInt(pair.output);
    view.withImage = true;
    writeLine(page, "<tr><td data-value=\"" + target + "\">" + targetLabel +
                        "</td><td data-value=\"" + outputValue + "\">" + output +
                        "</td><td data-value=\"" + formatInt(pair.count) + "\">" +
                        countLink(explorerHref("../", view), pair.count) +
                        "</td><td data-value=\"" + formatFixed(share, 2) + "\">" +
                        formatFixed(share, 2) + " %</td>");
    // The cell is opened without a line end and closed after the loop, so a pair without images
    // still gets its fifth cell and the columns stay aligned.
    writeText(page, "<td class=\"name\">");
    for (const ConfusedImage& image : pair.images) writeThumbnail(page, image);
    writeLine(page, "</td></tr>");
  }
  writeLine(page, "</tbody>");
  writeLine(page, "</table>");
}

// One kind: the matrix (or why there is none), then the pairs.
void writeKindSection(FileWriter& page, const ArchitectureSummary& arch, const KindConfusions& kind,
                      const ClassNames& names) {
  // This id is the target of the "#kind-" links at the top of the page; both must be built from
  // the kind in the same way.
  const std::string id = escapeHtml(kind.kind);
  writeLine(page, "<h2 id=\"kind-" + id + "\">" + id + "</h2>");
  // The note speaks of the held-out kinds "above", which holds only if the caller passes train
  // after them.
  if (kind.kind == "train")
    writeLine(page,
              "<p class=\"fit\">The training files measure the fit, not how well the "
              "architecture generalises: the held-out kinds above say that.</p>");
  writeLine(page, "<h3>Confusion matrix</h3>");
  const size_t classes = kind.table.labels.size();
  // Exactly kMostMatrixClasses classes still get a matrix. Beyond that a line takes its place, and
  // the pairs below are written either way.
  if (classes > kMostMatrixClasses) {
    writeNoMatrixLine(page, classes);
  } else {
    // Only architecture and kind are set, since the view is meant for the whole matrix and not for
    // a single pair as in writePairs.
    PatternView patterns;
    patterns.architecture = arch.architecture;
    patterns.kind = kind.kind;
    writeConfusionMatrix(page, kind.table, patterns, "../", "matrix-" + kind.kind);
  }
  writeLine(page, "<h3>Confused pairs</h3>");
  writePairs(page, arch, kind, names);
}

}  // namespace

// The kinds must come with the held-out ones first, as the text on the page says so and the order
// is taken as given. False means that the file could not be opened or that closing it reported a
// failure.
bool writeConfusionsPage(const std::string& path, const ArchitectureSummary& arch,
                         const std::vector<KindConfusions>& kinds, const ClassNames& names) {
  FileWriter page;
  if (!openReportFile(page, path)) return false;
  const std::string title = escapeHtml(architectureTitle(arch));
  writeHtml5Head(page, architectureTitle(arch) + ": confusions");
  writeLine(page, "<h1>" + title + ": what the errors were taken for</h1>");
  writeLine(page,
            "<p><a href=\"../index.html\">overview</a> &middot; <a "
            "href=\"statistics.html\">statistics</a> "
            "&middot; <a href=\"errors_partial.html\">worst images</a></p>");
  writeText(page, "<p>File kinds, the held-out ones first:");
  // One link for each kind, in the same order as the sections below.
  for (const KindConfusions& kind : kinds)
    writeText(page,
              " <a href=\"#kind-" + escapeHtml(kind.kind) + "\">" + escapeHtml(kind.kind) + "</a>");
  writeLine(page, ".</p>");
  writeLine(page,
            "<p>Target and output are named by their class index (the output unit, from 0) "
            "and the name pat/classes.txt gives them, if any; the statistics page shows class "
            "<i>c</i> in row <i>c</i>&nbsp;+&nbsp;1 and in column <i>c</i> (and pools the file "
            "kinds). Each matrix cell counts the patterns of its target class taken for its "
            "output class over the kind's runs, with its share of the row under it; the "
            "diagonal is right. &ldquo;no winner&rdquo; counts patterns for which no output "
            "value was above 0, which are wrong. The share is taken of all patterns of the "
            "target class, those without a winner included. Every count opens its patterns in "
            "the explorer. For each pair, the images taken for that class most often are shown "
            "with their counts.</p>");
  // Without kinds the list of links above is empty too, so this line tells the reader why nothing
  // follows.
  if (kinds.empty()) writeLine(page, "<p>No file kind was read.</p>");
  for (const KindConfusions& kind : kinds) writeKindSection(page, arch, kind, names);
  writeHtml5End(page);
  // No single write is checked on the way, so the result of closing decides whether the page
  // counts as written.
  return closeReportFile(page, path);
}

}  // namespace reportgen
