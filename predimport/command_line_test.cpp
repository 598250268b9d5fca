/*
 * Checks the command line parser through a table of calls and their outcomes, and the help text
 * for its options, path spelling and line widths. Each outcome is flattened to one string, so
 * accepted and refused calls share a table and the wording of the refusals is checked too.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Names, architectures and URL appear only when they were given, the others in every accepted
// call. The URL goes by urlGiven, not by being empty, so --url= shows as " url=" and a call
// without it shows nothing.
std::string parsed(const std::vector<std::string>& arguments) {
  predimport::ImportSettings o;
  std::string problem;
  if (!predimport::parseCommandLine(arguments, o, problem)) return "refused: " + problem;
  return o.predictions + " classes=" + std::to_string(o.classes) +
         (o.names.empty() ? "" : " names=" + o.names) +
         (o.architectures.empty() ? "" : " architectures=" + o.architectures) + " out=" + o.out +
         " force=" + (o.force ? "1" : "0") + (o.urlGiven ? " url=" + o.url : "");
}

// The class counts 0, 1, 9999, 10000 and 10001 sit on both sides of each limit. The messages hold
// 10000 in plain digits, so a change of kMostClasses has to be followed here.
TEST(ParseOptions, TakesOneFileAndTheOptionsOrRefusesTheCall) {
  struct Case {
    std::vector<std::string> arguments;
    std::string expected;
  } cases[] = {
      {{"p.csv"}, "p.csv classes=0 out= force=0"},
      {{"--classes", "12", "p.csv", "--force", "--out", "o", "--url", "u/"},
       "p.csv classes=12 out=o force=1 url=u/"},
      {{"--classes=3", "--out=a b", "--url=", "p.csv"}, "p.csv classes=3 out=a b force=0 url="},
      {{"--", "--force"}, "--force classes=0 out= force=0"},
      {{"-"}, "- classes=0 out= force=0"},
      {{}, "refused: no predictions file given"},
      {{"a.csv", "b.csv", "c.csv"},
       "refused: one predictions file, not 3 (\"a.csv\", \"b.csv\", ...)"},
      {{"--class", "3", "p.csv"}, "refused: unknown option --class"},
      {{"-f", "p.csv"}, "refused: unknown option -f"},
      {{"p.csv", "--classes"}, "refused: --classes needs a value"},
      {{"--classes", "0", "p.csv"},
       "refused: --classes needs a number of classes from 1 to 10000, not \"0\""},
      {{"--classes", "1", "p.csv"}, "p.csv classes=1 out= force=0"},
      {{"--classes", "9999", "p.csv"}, "p.csv classes=9999 out= force=0"},
      {{"--classes", "10000", "p.csv"}, "p.csv classes=10000 out= force=0"},
      {{"--classes", "10001", "p.csv"},
       "refused: --classes needs a number of classes from 1 to 10000, not \"10001\""},
      {{"--classes", "3.0", "p.csv"},
       "refused: --classes needs a number of classes from 1 to 10000, not \"3.0\""},
      {{"--force", "--force", "p.csv"}, "refused: --force given twice"},
      {{"--out", "a", "--out=b", "p.csv"}, "refused: --out given twice"},
      {{"--out=", "p.csv"}, "refused: --out needs a folder"},
      {{"p.csv", "--names", "n.txt"}, "p.csv classes=0 names=n.txt out= force=0"},
      {{"--names=n.txt", "--classes=4", "p.csv"}, "p.csv classes=4 names=n.txt out= force=0"},
      {{"--names=", "p.csv"}, "refused: --names needs a file"},
      {{"--names", "a", "--names", "b", "p.csv"}, "refused: --names given twice"},
      {{"--architectures", "a.txt", "p.csv"}, "p.csv classes=0 architectures=a.txt out= force=0"},
      {{"--architectures=a b.txt", "--names=n", "p.csv"},
       "p.csv classes=0 names=n architectures=a b.txt out= force=0"},
      {{"--architectures=", "p.csv"}, "refused: --architectures needs a file"},
      {{"p.csv", "--architectures"}, "refused: --architectures needs a value"},
      {{"--architectures", "a", "--architectures=b", "p.csv"},
       "refused: --architectures given twice"},
  };
  // A failed EXPECT_EQ does not end the test, so the remaining cases still run; the joined
  // arguments tell which case failed.
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.arguments) shown += " " + a;
    EXPECT_EQ(parsed(c.arguments), c.expected) << shown;
  }
}

TEST(HelpText, NamesEveryOptionAndFitsATerminal) {
  const std::string help = predimport::helpText();
  for (const char* option : {"--classes N", "--names FILE", "--architectures FILE", "--out DIR",
                             "--force", "--url URL", "reportgen .", "man predimport"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  // Paths in the system's spelling.
  const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
  // The separator that must not follow "pat": a backslash where the system uses "/", and "/" where
  // it uses a backslash. The two checks below thus fail if helpText skips nativePath on a system
  // with "/".
  const char other = separator == '/' ? '\\' : '/';
  EXPECT_NE(help.find(std::string("pat") + separator + "classes.txt"), std::string::npos);
  EXPECT_EQ(help.find(std::string("pat") + other), std::string::npos);
  size_t start = 0;
  // The width is counted in bytes without the line end, and exactly 80 still passes. `start` moves
  // past each line end, so after the loop it equals the text's size only if the last byte is a
  // line end.
  for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
  EXPECT_EQ(start, help.size());  // every line ended
}

}  // namespace
