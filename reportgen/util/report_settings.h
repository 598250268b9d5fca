// What a command line asks the report for, as the run uses it: read by
// command_line.h, used by every stage that depends on the runs, the
// architectures, the file kinds or the image links.
#ifndef REPORTGEN_REPORT_SETTINGS_H
#define REPORTGEN_REPORT_SETTINGS_H

#include <cstdint>
#include <string>
#include <vector>

namespace reportgen {

// What the eight arguments say, as the run uses them.
struct ReportSettings {
  std::string runsText, firstText, lastText;  // printed as given
  std::string patternUrl;                     // put in front of every image link
  std::string limitText;                      // names the global partial page
  int32_t runs = 0;                           // runs 1 to runs
  int64_t first = 0, last = 0;                // architectures first to last
  int32_t partialRowLimit = 0;
  std::vector<std::string> kinds;  // "train", "test", "vali", in that order
  std::string worstPageName;       // of the global partial page
  bool quiet = false;              // --quiet: no progress lines on standard output
  bool account = false;            // the folder form: a short account after the run
  double ropePercent = 1.0;        // --rope: practical equivalence, points of error rate
};

}  // namespace reportgen

#endif
