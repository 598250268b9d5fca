// One whole run of reportgen: the argument check, the loops over
// architectures, runs and file kinds, and the global pages at the end.
#ifndef REPORTGEN_REPORT_RUN_H
#define REPORTGEN_REPORT_RUN_H

#include <string>
#include <vector>

namespace reportgen {

// Exit status of a wrong argument count or of a run that could not count
// anything (no usable output-unit count in .\pat\train0.pat).
constexpr int kExitUsage = -1;
// Exit status of a complete run in which some page could not be written.
constexpr int kExitPageFailed = 1;

// The selected file kinds, always in the order "train", "test", "vali":
// a kind is selected when its flag converts (atoi rules) to 1.
std::vector<std::string> selectFileKinds(const std::string& trainFlag, const std::string& testFlag,
                                         const std::string& valiFlag);

// The file name of the global partial worst-image page: "worst" + the row
// limit's text + ".html". Characters that would take the page out of
// .\html (path separators, and the colon of a drive or stream name) are
// written as "_" instead.
std::string worstPageName(const std::string& limitText);

// Runs reportgen with the arguments after the program name and returns
// the exit status: 0 after the end phase, kExitPageFailed when a page
// could not be written, kExitUsage for a wrong argument count (nothing is
// printed then) or a missing output-unit count.
int runReport(const std::vector<std::string>& arguments);

}  // namespace reportgen

#endif
