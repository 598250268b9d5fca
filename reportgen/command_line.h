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

#include "reportgen/util/report_settings.h"

namespace reportgen {

constexpr size_t kArgumentCount = 8;

// The switch that keeps standard output empty; it comes before the eight
// arguments.
extern const char* const kQuietSwitch;

// Whether the command line is the eight arguments, or the quiet switch and
// the eight: `eight` gets the eight and `quiet` whether the switch came.
// False for any other count, and for the switch anywhere else or twice (a
// wrong command line, as the switch is never an argument's value).
bool splitQuietSwitch(const std::vector<std::string>& arguments, std::vector<std::string>& eight,
                      bool& quiet);

// The settings of eight arguments (numbers read with atoi rules); quiet is
// false.
ReportSettings positionalSettings(const std::vector<std::string>& arguments);

// The selected file kinds, always in the order "train", "test", "vali":
// a kind is selected when its flag converts (atoi rules) to 1.
std::vector<std::string> selectFileKinds(const std::string& trainFlag, const std::string& testFlag,
                                         const std::string& valiFlag);

// The file name of the global partial worst-image page: "worst" + the row
// limit's text + ".html". Characters that would take the page out of
// .\html (path separators, and the colon of a drive or stream name) are
// written as "_" instead.
std::string worstPageName(const std::string& limitText);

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

// The stderr line that refuses an image URL (the fourth argument) whose
// scheme a browser would not open as a picture (javascript:, data:, ...;
// util/link_safety.h): every image link starts with it, so every thumbnail
// would run it. "" when it is taken. Checked with the bounds.
std::string urlRefusal(const std::string& url);

}  // namespace reportgen

#endif
