// What splitgen says about its command line: it takes none, so that a
// stray argument never replaces three lists without a word.
#ifndef SPLITGEN_COMMAND_LINE_H
#define SPLITGEN_COMMAND_LINE_H

#include <string>

namespace splitgen {

// The stderr line that follows the refusal of arguments.
extern const char* const kUsageLine;

// What `splitgen --help` prints.
std::string helpText();

}  // namespace splitgen

#endif
