/*
 * Checks the parser on texts held in memory and the lookup on its results, without reading a file.
 * The table test compares both outputs of a parse, the map and the exact wording of the problems,
 * so a reworded message fails it just as a changed rule does.
 */
#include "reportgen/input/architecture_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reportgen {
namespace {

TEST(ArchitectureNames, LinesOfNumberAndName) {
  struct Case {
    const char* text;
    std::map<int64_t, std::string> names;
    // In the order of the lines they are about; empty where the text must parse without complaint.
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"1 logreg\n2 random forest\n3 svc\n", {{1, "logreg"}, {2, "random forest"}, {3, "svc"}}, {}},
      // A byte order mark, CR LF, blanks and tabs around, empty lines.
      {"\xEF\xBB\xBF  3\tsvc \r\n\r\n\t12   mlp (2 layers)\t\r\n",
       {{3, "svc"}, {12, "mlp (2 layers)"}},
       {}},
      {"", {}, {}},
      {"3 svc", {{3, "svc"}}, {}},  // no line end at the end
      {"svc 3\n4 rf\n",
       {{4, "rf"}},
       {"line 1: \"svc 3\" does not start with an architecture's number and a blank"}},
      {"3svc\n", {}, {"line 1: \"3svc\" does not start with an architecture's number and a blank"}},
      {"-3 svc\n",
       {},
       {"line 1: \"-3 svc\" does not start with an architecture's number and a blank"}},
      {"5\n5   \n",
       {},
       {"line 1: architecture 5 has no name after its number",
        "line 2: architecture 5 has no name after its number"}},
      {"3 svc\n3 mlp\n",
       {{3, "svc"}},
       {"line 2: architecture 3 is named a second time; its first name stands"}},
      {"007 bond\n", {{7, "bond"}}, {}},
      // Ten digits are the most a number takes; eleven are too many.
      {"9999999999 ten digits\n", {{9999999999, "ten digits"}}, {}},
      {"12345678901 big\n",
       {},
       {"line 1: \"12345678901 big\" does not start with an architecture's number and a blank"}},
      {"2 naïve Bayes\n", {{2, "naïve Bayes"}}, {}},  // UTF-8 as it is
  };
  for (const Case& c : cases) {
    // Fresh for each case: the parser appends to the vector without clearing it, so a shared one
    // would carry the problems of one case into the next.
    std::vector<std::string> problems;
    const ArchitectureNames names = parseArchitectureNames(c.text, problems);
    // The text goes with the failure to tell which case it was, and EXPECT lets the remaining
    // cases run.
    EXPECT_EQ(names.names, c.names) << c.text;
    EXPECT_EQ(problems, c.problems) << c.text;
  }
}

TEST(ArchitectureNames, NameOfANumber) {
  std::vector<std::string> problems;
  const ArchitectureNames names = parseArchitectureNames("3 svc\n", problems);
  EXPECT_EQ(architectureName(names, 3), "svc");
  // A number absent from a filled map and one looked up in an empty map take the same way out, an
  // empty text.
  EXPECT_EQ(architectureName(names, 4), "");
  EXPECT_EQ(architectureName(ArchitectureNames(), 3), "");
}

}  // namespace
}  // namespace reportgen
