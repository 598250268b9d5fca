// The ranks of all architectures of a file kind over the runs: the mean
// rank of each, Friedman's test with Iman and Davenport's F, and Nemenyi's
// critical difference drawn as a critical-difference diagram (inline SVG):
// the mean-rank axis, each architecture by name at its rank, and bars
// joining those the critical difference does not separate.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "reportgen/figures/distributions.h"
#include "reportgen/overview/overview_sections.h"
#include "reportgen/util/html_escape.h"
#include "reportgen/util/number_format.h"

namespace reportgen {

namespace {

using platform::FileWriter;
using platform::writeLine;

// Computed coordinates in the diagram pass through here, so they are rounded to a tenth of an SVG
// unit.
std::string number(double value) { return formatFixed(value, 1); }

// "1 run", "3 runs".
std::string counted(size_t n, const char* one, const char* many) {
  return formatInt(static_cast<int64_t>(n)) + " " + (n == 1 ? one : many);
}

// `rest` goes into the tag as it stands, so it must be well-formed attributes with their values
// already escaped.
std::string line(double x1, double y1, double x2, double y2, const std::string& rest) {
  return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
         "\" y2=\"" + number(y2) + "\" " + rest + "/>";
}

// The diagram's geometry: the mean-rank axis from rank 1 at `from` to rank
// k at `to`, at height `axis`.
struct RankAxis {
  // Horizontal ends and height in SVG units; `from` is the side of the best rank.
  double from, to, axis;
  // Must be at least 2, since xOf divides by k - 1.
  size_t k;
};

double xOf(const RankAxis& a, double rank) {
  return a.from + (a.to - a.from) * (rank - 1) / static_cast<double>(a.k - 1);
}

// Draws the bar on the same scale as the ranks, so its length can be held against the gap between
// two architectures. With k = 5 and a difference of 2.73 it runs from rank 1 to rank 3.73; a
// difference of 6 is cut at rank 5, but the label still gives the full value.
void writeAxis(FileWriter& page, const RankAxis& a, double cd) {
  // The critical difference as a bar above the axis, from rank 1 (cut at
  // the axis' end when it is longer).
  const double cdEnd = xOf(a, std::min(1 + cd, static_cast<double>(a.k)));
  // The heights 16 and 11 are fixed, while the ticks and their numbers follow a.axis. The bar
  // clears the numbers because the axis is at 44, which puts them at 36; a smaller axis height
  // would make them collide.
  writeLine(page,
            "<g class=\"cd\">" + line(a.from, 16, cdEnd, 16, "stroke=\"#333\" stroke-width=\"2\"") +
                "<text x=\"" + number((a.from + cdEnd) / 2) +
                "\" y=\"11\" font-size=\"11\" text-anchor=\"middle\">CD = " + formatFixed(cd, 2) +
                "</text></g>");
  writeLine(page, line(a.from, a.axis, a.to, a.axis, "stroke=\"#333\""));
  // At most about ten numbered ticks, the last always, none too close to it.
  const size_t every = (a.k + 9) / 10;
  // Each rank gets a tick line; the numbers are thinned by `every`, which is k / 10 rounded up. Up
  // to k = 10 it is 1 and no rank goes without its number.
  for (size_t r = 1; r <= a.k; ++r) {
    const double x = xOf(a, static_cast<double>(r));
    std::string tick = line(x, a.axis - 4, x, a.axis, "stroke=\"#333\"");
    // With k = 12, `every` is 2: ranks 1, 3, 5, 7 and 9 are numbered, 11 is left out because it is
    // only one step from the end, and 12 is numbered as the last.
    if (r == a.k || ((r - 1) % every == 0 && a.k - r >= every))
      tick += "<text x=\"" + number(x) + "\" y=\"" + number(a.axis - 8) +
              "\" font-size=\"11\" text-anchor=\"middle\" class=\"rank-tick\">" + formatInt(r) +
              "</text>";
    writeLine(page, tick);
  }
}

// Sorts the architectures by mean rank, finds the groups to join, and derives the picture's height
// from the number of groups and names before writing the opening tag, which needs that height.
// Call it only when the test was carried out, as it uses the critical difference.
void writeDiagram(FileWriter& page, const ExperimentSummary& summary, const KindComparison& kind) {
  const KindRanks& ranks = kind.ranks;
  const RankTest& test = ranks.test;
  const size_t k = ranks.architectures.size();
  // Two steps of indexing meet here: order[i] is a position in ranks.architectures and in
  // meanRanks, and the value found in ranks.architectures is in turn an index into
  // summary.architectures.
  std::vector<size_t> order(k);
  std::iota(order.begin(), order.end(), size_t{0});
  // A stable sort keeps architectures of equal mean rank in their given order, so the same data
  // draws the same picture.
  std::stable_sort(order.begin(), order.end(),
                   [&test](size_t a, size_t b) { return test.meanRanks[a] < test.meanRanks[b]; });
  std::vector<double> sorted;
  for (size_t i : order) sorted.push_back(test.meanRanks[i]);
  // The groups' first and last are positions in `sorted`, both inclusive, so rankGroups must be
  // given the sorted ranks and not those of the test.
  const std::vector<RankGroup> groups = rankGroups(sorted, test.criticalDifference);
  // In a picture 760 wide this leaves 250 units on either side of the axis for the names.
  const RankAxis axis{250, 510, 44, k};
  // Rounded up, so the left half is never the shorter one and its rows alone settle the height.
  // With k = 5, three names stand on the left and two on the right.
  const size_t leftCount = (k + 1) / 2;
  // Leaves 6 units for each group bar, so the names start below the last bar. Two groups give 44 +
  // 16 + 12 = 72, with the bars at 54 and 60.
  const double labelsTop = axis.axis + 16 + 6 * static_cast<double>(groups.size());
  const double height = labelsTop + 18 * static_cast<double>(leftCount) + 8;
  // Already escaped here, since it is used both in an attribute and as text; escaping it again
  // would show the entities.
  const std::string title = "Mean ranks over the runs (" + escapeHtml(kind.kind) + ")";
  writeLine(page, "<figure class=\"chart\"><svg id=\"cd-" + escapeHtml(kind.kind) +
                      "\" xmlns=\"http://www.w3.org/2000/svg\" width=\"760\" height=\"" +
                      number(height) + "\" viewBox=\"0 0 760 " + number(height) +
                      "\" role=\"img\" aria-label=\"" + title + "\">");
  writeLine(page, "<title>" + title + "</title>");
  writeAxis(page, axis, test.criticalDifference);
  // Groups can overlap, so each has its own height, 6 units below the one before. The bar reaches
  // 4 units past its outermost ranks.
  for (size_t g = 0; g < groups.size(); ++g) {
    std::string members;
    for (size_t i = groups[g].first; i <= groups[g].last; ++i)
      members += (members.empty() ? "" : " ") +
                 formatInt(summary.architectures[ranks.architectures[order[i]]].architecture);
    const double y = axis.axis + 10 + 6 * static_cast<double>(g);
    writeLine(page, line(xOf(axis, sorted[groups[g].first]) - 4, y,
                         xOf(axis, sorted[groups[g].last]) + 4, y,
                         "class=\"cd-group\" data-architectures=\"" + members +
                             "\" stroke=\"#000\" stroke-width=\"3\""));
  }
  // The better half is named on the left, from the top down; the other
  // half on the right, the worst at the top.
  for (size_t i = 0; i < k; ++i) {
    const bool left = i < leftCount;
    const double rank = sorted[i];
    // With k = 5 the left rows are 0, 1, 2 and the right ones, for i = 3 and 4, are 1 and 0. On
    // both sides the outermost rank takes the top row, so a name's horizontal line ends before the
    // vertical lines of the ranks further in, and lines of different ranks do not cross.
    const double y = labelsTop + 18 * static_cast<double>(left ? i : k - 1 - i);
    const double x = xOf(axis, rank);
    // The name starts 4 units beyond this point and is anchored so that it grows away from the
    // axis.
    const double end = left ? axis.from - 10 : axis.to + 10;
    const ArchitectureSummary& arch = summary.architectures[ranks.architectures[order[i]]];
    writeLine(page, "<g class=\"cd-architecture\" data-architecture=\"" +
                        formatInt(arch.architecture) + "\" data-rank=\"" + formatShortest(rank) +
                        "\"><polyline fill=\"none\" stroke=\"#555\" points=\"" + number(x) + "," +
                        number(axis.axis) + " " + number(x) + "," + number(y) + " " + number(end) +
                        "," + number(y) + "\"/><text x=\"" + number(left ? end - 4 : end + 4) +
                        "\" y=\"" + number(y + 4) + "\" font-size=\"12\" text-anchor=\"" +
                        (left ? "end" : "start") + "\">" + escapeHtml(architectureTitle(arch)) +
                        " (" + formatFixed(rank, 2) + ")</text></g>");
  }
  writeLine(page, "</svg><figcaption>" + title +
                      ", 1 the lowest error rates, on the left. A bar joins architectures whose "
                      "mean ranks lie less than the critical difference (CD) apart: Nemenyi's "
                      "test does not separate them at 5 %.</figcaption></figure>");
  writeLine(page,
            "<p class=\"caveat\">Runs that share training data are not independent data sets, "
            "so the diagram describes the ranking and is not a strict test.</p>");
}

// "p = 0.019", or "p < 0.0001".
std::string pEquals(double p) {
  // A text starting with '<' brings its own relation sign, so no equals sign is added. The sign
  // must be escaped, as it would otherwise open a tag in the page.
  const std::string text = formatPValue(p);
  return escapeHtml(text[0] == '<' ? "p " + text : "p = " + text);
}

// Expects a test that was carried out. The degrees of freedom are k - 1 and (k - 1)(N - 1), so 5
// architectures over 10 runs give 4 and 36; the subtractions are unsigned and would wrap around at
// zero runs.
void writeStatistics(FileWriter& page, const KindRanks& ranks) {
  const RankTest& test = ranks.test;
  const size_t k = ranks.architectures.size();
  // F's denominator is N(k - 1) less the chi-square, which is zero when the runs agree entirely:
  // with k = 3 and N = 4 both are 8. The replacement text holds an entity, so it must not be
  // escaped later.
  const std::string f = std::isinf(test.f)
                            ? std::string("&infin; (every run ranks the architectures alike)")
                            : formatFixed(test.f, 2);
  writeLine(
      page,
      "<p class=\"friedman\">Friedman's &chi;&sup2;<sub>F</sub> = " +
          formatFixed(test.chiSquare, 2) + "; Iman and Davenport's F<sub>F</sub> = " + f + " on " +
          formatInt(k - 1) + " and " +
          formatInt(static_cast<int64_t>((k - 1) * (ranks.runs.size() - 1))) +
          " degrees of freedom, " + pEquals(test.p) +
          ". Nemenyi's critical difference at 5 %: CD = q<sub>0.05</sub> &radic;(k(k + "
          "1)/(6N)) = " +
          formatFixed(test.criticalDifference, 3) + ", with k = " + formatInt(k) +
          ", N = " + formatInt(static_cast<int64_t>(ranks.runs.size())) +
          " and q<sub>0.05</sub> = " + formatFixed(nemenyiCriticalValue(static_cast<int>(k)), 3) +
          (k <= 10 ? " (Dem&scaron;ar's table)" : " (the studentized range, computed)") + ".</p>");
}

}  // namespace

// Writes the heading first, then as much as the data allows: a sentence alone, the table of mean
// ranks, or the table with the statistics and the diagram. Each early return leaves complete
// markup behind.
void writeRankSection(FileWriter& page, const ExperimentSummary& summary,
                      const KindComparison& kind) {
  const KindRanks& ranks = kind.ranks;
  const std::string id = escapeHtml(kind.kind);
  writeLine(page, "<h4 id=\"ranks-" + id + "\">Ranks over the runs (" + id + ")</h4>");
  if (ranks.architectures.size() < 2) {
    writeLine(page,
              "<p>Only one architecture has patterns of this kind: there is nothing to "
              "rank.</p>");
    return;
  }
  // Must come before the table, which reads a mean rank for each architecture without a further
  // check.
  if (ranks.runs.empty()) {
    writeLine(page,
              "<p>No run has patterns of this kind for every architecture that has any, so "
              "there are no ranks over the runs.</p>");
    return;
  }
  writeLine(page, "<p class=\"legend-text\">Within each of the " +
                      counted(ranks.runs.size(), "run", "runs") +
                      " in which every architecture with patterns of this kind has some, the "
                      "architectures are ranked by their error rate, 1 the lowest, equal rates "
                      "sharing the mean of their places; Friedman's test (&chi;&sup2;<sub>F</sub> "
                      "without a correction for ties) asks whether the mean ranks differ more than "
                      "chance would make them (Dem&scaron;ar, 2006).</p>");
  writeLine(page, "<table class=\"sortable\" id=\"rank-table-" + id + "\">");
  writeLine(page, "<thead><tr><th class=\"name\">Architecture</th><th>Mean rank</th></tr></thead>");
  writeLine(page, "<tbody>");
  // Rows follow the order of ranks.architectures, not the ranks; meanRanks runs parallel to that
  // list. The unrounded rank is kept in data-value beside the three decimals shown.
  for (size_t i = 0; i < ranks.architectures.size(); ++i) {
    const ArchitectureSummary& arch = summary.architectures[ranks.architectures[i]];
    const double rank = ranks.test.meanRanks[i];
    writeLine(page, "<tr><td class=\"name\" data-value=\"" + formatInt(arch.architecture) + "\">" +
                        escapeHtml(architectureTitle(arch)) + "</td><td data-value=\"" +
                        formatShortest(rank) + "\">" + formatFixed(rank, 3) + "</td></tr>");
  }
  writeLine(page, "</tbody>");
  writeLine(page, "</table>");
  // The table above is still useful without a test, for instance with two architectures, but the
  // statistics and the diagram below need the test's results.
  if (!ranks.test.tested) {
    writeLine(page,
              "<p>Friedman's test and the critical-difference diagram need at least 3 "
              "architectures and 2 runs in which all of them have patterns; here there are " +
                  counted(ranks.architectures.size(), "architecture", "architectures") + " and " +
                  counted(ranks.runs.size(), "such run", "such runs") + ".</p>");
    return;
  }
  writeStatistics(page, ranks);
  writeDiagram(page, summary, kind);
}

}  // namespace reportgen
