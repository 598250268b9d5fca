/*
 * Feeds sequences of labels through takeArchitecture and compares the numbers, or the full text of
 * the first refusal, with a table. `taken` folds a whole sequence into one string, so one
 * comparison covers the numbers, the stopping point and the message. The two builders supply
 * labels without and with a names file, and the last test looks directly at the stored names and
 * at architectureText.
 */
#include "architecture_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using predimport::ArchitectureLabels;

// The labels taken one after another, each on its own line from 2, as
// "<number> ..." up to the first that cannot be taken, then
// "problem: <message>".
std::string taken(ArchitectureLabels labels, const std::vector<std::string>& texts) {
  // `labels` came by value, so numbers given to names here do not reach the caller's object or the
  // next case.
  std::string out;
  uint64_t line = 2;
  for (const std::string& text : texts) {
    int32_t number = 0;
    predimport::InputProblem problem;
    if (!predimport::takeArchitecture(labels, text, line++, "architecture", number, problem))
      return out + "problem: " + predimport::describeProblem("p.csv", problem);
    // Each number is followed by a space, so expected strings of accepted labels end in one, as in
    // "3 1 3 7 ".
    out += std::to_string(number) + " ";
  }
  return out;
}

ArchitectureLabels unnamed() { return predimport::makeArchitectureLabels(false, {}, ""); }

// The numbers 2 and 7 leave gaps before and between them, so a result taken from an entry's
// position instead of its number would show.
ArchitectureLabels fromFile() {
  return predimport::makeArchitectureLabels(true, {{2, "svc"}, {7, "random forest"}}, "a.txt");
}

// Names are compared byte for byte: "MLP" and "mlp" get 3 and 4. Text such as "0x1F" or "nan" does
// not count as a decimal number and so is taken as a name.
TEST(ArchitectureLabels, NumbersOrNamesInTheOrderOfTheirFirstAppearance) {
  struct Case {
    std::vector<std::string> texts;
    std::string expected;
  } cases[] = {
      {{"3", "1", "3.0", "007"}, "3 1 3 7 "},
      {{"svc", "logistic regression", "svc", "MLP", "mlp"}, "1 2 1 3 4 "},
      {{"\xC3\xA9t\xC3\xA9", "0x1F", "nan"}, "1 2 3 "},
      {{"svc", "2"},
       "1 problem: p.csv line 3, column architecture: \"2\" is an architecture number, while "
       "the architectures before it are given by name (the first, \"svc\", on line 2, column "
       "architecture); without --architectures a file gives every architecture by number or "
       "every one by name"},
      {{"2", "svc"},
       "2 problem: p.csv line 3, column architecture: \"svc\" is an architecture name, while "
       "the architectures before it are given by number (the first, \"2\", on line 2, column "
       "architecture); without --architectures a file gives every architecture by number or "
       "every one by name"},
      // A decimal number is never a name.
      {{"0"}, "problem: p.csv line 2, column architecture: \"0\" is not a positive whole number"},
      {{"svc", "-1"},
       "1 problem: p.csv line 3, column architecture: \"-1\" is not a positive whole number"},
      {{"1.5"},
       "problem: p.csv line 2, column architecture: \"1.5\" is not a positive whole number"},
      {{"1e3"},
       "problem: p.csv line 2, column architecture: \"1e3\" is not a positive whole number"},
      {{"2147483647"}, "2147483647 "},
      {{"2147483648"},
       "problem: p.csv line 2, column architecture: \"2147483648\" is too large (at most "
       "2147483647)"},
      {{""},
       "problem: p.csv line 2, column architecture: empty: an architecture number from 1 or an "
       "architecture name is needed"},
      {{"a\nb"},
       "problem: p.csv line 2, column architecture: \"a\\nb\" holds a line end, which an "
       "architecture name cannot"},
  };
  // The first label identifies a failing case, so each case needs at least one text.
  for (const Case& c : cases) EXPECT_EQ(taken(unnamed(), c.texts), c.expected) << c.texts[0];
}

// Here an unknown name is refused instead of getting the next number, and "SVC" does not match
// "svc".
TEST(ArchitectureLabels, ANamesFileFixesTheNumbersAndLetsNumbersMix) {
  struct Case {
    std::vector<std::string> texts;
    std::string expected;
  } cases[] = {
      {{"random forest", "svc", "2", "7"}, "7 2 2 7 "},
      // Numbers the file does not name are architectures without a name.
      {{"svc", "3", "1"}, "2 3 1 "},
      {{"svc", "mlp"},
       "2 problem: p.csv line 3, column architecture: \"mlp\" is not an architecture name of "
       "a.txt"},
      {{"SVC"},
       "problem: p.csv line 2, column architecture: \"SVC\" is not an architecture name of "
       "a.txt"},
      {{"0"}, "problem: p.csv line 2, column architecture: \"0\" is not a positive whole number"},
  };
  for (const Case& c : cases) EXPECT_EQ(taken(fromFile(), c.texts), c.expected) << c.texts[0];
}

TEST(ArchitectureLabels, NamesKeptInTheOrderOfTheirNumbers) {
  ArchitectureLabels labels = unnamed();
  // Works on a copy and takes no labels, so `labels` is still empty for the loop below.
  ASSERT_EQ(taken(labels, {}), "");
  int32_t number = 0;
  predimport::InputProblem problem;
  // The second "rf" finds its existing number and adds no entry, so "logreg" becomes 3 and three
  // names remain.
  for (const char* text : {"rf", "svc", "rf", "logreg"})
    ASSERT_TRUE(predimport::takeArchitecture(labels, text, 2, "architecture", number, problem));
  ASSERT_EQ(labels.names.size(), 3u);
  EXPECT_EQ(labels.names[0].number, 1);
  EXPECT_EQ(labels.names[0].name, "rf");
  EXPECT_EQ(labels.names[2].number, 3);
  EXPECT_EQ(labels.names[2].name, "logreg");
  EXPECT_EQ(predimport::architectureText(labels, 2), "architecture 2 (\"svc\")");
  // 4 lies past the last name, so the search ends at the end of the list; 3 in the names file's
  // case below falls between 2 and 7. Both must come out without a name.
  EXPECT_EQ(predimport::architectureText(labels, 4), "architecture 4");
  EXPECT_EQ(predimport::architectureText(fromFile(), 7), "architecture 7 (\"random forest\")");
  EXPECT_EQ(predimport::architectureText(fromFile(), 3), "architecture 3");
}

}  // namespace
