// What reportgen says about its command line beyond running it: the help
// text, the usage line of a wrong call, notes on arguments that read as
// something other than they say, and the bounds that keep a mistyped
// number from keeping the machine busy for hours.
#ifndef REPORTGEN_COMMAND_LINE_H
#define REPORTGEN_COMMAND_LINE_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace reportgen {

// The stderr line of a call with a wrong number of arguments.
extern const char* const kUsageLine;

// What `reportgen --help` prints.
std::string helpText();

// One stderr line for each argument that does not say what it is read as:
// a number that is not a plain decimal (`t5` read as 0), a file-kind flag
// other than 0 or 1. `arguments` are the eight after the program name.
std::vector<std::string> argumentNotes(const std::vector<std::string>& arguments);

// More runs or architectures than this are taken only when the files of
// the last one are there: a typo such as 99999999999 would otherwise print
// two billion runs of missing files, or write two billion folders of pages.
constexpr int64_t kMostRunsUnchecked = 1000;
constexpr int64_t kMostArchitecturesUnchecked = 1000;

// The stderr line that refuses the call ("" when it is taken), checked
// before anything is printed or written. More runs than the bound need
// every selected kind's pattern file of the last run; more architectures,
// the result file of the first selected kind, run 1, of the last one.
// `opens` tells whether a file (by its path) can be opened.
std::string boundRefusal(int64_t runs, int64_t firstArchitecture, int64_t lastArchitecture,
                         const std::vector<std::string>& kinds,
                         const std::function<bool(const std::string&)>& opens);

// Whether the file can be opened for reading now.
bool fileOpens(const std::string& path);

}  // namespace reportgen

#endif
