/*
 * Runs the names parsers on small texts and compares each outcome as one string, so that one table
 * can hold both accepted files and refusals. The helpers `parsed` and `architecturesOf` fold the
 * list or the failure into that string. The tables compare messages in full, so a change of
 * wording in a parser has to be made here as well. The file readers are tested only on paths that
 * cannot be read, where part of the message is compared.
 */
#include "names_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The names, one "[name]" each, or the failure.
std::string parsed(const std::string& text) {
  std::vector<std::string> names;
  std::string failure;
  // The prefix keeps a refusal apart from a list of names, and an empty file from an empty result.
  if (!predimport::parseNames(text, "names.txt", names, failure)) return "refused: " + failure;
  std::string out;
  // The brackets make a blank left at either end of a name visible: "[cat ]" would not match
  // "[cat]".
  for (const std::string& name : names) out += "[" + name + "]";
  return out;
}

// The accepted cases cover a last line without an end, a byte order mark, mixed line ends, empty
// lines after the last name, and texts such as nan and 0x1F that look like numbers but count as
// names.
TEST(NamesFile, OneNameALineOrTheLineThatCannotBeTaken) {
  // In a new case, split the literal after a \x escape when the next character is a hex digit,
  // since the escape would swallow it.
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {"cat\ndog\n", "[cat][dog]"},
      {"cat\ndog", "[cat][dog]"},
      {"\xEF\xBB\xBF"
       " cat \r\n\tsea lion\t\r\n\r\n\n  \n",
       "[cat][sea lion]"},
      {"\xC3\xA9t\xC3\xA9\nnan\n0x1F\n", "[\xC3\xA9t\xC3\xA9][nan][0x1F]"},
      {"cat\n\ndog\n",
       "refused: names.txt line 2: empty, while line 3 names a class: every class before the "
       "last one named needs a name"},
      {"\ncat\n",
       "refused: names.txt line 1: empty, while line 2 names a class: every class before the "
       "last one named needs a name"},
      // Of several empty lines before a name, the message names the first.
      {"cat\n\n \r\n\t\ndog\n",
       "refused: names.txt line 2: empty, while line 5 names a class: every class before the "
       "last one named needs a name"},
      {"cat\ndog\ncat\n", "refused: names.txt line 3: \"cat\" a second time, as on line 1"},
      {"cat\n 3 \n",
       "refused: names.txt line 2: \"3\" is a number, which the CSV's labels cannot tell from a "
       "class index: give the classes names that are no numbers"},
      {"-1.5e3\n",
       "refused: names.txt line 1: \"-1.5e3\" is a number, which the CSV's labels cannot tell "
       "from a class index: give the classes names that are no numbers"},
      {"", "refused: names.txt: no class names in it"},
      {"\r\n \n", "refused: names.txt: no class names in it"},
  };
  // The input is streamed so that a failure tells which case it was, and EXPECT_EQ lets the
  // remaining cases run.
  for (const Case& c : cases) EXPECT_EQ(parsed(c.text), c.expected) << c.text;
}

TEST(NamesFile, AtMostTheClassesAReportHolds) {
  std::string text;
  // The letter in front is needed: a bare "0" would be refused as a number before the count is
  // ever reached. The names all differ, so none is refused as a repeat.
  for (int k = 0; k < 10000; ++k) text += "c" + std::to_string(k) + "\n";
  std::vector<std::string> names;
  std::string failure;
  EXPECT_TRUE(predimport::parseNames(text, "n", names, failure)) << failure;
  EXPECT_EQ(names.size(), 10000u);
  EXPECT_EQ(parsed(text + "one more\n"),
            "refused: names.txt line 10001: beyond the 10000 classes a report can hold");
}

TEST(NamesFile, AFileThatCannotBeOpened) {
  std::vector<std::string> names;
  std::string failure;
  EXPECT_FALSE(predimport::readNamesFile(testing::TempDir() + "no_such_names.txt", names, failure));
  // rfind from position 0 asks whether the text starts this way. The rest holds the path and the
  // system's own error text, which differ between machines.
  EXPECT_EQ(failure.rfind("cannot open ", 0), 0u) << failure;
}

