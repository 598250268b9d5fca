// What splitgen says about its command line. It takes nothing but an
// optional seed, so that a stray argument never replaces three lists
// without a word, and so that lists can be made again from the seed a
// run names.
#ifndef SPLITGEN_COMMAND_LINE_H
#define SPLITGEN_COMMAND_LINE_H

#include <cstdint>
#include <string>
#include <vector>

namespace splitgen {

// The stderr line that follows a refused command line.
extern const char* const kUsageLine;

// What `splitgen --help` prints.
std::string helpText();

// The command line read: either nothing, or "--seed N".
struct SplitSettings {
  bool seedGiven = false;
  uint32_t seed = 0;
};

// Reads the arguments (after the program name). Returns false, with the
// stderr line that says why in `problem`, for anything but no argument or
// "--seed" followed by a decimal number from 0 to 4294967295.
bool parseCommandLine(const std::vector<std::string>& arguments, SplitSettings& settings,
                      std::string& problem);

// The stderr line of a run without --seed: the seed the clock gave and
// the command that makes the same lists again.
std::string seedLine(uint32_t seed);

}  // namespace splitgen

#endif
