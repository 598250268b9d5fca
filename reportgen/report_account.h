// What the folder form prints instead of the classic progress lines: a
// short account of what was read, whether anything was irregular, and
// last the page to open first.
#ifndef REPORTGEN_REPORT_ACCOUNT_H
#define REPORTGEN_REPORT_ACCOUNT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reportgen/tally/experiment_summary.h"
#include "reportgen/util/report_settings.h"

namespace reportgen {

// What the run knows beside the summary.
struct RunFacts {
  int64_t resultFilesRead = 0;
  size_t images = 0;            // distinct image links
  size_t errorLinesBefore = 0;  // platform::errorLinesPrinted() when the run began
  bool pagesWritten = true;
};

// The account's lines, without their line ends; `indexPath` is the
// overview's absolute path ("" when it is not there).
std::vector<std::string> accountLines(const ReportSettings& settings,
                                      const ExperimentSummary& summary, const RunFacts& facts,
                                      size_t errorLines, const std::string& indexPath);

// Prints them on standard output.
void printAccount(const ReportSettings& settings, const ExperimentSummary& summary,
                  const RunFacts& facts);

}  // namespace reportgen

#endif
