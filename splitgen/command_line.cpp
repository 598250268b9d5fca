/*
 * Turns the argument list into a seed or into the one line that refuses it, and holds the
 * program's fixed texts. The checks run in order: option name, presence of a value, the value
 * itself, then nothing after it, so the first mismatch decides the message. An accepted seed of 0
 * differs from no seed only by seedGiven, which is set after the last check.
 */
#include "command_line.h"

namespace splitgen {

const char* const kUsageLine = "usage: splitgen [--seed N] (splitgen --help tells more)";

std::string helpText() {
  return "usage: splitgen [--seed N]\n"
         "\n"
         "Writes three list files into the working folder, train, test and validation,\n"
         "and spreads the numbers 0 to 49999 over them at random: about 70 in a hundred to\n"
         "train, 10 to test and 20 to validation. Files of these names are replaced.\n"
         "\n"
         "  --seed N  draw from the seed N (0 to 4294967295): the same N gives the same\n"
         "            lists, byte for byte. Without it the seed comes from the clock and\n"
         "            standard error names it, with the command that repeats the lists.\n"
         "\n"
         "Given any other argument it writes nothing.\n"
         "\n"
         "Written: train, test, validation: each one run of decimal numbers, each followed\n"
         "         by one blank, without line ends; every file starts with the number 0\n"
         "\n"
         "Example: splitgen --seed 20261225\n"
         "\n"
         "The manual page (man splitgen) has the rest.\n";
}

namespace {

// A seed is plain decimal digits, at most 4294967295: no sign, no blanks,
// nothing after the digits, so that a mistyped seed is never read as
// some other number.
bool parseSeed(const std::string& text, uint32_t& seed) {
  // Without this an empty text would skip the loop and count as seed 0.
  if (text.empty()) return false;
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Checked after every digit, so value is at most 4294967295 before the next step and ten times
    // that plus 9 stays far below 64 bits, however long the text is. Leading zeros are therefore
    // harmless.
    if (value > UINT32_MAX) return false;
  }
  seed = static_cast<uint32_t>(value);
  return true;
}

}  // namespace

bool parseCommandLine(const std::vector<std::string>& arguments, SplitSettings& settings,
                      std::string& problem) {
  settings = SplitSettings();
  problem.clear();
  if (arguments.empty()) return true;
  if (arguments[0] != "--seed") {
    problem = "splitgen: takes only --seed N (\"" + arguments[0] + "\" given); nothing was written";
    return false;
  }
  if (arguments.size() < 2) {
    problem = "splitgen: --seed needs a number from 0 to 4294967295; nothing was written";
    return false;
  }
  if (!parseSeed(arguments[1], settings.seed)) {
    problem = "splitgen: the seed \"" + arguments[1] +
              "\" is not a number from 0 to 4294967295; nothing was written";
    return false;
  }
  // The seed is already stored by now: "--seed 1 2" is refused with seed 1 and seedGiven false, so
  // callers must go by the return value.
  if (arguments.size() > 2) {
    problem = "splitgen: nothing may follow the seed (\"" + arguments[2] +
              "\" given); nothing was written";
    return false;
  }
  settings.seedGiven = true;
  return true;
}

std::string seedLine(uint32_t seed) {
  const std::string number = std::to_string(seed);
  return "splitgen: seed " + number + "; splitgen --seed " + number + " makes the same lists again";
}

}  // namespace splitgen
