/*
 * Builds and prints the closing summary of a report run. printAccount gathers the two facts that
 * come from the platform, the number of error lines and the absolute path of the index page, and
 * hands them to accountLines. That function prints nothing: it turns the settings, the summary and
 * the run facts into finished lines, which printAccount then writes in order. The small helpers
 * above them word counts, ranges, names and kinds.
 */
#include "reportgen/report_account.h"

#include "platform/console.h"
#include "platform/files.h"

namespace reportgen {

namespace {

// Only exactly 1 takes the singular, so zero reads "0 lines".
std::string counted(int64_t count, const char* one, const char* more) {
  return std::to_string(count) + " " + (count == 1 ? one : more);
}

// "3", "3 and 4", "3 to 5".
std::string span(int64_t first, int64_t last) {
  if (first == last) return std::to_string(first);
  return std::to_string(first) + (last == first + 1 ? " and " : " to ") + std::to_string(last);
}

// The names the architectures have, the first few of them.
std::string namesOf(const std::vector<ArchitectureSummary>& archs) {
  constexpr size_t kShown = 6;
  // All names are collected, not just those shown, so that the size tells whether ", ..." is due:
  // eight names give six and the dots.
  std::vector<std::string> named;
  for (const ArchitectureSummary& arch : archs)
    if (!arch.name.empty()) named.push_back(architectureTitle(arch));
  if (named.empty()) return std::string();
  std::string text = " (";
  for (size_t k = 0; k < named.size() && k < kShown; ++k) text += (k ? ", " : "") + named[k];
  if (named.size() > kShown) text += ", ...";
  return text + ")";
}

// The kinds as the overview orders them: the held-out ones first.
std::string kindsText(const std::vector<std::string>& kinds) {
  // The outer loop sets the order, whatever order the settings have: train, test becomes "file
  // kinds test and train". A kind other than these three is dropped.
  std::vector<std::string> ordered;
  for (const char* kind : {"test", "vali", "train"})
    for (const std::string& k : kinds)
      if (k == kind) ordered.push_back(k);
  std::string text = ordered.size() == 1 ? "file kind " : "file kinds ";
  for (size_t k = 0; k < ordered.size(); ++k)
    text += (k == 0 ? "" : k + 1 == ordered.size() ? " and " : ", ") + ordered[k];
  return ordered.empty() ? "no file kind" : text;
}

}  // namespace

std::vector<std::string> accountLines(const ReportSettings& settings,
                                      const ExperimentSummary& summary, const RunFacts& facts,
                                      size_t errorLines, const std::string& indexPath) {
  std::vector<std::string> lines;
  // Both ends count: 3 to 5 is three architectures.
  const int64_t architectures = settings.last - settings.first + 1;
  lines.push_back("Reported " +
                  std::string(architectures == 1 ? "architecture " : "architectures ") +
                  span(settings.first, settings.last) + namesOf(summary.architectures) + ", " +
                  (settings.runs == 1 ? "run 1" : "runs " + span(1, settings.runs)) + ", " +
                  kindsText(settings.kinds));
  // Sums classifications, not distinct patterns: one that two architectures classify counts twice.
  int64_t patterns = 0;
  for (const ArchitectureSummary& arch : summary.architectures)
    for (const KindRuns& kind : arch.kinds)
      for (const RunCounts& run : kind.runs) patterns += run.blocks;
  // One result file per architecture, run and kind: 3 architectures, 2 runs and 2 kinds expect 12.
  const int64_t expected =
      architectures * settings.runs * static_cast<int64_t>(settings.kinds.size());
  // The first architecture stands for all; the check keeps front() off an empty vector, which
  // would be undefined.
  const size_t classes =
      summary.architectures.empty() ? 0 : summary.architectures.front().categoryPatterns.size();
  lines.push_back("  " + std::to_string(facts.resultFilesRead) + " of " +
                  counted(expected, "result file", "result files") +
                  " read: " + counted(patterns, "classified pattern", "classified patterns") +
                  " of " + counted(static_cast<int64_t>(facts.images), "image", "images") + " in " +
                  counted(static_cast<int64_t>(classes), "class", "classes"));
  if (errorLines > 0)
    lines.push_back(
        "  " + counted(static_cast<int64_t>(errorLines), "line", "lines") +
        (errorLines == 1 ? " on standard error above says" : " on standard error above say") +
        " what was irregular");
  if (!facts.pagesWritten)
    lines.push_back("  some pages could not be written; standard error names them");
  // An empty path is the sign that there is no index page to open.
  lines.push_back(indexPath.empty() ? "The overview html/index.html could not be written."
                                    : "Open first: " + indexPath);
  return lines;
}

void printAccount(const ReportSettings& settings, const ExperimentSummary& summary,
                  const RunFacts& facts) {
  // The counter is running, so the earlier reading is subtracted to leave only lines printed since
  // then.
  const size_t errorLines = platform::errorLinesPrinted() - facts.errorLinesBefore;
  const std::string index = platform::absolutePath(".\\html\\index.html");
  for (const std::string& line : accountLines(settings, summary, facts, errorLines, index))
    platform::printLine(line);
}

}  // namespace reportgen
