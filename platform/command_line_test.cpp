/*
 * Checks that info switches count only as the sole argument, that the version line has three
 * numeric parts, and that number arguments get the right note. Apart from the version line, the
 * cases are tables of input and expected result run through a loop. The loops add text from the
 * row to a failure message, so a failing row can be found.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using platform::InfoRequest;

TEST(InfoRequest, OnlyAsTheSoleArgument) {
  struct Case {
    std::vector<std::string> arguments;
    InfoRequest expected;
  };
  const Case cases[] = {
      {{"-h"}, InfoRequest::Help},
      {{"--help"}, InfoRequest::Help},
      {{"--version"}, InfoRequest::Version},
      {{}, InfoRequest::None},
      {{"-help"}, InfoRequest::None},
      {{"--HELP"}, InfoRequest::None},
      {{"-v"}, InfoRequest::None},
      {{"3"}, InfoRequest::None},
      {{"--help", "3"}, InfoRequest::None},
      {{"1", "1", "1", "imgs/", "20", "1", "1", "--version"}, InfoRequest::None},
  };
  for (const Case& c : cases) {
    // front() must not be called on an empty vector, so the row without arguments prints "(none)".
    // The last row shows up as "1", its first argument.
    EXPECT_EQ(platform::infoRequest(c.arguments), c.expected)
        << (c.arguments.empty() ? std::string("(none)") : c.arguments.front());
  }
}

TEST(VersionLine, NamesTheProgramAndTheProjectVersion) {
  const std::string line = platform::versionLine("reportgen");
  // regex_match has to cover the whole line, so the fallback "unknown" fails here: the build must
  // define the version as three numbers with dots.
  EXPECT_TRUE(std::regex_match(line, std::regex("reportgen [0-9]+\\.[0-9]+\\.[0-9]+"))) << line;
}

TEST(NumberReadingNote, PlainDecimalsPassAndEverythingElseSaysHowItWasRead) {
  struct Case {
    const char* text;
    const char* note;  // "" for none
  };
  // "007" passes because leading zeros are dropped before the comparison. " 7" still reads as 7
  // but gets a note, since a blank is neither sign nor digit.
  const Case cases[] = {
      {"0", ""},
      {"5", ""},
      {"-4", ""},
      {"+3", ""},
      {"007", ""},
      {"2147483647", ""},
      {"-2147483648", ""},
      {"t5", "p: last \"t5\" is not a number; read as 0"},
      {"e3", "p: last \"e3\" is not a number; read as 0"},
      {"3x", "p: last \"3x\" is not a number; read as 3"},
      {" 7", "p: last \" 7\" is not a number; read as 7"},
      {"7 ", "p: last \"7 \" is not a number; read as 7"},
      {"", "p: last \"\" is not a number; read as 0"},
      {"-", "p: last \"-\" is not a number; read as 0"},
      {"1.5", "p: last \"1.5\" is not a number; read as 1"},
      {"2147483648", "p: last \"2147483648\" is out of range; read as 2147483647"},
      {"99999999999", "p: last \"99999999999\" is out of range; read as 2147483647"},
      {"-2147483649", "p: last \"-2147483649\" is out of range; read as -2147483648"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::numberReadingNote("p", "last", c.text), c.note) << '"' << c.text << '"';
}

// At the 32-bit bounds a number is taken as written, one beyond them is
// read as the bound and said to be out of range, whatever its spelling.
TEST(NumberReadingNote, BelowAtAndAboveThe32BitBounds) {
  struct Case {
    const char* text;
    bool plain;
    const char* note;  // "" for none
  };
  // The negative side reaches one further, so -2147483648 is plain while 2147483648 is not.
  // 4294967296 is 2 to the power 32 and would come out as 0 if the reading wrapped instead of
  // stopping at the bound.
  const Case cases[] = {
      {"2147483646", true, ""},
      {"2147483647", true, ""},
      {"+2147483647", true, ""},
      {"002147483647", true, ""},
      {"2147483648", false, "p: last \"2147483648\" is out of range; read as 2147483647"},
      {"002147483648", false, "p: last \"002147483648\" is out of range; read as 2147483647"},
      {"4294967296", false, "p: last \"4294967296\" is out of range; read as 2147483647"},
      {"-2147483647", true, ""},
      {"-2147483648", true, ""},
      {"-2147483649", false, "p: last \"-2147483649\" is out of range; read as -2147483648"},
      // Beyond the bound and not a plain number either: how it reads.
      {"2147483648x", false, "p: last \"2147483648x\" is not a number; read as 2147483647"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::isPlainDecimal(c.text), c.plain) << c.text;
    // The note is empty in exactly the rows marked plain, which ties the two functions together.
    EXPECT_EQ(platform::numberReadingNote("p", "last", c.text), c.note) << c.text;
  }
}

}  // namespace
