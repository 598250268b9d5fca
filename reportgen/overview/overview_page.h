// .\html\index.html: one page that compares the architectures of the run —
// error rates per file kind pooled over the runs with their spread, the
// images that never and always failed, and the success of every category
// per architecture — with links to all other pages.
#ifndef REPORTGEN_OVERVIEW_PAGE_H
#define REPORTGEN_OVERVIEW_PAGE_H

#include <string>
#include <vector>

#include "platform/jobs.h"
#include "reportgen/figures/architecture_comparison.h"
#include "reportgen/tally/experiment_summary.h"
#include "reportgen/util/report_settings.h"

namespace reportgen {

// The description of the run the overview opens with: the arguments as
// given and the settings read from them, the working folder, the program's
// version.
ReportDescription describeReport(const std::vector<std::string>& arguments,
                                 const ReportSettings& settings);

// The command line of `arguments` as a POSIX shell reads it back:
// "reportgen" and each argument, in double quotes where it holds anything
// but letters, digits and _ . / : = @ % + , - (with \ " $ ` escaped inside).
std::string commandLineText(const std::vector<std::string>& arguments);

// Writes the overview (HTML5, UTF-8). Reports a failure on standard error
// and returns false when the page cannot be written.
bool writeOverviewPage(const std::string& path, const ExperimentSummary& summary,
                       const std::vector<KindComparison>& comparisons);

// Where .\html is (nowhere else, like the other global pages), appends the
// job that writes .\html\index.html. The summary and the comparisons must
// outlive it.
void addOverviewPageJob(const ExperimentSummary& summary,
                        const std::vector<KindComparison>& comparisons,
                        std::vector<platform::Job>& jobs);

}  // namespace reportgen

#endif
