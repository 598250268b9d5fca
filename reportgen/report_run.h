// One whole run of reportgen: the command line, the pipeline over the
// architectures, and the global pages at the end.
#ifndef REPORTGEN_REPORT_RUN_H
#define REPORTGEN_REPORT_RUN_H

#include <string>
#include <vector>

namespace reportgen {

// Exit status of a wrong command line or of a run that could not count
// anything (no usable output-unit count in .\pat\train0.pat).
constexpr int kExitUsage = -1;
// Exit status of a complete run in which some page could not be written.
constexpr int kExitPageFailed = 1;

// Runs reportgen with the arguments after the program name and returns
// the exit status: 0 after the end phase, kExitPageFailed when a page
// could not be written, kExitUsage for a wrong command line (nothing on
// standard output then) or a missing output-unit count.
int runReport(const std::vector<std::string>& arguments);

}  // namespace reportgen

#endif
