// What the overview shows of confident learning: per scope (each
// architecture, then all together where there are several) how many of
// its images it flags as possibly mislabelled, the pairs of given and
// suggested class with their counts and the top-ranked images; or why it
// did not look. Every count is a link to exactly its images in the
// explorer's view of flagged images.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "reportgen/overview/overview_sections.h"
#include "reportgen/tally/score_matrix.h"
#include "reportgen/util/explorer_links.h"
#include "reportgen/util/html_escape.h"
#include "reportgen/util/number_format.h"
#include "reportgen/util/shown_name.h"

namespace reportgen {

namespace {

using platform::FileWriter;
using platform::writeLine;
using platform::writeText;

// One scope: an architecture (its summary) or all together (none).
struct IssueScope {
  // Null stands for all architectures together, so scopeId, issueLink and writeScope test it
  // before they read a number or a title.
  const ArchitectureSummary* arch;
  // Points into the summary, as arch does; the scope owns neither and is built for a single call
  // of writeScope.
  const ScopeLabelIssues* issues;
};

// Ends the ids of a scope's heading and its two tables: "3" for architecture 3, "all" for the
// scope without one. The ids stay distinct on the page as long as the architectures have different
// numbers.
std::string scopeId(const IssueScope& scope) {
  return scope.arch ? formatInt(scope.arch->architecture) : "all";
}

// The count as a link to the flagged images of the scope, narrowed to one pair of classes. -1 for
// both classes sets no such limit, which is how writeScope links its total. Without an
// architecture the number is only filled with 0; allArchitectures is what tells the explorer.
std::string issueLink(const IssueScope& scope, int32_t given, int32_t suggested, int64_t count) {
  IssueView view;
  view.allArchitectures = scope.arch == nullptr;
  view.architecture = scope.arch ? scope.arch->architecture : 0;
  view.givenClass = given;
  view.suggestedClass = suggested;
  return countLink(explorerHref("", view), count);
}

// Why a scope has nothing to show, or "" when it was looked at.
std::string notLookedFor(const ScopeLabelIssues& issues) {
  // There is no default, so a compiler that checks switches over enums can point out a state added
  // without a text. Until it gets one, such a state falls through to the empty string below and
  // writeScope treats it as looked at.
  switch (issues.state) {
    case LabelIssueState::Found:
      return "";
    case LabelIssueState::NoHeldOut:
      return "No held-out file kind (test, vali) is selected: confident learning looks only at "
             "held-out scores.";
    case LabelIssueState::NoScores:
      return "No held-out classification of an image has values to go by (each summed to 0, "
             "held one below 0 or fell short of the classes).";
    case LabelIssueState::OneHot:
      return "Every held-out classification is one-hot (a class without scores, as a "
             "<code>predicted</code> column gives it): confident learning needs the models' "
             "scores.";
    case LabelIssueState::TooLarge:
      // The limit is printed from the constant, but the example in brackets is fixed text: 400 000
      // x 50 = 20 000 000 values. A change of kMostMatrixValues needs a new example here and a new
      // number in the test.
      return "Not looked for: the held-out scores would hold more than " +
             formatInt(kMostMatrixValues) +
             " image &times; class values (400 000 images of 50 classes), the most kept.";
  }
  return "";
}

// The pairs (given, suggested) of the flagged images with their counts,
// most first, equal counts in the order of the classes.
void writePairs(FileWriter& page, const ExperimentSummary& summary, const IssueScope& scope) {
  // The map's order, by given and then by suggested class, is what later settles equal counts.
  // Flagged pairs (2,0), (1,0), (2,0) become (1,0) with 1 and (2,0) with 2.
  std::map<std::pair<int32_t, int32_t>, int64_t> counts;
  for (const FlaggedImage& image : scope.issues->flagged) ++counts[{image.given, image.suggested}];
  std::vector<std::pair<std::pair<int32_t, int32_t>, int64_t>> pairs(counts.begin(), counts.end());
  // Compares the counts alone and must be stable: an unstable sort could put pairs of equal count
  // in any order. In the example above (2,0) with 2 moves ahead of (1,0) with 1.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  writeLine(page, "<table class=\"sortable\" id=\"label-issue-pairs-" + scopeId(scope) + "\">");
  writeLine(page,
            "<thead><tr><th>given class</th><th>suggested class</th><th>images</th></tr></thead>");
  writeLine(page, "<tbody>");
  for (const auto& [pair, count] : pairs) {
    // Each data-value holds the bare class index or count, free of the label or link shown in the
    // cell. Class names may hold characters that HTML reads as markup, so the labels are escaped;
    // issueLink returns finished HTML and must not be.
    writeLine(page, "<tr><td class=\"name\" data-value=\"" + formatInt(pair.first) + "\">" +
                        escapeHtml(classLabel(summary.classNames, pair.first)) +
                        "</td><td class=\"name\" data-value=\"" + formatInt(pair.second) + "\">" +
                        escapeHtml(classLabel(summary.classNames, pair.second)) +
                        "</td><td data-value=\"" + formatInt(count) + "\">" +
                        issueLink(scope, pair.first, pair.second, count) + "</td></tr>");
  }
  writeLine(page, "</tbody>");
  writeLine(page, "</table>");
}

// The first kLabelIssuesShown flagged images, in rank order.
void writeTopImages(FileWriter& page, const ExperimentSummary& summary, const IssueScope& scope) {
  const ScopeLabelIssues& issues = *scope.issues;
  writeLine(page, "<table id=\"label-issue-images-" + scopeId(scope) + "\">");
  writeLine(page,
            "<thead><tr><th>rank</th><th>image</th><th>given class</th><th>suggested "
            "class</th><th>self-confidence</th><th>normalised margin</th></tr></thead>");
  writeLine(page, "<tbody>");
  // The names set the length of the table: shownNames[k] belongs to flagged[k], so there must
  // never be more names than flagged images. The flagged images beyond the names still count in
  // the pairs and in the total.
  for (size_t k = 0; k < issues.shownNames.size(); ++k) {
    const FlaggedImage& image = issues.flagged[k];
    // k counts from 0 and the rank from 1, so flagged[1] is shown as rank 2, its self-confidence
    // 0.125 as 0.1250.
    writeLine(page, "<tr><td>" + formatInt(static_cast<int64_t>(k) + 1) +
                        "</td><td class=\"name\">" + escapeHtml(shownName(issues.shownNames[k])) +
                        "</td><td class=\"name\">" +
                        escapeHtml(classLabel(summary.classNames, image.given)) +
                        "</td><td class=\"name\">" +
                        escapeHtml(classLabel(summary.classNames, image.suggested)) + "</td><td>" +
                        formatFixed(image.selfConfidence, 4) + "</td><td>" +
                        formatFixed(image.normalizedMargin, 4) + "</td></tr>");
  }
  writeLine(page, "</tbody>");
  writeLine(page, "</table>");
}

// Heads the scope in every case, then writes either the reason for showing nothing or the count
// and, if images are flagged, both tables.
void writeScope(FileWriter& page, const ExperimentSummary& summary, const IssueScope& scope) {
  const ScopeLabelIssues& issues = *scope.issues;
  const std::string title =
      scope.arch ? escapeHtml(architectureTitle(*scope.arch)) : "All architectures together";
  writeLine(page, "<h3 id=\"label-issues-" + scopeId(scope) + "\">" + title + "</h3>");
  // Follows whichever sentence comes next, the reason or the count, hence the leading space. It
  // stays empty when nothing was left out.
  std::string leftOut;
  if (issues.leftOut > 0)
    leftOut = " " + formatInt(issues.leftOut) +
              " held-out classifications were left out: their values summed to 0, held one "
              "below 0 or fell short of the classes.";
  const std::string why = notLookedFor(issues);
  // An empty reason is the sign that the scope was looked at; only then do the flagged images and
  // their count mean anything.
  if (!why.empty()) {
    // The reason already holds markup and entities, so it is written as it is; escaping it would
    // show them as text.
    writeLine(page, "<p>" + why + leftOut + "</p>");
    return;
  }
  const int64_t flagged = static_cast<int64_t>(issues.flagged.size());
  writeLine(page, "<p>" + issueLink(scope, -1, -1, flagged) + " of " + formatInt(issues.images) +
                      " images flagged (an image under one given class each)." + leftOut + "</p>");
  // The count line stands even for 0 flagged images, but the tables would be bare headings.
  if (flagged == 0) return;
  writePairs(page, summary, scope);
  writeTopImages(page, summary, scope);
}

}  // namespace

// Writes nothing at all without architectures, which also makes the calls of front() further down
// valid.
void writeLabelIssueSections(FileWriter& page, const ExperimentSummary& summary) {
  if (summary.architectures.empty()) return;
  writeLine(page, "<h2 id=\"label-issues\">Possibly mislabelled</h2>");
  writeLine(page,
            "<p>Images whose given class their held-out scores most doubt, by confident "
            "learning (Northcutt, Jiang and Chuang, 2021) as cleanlab's "
            "<code>find_label_issues</code> finds them with <code>prune_by_noise_rate</code>, "
            "ranked by self-confidence (the score of the given class), lowest first. An image's "
            "scores are the mean over its held-out classifications (test and vali, never "
            "train) of their values divided by their sum; all together takes the mean of the "
            "architectures' means. The suggested class is the one it scores highest. "
            "label_issues.csv has every flagged image; reportgen(1) gives every rule.</p>");
  // Which file kinds are selected is taken to hold for the whole run, so the first architecture's
  // state speaks for all. The reason is then given once, before any scope heading, instead of
  // under each.
  if (summary.architectures.front().labelIssues.state == LabelIssueState::NoHeldOut) {
    writeLine(page, "<p>" + notLookedFor(summary.architectures.front().labelIssues) + "</p>");
    return;
  }
  for (const ArchitectureSummary& arch : summary.architectures)
    writeScope(page, summary, {&arch, &arch.labelIssues});
  // With a single architecture the mean of the architectures' means is its own mean, so a joint
  // scope would only repeat it.
  if (summary.architectures.size() > 1)
    writeScope(page, summary, {nullptr, &summary.allLabelIssues});
}

}  // namespace reportgen
