/*
 * Runs the parser over a table of command lines and compares its result, its message and its
 * settings, then checks the line that names a seed. The messages are compared in full, so a change
 * of wording in the parser needs the same change here.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One command line and what the parser must make of it; an accepted line expects an empty problem.
struct Case {
  std::vector<std::string> arguments;
  bool accepted;
  bool seedGiven;
  // Compared only for accepted lines; refused rows just carry 0.
  uint32_t seed;
  const char* problem;  // the stderr line of a refusal
};

// The seeds sit at the edges of the rule: 4294967295 is the largest taken and 4294967296 the first
// refused, while 99999999999999999999 would not even fit 64 bits. "0004294967295" shows that the
// value counts, not the length, and "2/" ends in the character just before '0' in ASCII.
TEST(SplitArguments, SeedsAtTheirBoundsAndEveryRefusal) {
  const Case cases[] = {
      {{}, true, false, 0, ""},
      {{"--seed", "0"}, true, true, 0, ""},
      {{"--seed", "20261225"}, true, true, 20261225u, ""},
      {{"--seed", "4294967294"}, true, true, 4294967294u, ""},
      {{"--seed", "4294967295"}, true, true, 4294967295u, ""},
      {{"--seed", "0004294967295"}, true, true, 4294967295u, ""},
      {{"--seed", "4294967296"},
       false,
       false,
       0,
       "splitgen: the seed \"4294967296\" is not a number from 0 to 4294967295; nothing was "
       "written"},
      {{"--seed", "99999999999999999999"},
       false,
       false,
       0,
       "splitgen: the seed \"99999999999999999999\" is not a number from 0 to 4294967295; "
       "nothing was written"},
      {{"--seed", "-1"},
       false,
       false,
       0,
       "splitgen: the seed \"-1\" is not a number from 0 to 4294967295; nothing was written"},
      {{"--seed", "+1"},
       false,
       false,
       0,
       "splitgen: the seed \"+1\" is not a number from 0 to 4294967295; nothing was written"},
      {{"--seed", " 1"},
       false,
       false,
       0,
       "splitgen: the seed \" 1\" is not a number from 0 to 4294967295; nothing was written"},
      {{"--seed", "12-"},
       false,
       false,
       0,
       "splitgen: the seed \"12-\" is not a number from 0 to 4294967295; nothing was written"},
      {{"--seed", "7 "},
       false,
       false,
       0,
       "splitgen: the seed \"7 \" is not a number from 0 to 4294967295; nothing was written"},
      {{"--seed", "1.5"},
       false,
       false,
       0,
       "splitgen: the seed \"1.5\" is not a number from 0 to 4294967295; nothing was written"},
      {{"--seed", "2/"},
       false,
       false,
       0,
       "splitgen: the seed \"2/\" is not a number from 0 to 4294967295; nothing was written"},
      {{"--seed", "1x"},
       false,
       false,
       0,
       "splitgen: the seed \"1x\" is not a number from 0 to 4294967295; nothing was written"},
      {{"--seed", ""},
       false,
       false,
       0,
       "splitgen: the seed \"\" is not a number from 0 to 4294967295; nothing was written"},
      {{"--seed"},
       false,
       false,
       0,
       "splitgen: --seed needs a number from 0 to 4294967295; nothing was written"},
      {{"--seed", "1", "2"},
       false,
       false,
       0,
       "splitgen: nothing may follow the seed (\"2\" given); nothing was written"},
      {{"7"}, false, false, 0, "splitgen: takes only --seed N (\"7\" given); nothing was written"},
      {{"--seed=7"},
       false,
       false,
       0,
       "splitgen: takes only --seed N (\"--seed=7\" given); nothing was written"},
  };
  for (const Case& c : cases) {
    std::string label;
    // The brackets keep blanks and empty arguments visible in a failure message: "--seed" with "
    // 1" reads [--seed][ 1].
    for (const std::string& a : c.arguments) label += "[" + a + "]";
    splitgen::SplitSettings settings;
    settings.seed = 99;  // whatever was there before is replaced
    // Accepted lines must clear this too, as their expected text is empty.
    std::string problem = "stale";
    EXPECT_EQ(splitgen::parseCommandLine(c.arguments, settings, problem), c.accepted) << label;
    EXPECT_EQ(problem, c.problem) << label;
    EXPECT_EQ(settings.seedGiven, c.seedGiven) << label;
    // After a refusal the seed may hold a number already read, as with "--seed 1 2", so it is left
    // unchecked.
    if (c.accepted) {
      EXPECT_EQ(settings.seed, c.seed) << label;
    }
  }
}

// Both ends of the seed range, so that the largest one is seen to print unsigned.
TEST(SplitArguments, TheSeedLineNamesTheCommandThatRepeatsTheLists) {
  EXPECT_EQ(splitgen::seedLine(0),
            "splitgen: seed 0; splitgen --seed 0 makes the same lists again");
  EXPECT_EQ(splitgen::seedLine(4294967295u),
            "splitgen: seed 4294967295; splitgen --seed 4294967295 makes the same lists again");
}

}  // namespace
