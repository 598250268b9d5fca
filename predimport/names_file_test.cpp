/*
 * Feeds texts to parseNames and compares either the bracketed names or the complete refusal, so
 * that one table covers accepted and refused files. The limit on names and a missing file have
 * tests of their own.
 */
#include "names_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The names, one "[name]" each, or the failure.
std::string parsed(const std::string& text) {
  // The brackets make a blank left around a name visible, which a plain list would hide.
  std::vector<std::string> names;
  std::string failure;
  if (!predimport::parseNames(text, "names.txt", names, failure)) return "refused: " + failure;
  std::string out;
  for (const std::string& name : names) out += "[" + name + "]";
  return out;
}

TEST(NamesFile, OneNameALineOrTheLineThatCannotBeTaken) {
  // The accepted cases include a last line without a line end, a byte order mark, CR LF and empty
  // lines at the end. The names "nan" and "0x1F" are taken because neither is decimal notation.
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
  for (const Case& c : cases) EXPECT_EQ(parsed(c.text), c.expected) << c.text;
}

TEST(NamesFile, AtMostTheClassesAReportHolds) {
  std::string text;
  // The letter in front keeps the names from being decimal numbers, which would be refused before
  // the limit is reached.
  for (int k = 0; k < 10000; ++k) text += "c" + std::to_string(k) + "\n";
  std::vector<std::string> names;
  std::string failure;
  EXPECT_TRUE(predimport::parseNames(text, "n", names, failure)) << failure;
  EXPECT_EQ(names.size(), 10000u);
  // The extra name differs from all the others, so the limit is what refuses it and not the check
  // for a repeated name.
  EXPECT_EQ(parsed(text + "one more\n"),
            "refused: names.txt line 10001: beyond the 10000 classes a report can hold");
}

TEST(NamesFile, AFileThatCannotBeOpened) {
  std::vector<std::string> names;
  std::string failure;
  EXPECT_FALSE(predimport::readNamesFile(testing::TempDir() + "no_such_names.txt", names, failure));
  // Only the start is compared, since the rest holds the path and the system's own error text.
  EXPECT_EQ(failure.rfind("cannot open ", 0), 0u) << failure;
}

}  // namespace