// The lines of an architectures' names file, "<number>=[name]" each, or
// the failure.
std::string architecturesOf(const std::string& text) {
  std::vector<predimport::ArchitectureName> names;
  std::string failure;
  if (!predimport::parseArchitectureNames(text, "a.txt", names, failure))
    return "refused: " + failure;
  std::string out;
  // The entries are written in the order they come back, so a case with 3 before 1 in the text
  // also checks the sorting.
  for (const predimport::ArchitectureName& entry : names)
    out += std::to_string(entry.number) + "=[" + entry.name + "]";
  return out;
}

// Columns count from the start of the raw line, not of the trimmed one: "  0 b" is refused at
// column 3. Where a text has several faults, as the one that gives architecture 1 three times,
// only the first is expected.
TEST(ArchitectureNamesFile, ANumberAndANameALineOrTheLineAndColumnThatCannotBeTaken) {
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {"1 logreg\n3 svc\n", "1=[logreg]3=[svc]"},
      {"3 svc\n1 logreg", "1=[logreg]3=[svc]"},  // in the order of the numbers
      {"\xEF\xBB\xBF"
       " 2\t random forest \r\n\r\n\n  \n10 mlp\r\n",
       "2=[random forest]10=[mlp]"},
      {"\n\n5 a\n", "5=[a]"},  // an empty line names nothing, before or after
      {"07 x\n2147483647 y\n", "7=[x]2147483647=[y]"},
      {"1 \xC3\xA9t\xC3\xA9\n2 nan\n", "1=[\xC3\xA9t\xC3\xA9]2=[nan]"},
      {"svc\n",
       "refused: a.txt line 1, column 1: \"svc\" is not an architecture number: each line is "
       "<number> <name>, the number a positive whole number"},
      {"1 a\n  0 b\n",
       "refused: a.txt line 2, column 3: \"0\" is not an architecture number: each line is "
       "<number> <name>, the number a positive whole number"},
      {"-1 a\n",
       "refused: a.txt line 1, column 1: \"-1\" is not an architecture number: each line is "
       "<number> <name>, the number a positive whole number"},
      {"1.5 a\n",
       "refused: a.txt line 1, column 1: \"1.5\" is not an architecture number: each line is "
       "<number> <name>, the number a positive whole number"},
      {"2147483648 a\n",
       "refused: a.txt line 1, column 1: \"2147483648\" is too large (at most 2147483647)"},
      {"1 a\n3\n",
       "refused: a.txt line 2, column 2: architecture 3 without a name: each line "
       "is <number> <name>"},
      {"\xC3\xA9 1 a\n",
       "refused: a.txt line 1, column 1: \"\xC3\xA9\" is not an architecture number: each line "
       "is <number> <name>, the number a positive whole number"},
      {"1 \xC3\xA9\n2 \xC3\xA9\n",
       "refused: a.txt line 2, column 3: \"\xC3\xA9\" a second time, as on line 1"},
      {"1 x\n1 \xC3\xA9 7\n1 y\n",
       "refused: a.txt line 2, column 1: architecture 1 a second time, as on line 1"},
      {"1 a\n2\t 3\n",
       "refused: a.txt line 2, column 4: \"3\" is a number, which the CSV's labels cannot tell "
       "from an architecture number: give the architectures names that are no numbers"},
      {"1 -2.5e3\n",
       "refused: a.txt line 1, column 3: \"-2.5e3\" is a number, which the CSV's labels cannot "
       "tell from an architecture number: give the architectures names that are no numbers"},
      {"", "refused: a.txt: no architecture names in it"},
      {"\r\n \n", "refused: a.txt: no architecture names in it"},
  };
  for (const Case& c : cases) EXPECT_EQ(architecturesOf(c.text), c.expected) << c.text;
}

TEST(ArchitectureNamesFile, AFileThatCannotBeOpened) {
  std::vector<predimport::ArchitectureName> names;
  std::string failure;
  EXPECT_FALSE(predimport::readArchitectureNamesFile(testing::TempDir() + "no_such_archs.txt",
                                                     names, failure));
  EXPECT_EQ(failure.rfind("cannot open ", 0), 0u) << failure;
  // An existing folder takes another way through the reader than a missing file does; the same
  // `failure` is reused, so it must be overwritten.
  EXPECT_FALSE(predimport::readArchitectureNamesFile(testing::TempDir(), names, failure));
  // Searched for anywhere in the text, because the folder's path stands before it.
  EXPECT_NE(failure.find("it is a folder"), std::string::npos) << failure;
}

}  // namespace
