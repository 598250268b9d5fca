/*
 * Checks the command-line functions mostly through tables of cases, each holding the input of a
 * call and the outcome expected. Notes and refusals are largely compared as whole strings, so a
 * change of wording in the functions has to be made here too. The bound tests pass a lambda in
 * place of the file system, which lets a case decide what can be opened and needs no files on
 * disk.
 */
#include "reportgen/command_line.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace reportgen {
namespace {

// Separates numbers that are plain from those that merely convert: "+3", "05" and "-20" give no
// note, while " 7" gets one although it is read as 7. Flags are held to a stricter rule, as only
// "0" and "1" pass without a note.
TEST(ArgumentNotes, NumbersAndFlagsThatSaySomethingElse) {
  struct Case {
    std::vector<std::string> arguments;
    // Compared in order and in number; an empty list means that no argument may be noted.
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {{"3", "3", "5", "imgs/", "20", "1", "1", "0"}, {}},
      {{"-1", "+3", "05", "t5", "-20", "0", "1", "1"}, {}},  // the URL is no number
      {{"3", "3", "t5", "imgs/", "20", "1", "1", "0"},
       {"reportgen: last architecture \"t5\" is not a number; read as 0"}},
      {{"e3", "99999999999", "5", "u", "All", "1", "l", "01"},
       {"reportgen: number of runs \"e3\" is not a number; read as 0",
        "reportgen: first architecture \"99999999999\" is out of range; read as 2147483647",
        "reportgen: row limit \"All\" is not a number; read as 0",
        "reportgen: test flag \"l\" is neither 0 nor 1; read as 0 (test not selected)",
        "reportgen: vali flag \"01\" is neither 0 nor 1; read as 1 (vali selected)"}},
      {{"1", "1", "1", "u", " 7", "2", "", "1x"},
       {"reportgen: row limit \" 7\" is not a number; read as 7",
        "reportgen: train flag \"2\" is neither 0 nor 1; read as 2 (train not selected)",
        "reportgen: test flag \"\" is neither 0 nor 1; read as 0 (test not selected)",
        "reportgen: vali flag \"1x\" is neither 0 nor 1; read as 1 (vali selected)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(argumentNotes(c.arguments), c.notes) << c.arguments[0];
}

// Checks the return value, the flag and the list separately, because a refused line still reports
// whether it began with the switch: "--quiet" alone expects false and true.
TEST(SplitQuietSwitch, OnlyBeforeTheEightArgumentsAndOnlyOnce) {
  const std::vector<std::string> eight = {"3", "3", "5", "u", "20", "1", "1", "0"};
  // Builds a line from the eight arguments with `before` in front and `after` put in at position
  // `at`, by default behind the last. With "--quiet" as `after` and `at` 3, the switch lands
  // between "5" and "u".
  const auto with = [&eight](std::vector<std::string> before, std::vector<std::string> after,
                             size_t at = 8) {
    std::vector<std::string> line = before;
    line.insert(line.end(), eight.begin(), eight.begin() + static_cast<std::ptrdiff_t>(at));
    line.insert(line.end(), after.begin(), after.end());
    line.insert(line.end(), eight.begin() + static_cast<std::ptrdiff_t>(at), eight.end());
    return line;
  };
  struct Case {
    std::vector<std::string> arguments;
    // `quiet` is an expectation for refused lines as well as for taken ones.
    bool taken, quiet;
  };
  const Case cases[] = {
      {eight, true, false},
      {with({"--quiet"}, {}), true, true},
      {{"--quiet"}, false, true},
      {with({"--quiet", "--quiet"}, {}), false, true},
      {with({}, {"--quiet"}), false, false},     // at the end
      {with({}, {"--quiet"}, 3), false, false},  // among them
      {with({"--quiet"}, {"--quiet"}, 4), false, true},
      {{"--quiet", "3", "5", "u", "20", "1", "1", "0"}, false, true},  // seven after it
      // Nine in all, but the switch a second time among the eight.
      {{"--quiet", "--quiet", "3", "5", "u", "20", "1", "1", "0"}, false, true},
      {{"--quiet", "3", "3", "5", "u", "20", "1", "1", "--quiet"}, false, true},
      {with({"-quiet"}, {}), false, false},  // a ninth argument like any other
      {with({"--QUIET"}, {}), false, false},
      {{}, false, false},
  };
  for (const Case& c : cases) {
    // Filled beforehand with something no case expects, so a call that returns true without
    // replacing the contents fails the comparison with `eight`.
    std::vector<std::string> taken = {"left"};
    // Starts as the opposite of what is expected, so the check below passes only if the function
    // writes the flag, also when it refuses the line.
    bool quiet = !c.quiet;
    EXPECT_EQ(splitQuietSwitch(c.arguments, taken, quiet), c.taken) << c.arguments.size();
    EXPECT_EQ(quiet, c.quiet) << c.arguments.size();
    if (c.taken) {
      EXPECT_EQ(taken, eight);
    }
  }
}

// In each case at most one of the two bounds is exceeded, so a refusal can be traced to one check.
// The order of the two checks is not covered here.
TEST(BoundRefusal, LargeCountsNeedTheFilesOfTheLastRunOrArchitecture) {
  // The only files that can be opened. vali5000.pat is absent, so train and vali with 5000 runs
  // get past the first kind and are refused at the second, which shows that every kind is asked
  // for.
  const std::set<std::string> files = {".\\pat\\train5000.pat", ".\\pat\\test5000.pat",
                                       ".\\pat\\train1001.pat", ".\\res\\train3000_1.res"};
  const auto opens = [&files](const std::string& path) { return files.count(path) > 0; };
  const std::vector<std::string> train = {"train"};
  const std::vector<std::string> trainTest = {"train", "test"};
  const std::vector<std::string> trainVali = {"train", "vali"};
  // The bounds are spelt out here and not taken from the constants, so changing kMostRunsUnchecked
  // or kMostArchitecturesUnchecked makes these expectations fail.
  const std::string runsTail =
      "; more than 1000 runs are read only when the pattern files of the last run are there";
  const std::string archTail =
      "; more than 1000 architectures are read only when a result file of the last one is there";
  struct Case {
    int64_t runs, first, last;
    // Points to one of the lists in this test, which are declared before the table and outlive it.
    const std::vector<std::string>* kinds;
    std::string refusal;
  };
  const std::vector<std::string> none;
  // 2000 to 3000 is 3000 - 2000 + 1 = 1001 architectures, one past the bound, and is taken because
  // train3000_1.res is there. The same range with 0 runs is refused in spite of that file, as the
  // run count is looked at before any file. 1 to 1000 is exactly the bound.
  const Case cases[] = {
      {1000, 1, 1, &train, ""},  // up to the bound nothing is checked
      {1000, 1, 1, &none, ""},
      {5000, 1, 1, &trainTest, ""},
      {1001, 3, 5, &train, ""},
      {2147483647, 2, 1, &train, ""},  // no architecture: no run is walked
      {5000, 1, 1, &trainVali,
       "reportgen: 5000 runs refused: .\\pat\\vali5000.pat cannot be opened" + runsTail},
      {2147483647, 1, 1, &train,
       "reportgen: 2147483647 runs refused: .\\pat\\train2147483647.pat cannot be opened" +
           runsTail},
      {1001, 1, 1, &none, "reportgen: 1001 runs refused: no file kind is selected" + runsTail},
      {1, 1, 1000, &train, ""},
      {1, 2001, 3001, &train,
       "reportgen: architectures 2001 to 3001 refused: .\\res\\train3001_1.res cannot be opened" +
           archTail},
      {1, 2000, 3000, &train, ""},
      {1, -2147483648, 2147483647, &none,
       "reportgen: architectures -2147483648 to 2147483647 refused: no result file is to be read" +
           archTail},
      {0, 2000, 3000, &train,
       "reportgen: architectures 2000 to 3000 refused: no result file is to be read" + archTail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.runs) + " runs, architectures " + std::to_string(c.first) +
                 " to " + std::to_string(c.last));
    EXPECT_EQ(boundRefusal(c.runs, c.first, c.last, *c.kinds, opens), c.refusal);
  }
}

// Just below, at and just above the 1000 runs and architectures taken
// unchecked: up to the bound no file is even looked at; above it the one
// file named is asked for, and its presence decides. Architecture counts
// are taken in 64 bits, up to the largest 32-bit number.
TEST(BoundRefusal, BelowAtAndAboveTheBounds) {
  // A single kind means that at most one file is asked for in a case, so `asked` has one entry or
  // none.
  const std::vector<std::string> test = {"test"};
  struct Case {
    int64_t runs, first, last;
    std::vector<std::string> present;  // the files that open
    std::vector<std::string> asked;    // the files looked at
    bool refused;
  };
  // Held in 64 bits so that -top - 1, the smallest 32-bit number, and the sums in the table are
  // worked out without overflow.
  const int64_t top = 2147483647;
  // -top - 1 to -top + 998 is 998 + 1 + 1 = 1000 architectures, so nothing is asked. One more ends
  // at -2147483647 + 999 = -2147482648, and the minus sign goes into the file name.
  const Case cases[] = {
      {999, 1, 1, {}, {}, false},
      {1000, 1, 1, {}, {}, false},
      {1001, 1, 1, {}, {".\\pat\\test1001.pat"}, true},
      {1001, 1, 1, {".\\pat\\test1001.pat"}, {".\\pat\\test1001.pat"}, false},
      {top - 1, 1, 1, {}, {".\\pat\\test2147483646.pat"}, true},
      {top, 1, 1, {".\\pat\\test2147483647.pat"}, {".\\pat\\test2147483647.pat"}, false},
      {1, 1, 999, {}, {}, false},
      {1, 1, 1000, {}, {}, false},
      {1, 1, 1001, {}, {".\\res\\test1001_1.res"}, true},
      {1, 1, 1001, {".\\res\\test1001_1.res"}, {".\\res\\test1001_1.res"}, false},
      {1, top - 998, top, {}, {}, false},  // 999 architectures up to the largest number
      {1, top - 999, top, {}, {}, false},  // 1000
      {1, top - 1000, top, {}, {".\\res\\test2147483647_1.res"}, true},
      {1, -top - 1, -top + 998, {}, {}, false},  // 1000 from the smallest number
      {1, -top - 1, -top + 999, {}, {".\\res\\test-2147482648_1.res"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.runs) + " runs, architectures " + std::to_string(c.first) +
                 " to " + std::to_string(c.last));
    std::vector<std::string> asked;
    // Notes the path before answering, so a lookup is seen whether or not the file is there.
    const auto opens = [&](const std::string& path) {
      asked.push_back(path);
      for (const std::string& p : c.present)
        if (p == path) return true;
      return false;
    };
    const std::string refusal = boundRefusal(c.runs, c.first, c.last, test, opens);
    EXPECT_EQ(!refusal.empty(), c.refused) << refusal;
    EXPECT_EQ(asked, c.asked);
  }
}

// The numbers of a command line at the 32-bit bounds, as the run uses them:
// the architecture range in 64 bits, so that its count and its loop do not
// wrap.
TEST(UrlRefusal, OnlySchemesThatShowAPictureAreTaken) {
  // What has no scheme is taken: "javascript" lacks the colon, "java script:x" has a blank inside
  // the would-be name, and "C:\images\" is a drive. Upper case does not keep HTTPS from being
  // recognised.
  for (const char* taken :
       {"", "../../images", "images/", "file:///home/me/images/", "http://pics.example/",
        "HTTPS://pics.example/", "C:\\images\\", "javascript", "java script:x"})
    EXPECT_EQ(urlRefusal(taken), "") << taken;
  struct Case {
    const char* url;
    // The scheme as the message must name it: in lower case, without a leading blank or control
    // character and without a tab inside. Four spellings therefore expect the same "javascript".
    const char* scheme;
  } refused[] = {{"javascript:alert(1)//", "javascript"},
                 {" JavaScript:alert(1)//", "javascript"},
                 {"java\tscript:alert(1)//", "javascript"},
                 {"\x01javascript:alert(1)//", "javascript"},
                 {"data:text/html,", "data"},
                 {"ftp://pics.example/", "ftp"}};
  // The URL has to come back unchanged, with its tab or control character, while the scheme beside
  // it is the cleaned form.
  for (const Case& c : refused)
    EXPECT_EQ(urlRefusal(c.url), std::string("reportgen: the image URL \"") + c.url +
                                     "\" has the scheme \"" + c.scheme +
                                     ":\", which a browser would run or hand to another program, "
                                     "not show as a picture; give a relative path, a drive "
                                     "(C:\\...) or an http:, https: or file: URL");
}

// Numbers beyond 32 bits are expected at the nearest bound: 2147483648 becomes 2147483647, and
// -2147483649 becomes -2147483648.
TEST(ReadSettings, NumbersAtThe32BitBounds) {
  const ReportSettings top = positionalSettings(
      {"2147483647", "2147483646", "2147483648", "u", "2147483648", "0", "1", "0"});
  EXPECT_EQ(top.runs, 2147483647);
  EXPECT_EQ(top.first, 2147483646);
  EXPECT_EQ(top.last, 2147483647);
  EXPECT_EQ(top.last - top.first + 1, 2);
  EXPECT_EQ(top.partialRowLimit, 2147483647);
  EXPECT_EQ(top.worstPageName, "worst2147483648.html");  // the text as given
  const ReportSettings bottom =
      positionalSettings({"-2147483649", "-2147483649", "2147483647", "u", "5", "1", "0", "0"});
  // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so the value cannot
  // be spelt as one int literal with a minus sign.
  EXPECT_EQ(bottom.runs, -2147483647 - 1);
  EXPECT_EQ(bottom.first, -2147483647 - 1);
  // 2147483647 + 2147483648 + 1 = 4294967296, which is 2 to the power of 32. This holds only while
  // `first` and `last` are wider than 32 bits.
  EXPECT_EQ(bottom.last - bottom.first + 1, int64_t{1} << 32);
}

}  // namespace
}  // namespace reportgen
