// What Foldwright says about its command line beyond running it: the help
// text, the usage line of a wrong call, and the bound on the number of
// folds.
#ifndef FOLDWRIGHT_COMMAND_LINE_H
#define FOLDWRIGHT_COMMAND_LINE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace foldwright {

// The stderr line that follows the refusal of a wrong call.
extern const char* const kUsageLine;

// What `Foldwright --help` prints.
std::string helpText();

// More folds than patterns give folds without test patterns whose training
// files hold every pattern; past this many such a count is a typo, and it
// would write one full copy of train.pat per fold.
constexpr int64_t kMostFoldsBeyondPatterns = 1000;

// The stderr line that refuses `folds` folds over `patterns` patterns (""
// when the count is taken): more folds than patterns and than
// kMostFoldsBeyondPatterns.
std::string foldCountRefusal(int32_t folds, size_t patterns);

// The stderr line for a count that is taken but gives folds without test
// patterns ("" when every fold tests on some pattern).
std::string foldCountNote(int32_t folds, size_t patterns);

}  // namespace foldwright

#endif
