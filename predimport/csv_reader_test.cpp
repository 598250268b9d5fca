/*
 * Feeds CSV text held in memory to the reader and compares what comes out, written as one string,
 * with the string expected. records() drains one input, has shown() spell out each record and
 * appends what shownProblem() says, so a single comparison covers field borders, contents, line
 * counting and errors. The table in cases() runs at the default read size and again at small ones;
 * the longest line and the byte order mark have tests of their own.
 */
#include "csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using predimport::CsvProblem;
using namespace std::string_literals;

std::string shown(const predimport::CsvRecord& record) {
  std::string out = std::to_string(record.line) + ":";
  for (size_t k = 0; k < record.fields.size(); ++k)
    out += "[" + std::string(record.fields[k]) + "]@" + std::to_string(record.fieldLines[k]);
  return out + "\n";
}

// Ends without a line feed, unlike a record. The last branch takes every problem not named before
// it, so a new CsvProblem value would show as a stray quote until it gets a branch here.
std::string shownProblem(const predimport::CsvInput& input) {
  if (input.problem == CsvProblem::None) return "";
  const char* what = input.problem == CsvProblem::UnclosedQuote    ? "unclosed quote"
                     : input.problem == CsvProblem::TextAfterQuote ? "text after quote"
                     : input.problem == CsvProblem::LineTooLong    ? "line too long"
                                                                   : "stray quote";
  return std::string(what) + " line " + std::to_string(input.problemLine) + " field " +
         std::to_string(input.problemField);
}

// Every record as "<line>:" and its fields, each "[text]@<line>", and at
// the end the problem, if any: what the reader delivers from the text,
// read `readSize` bytes at a time.
std::string records(const std::string& text, size_t readSize = 1 << 16) {
  // A fresh input for each call: its line count, read position and search for the byte order mark
  // carry over from record to record.
  predimport::CsvInput input;
  // Only a view is stored, so `text` has to outlive the loop below.
  input.memory = text;
  input.readSize = readSize;
  // One record serves the whole loop, so fields left over from an earlier record would show up in
  // the output.
  predimport::CsvRecord record;
  std::string out;
  while (predimport::readCsvRecord(input, record)) out += shown(record);
  // The reader also returns false on a read error, which the returned string does not tell, so it
  // is checked apart.
  EXPECT_FALSE(input.readError);
  return out + shownProblem(input);
}

// The texts are std::string so that they can hold a zero byte; such a case needs the s suffix on
// its literals, or the text would stop at that byte.
struct Case {
  const char* what;
  std::string input;
  std::string expected;
};

// Built on the first call and shared by the tests that loop over it.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"plain fields, LF", "a,b\n1,2\n", "1:[a]@1[b]@1\n2:[1]@2[2]@2\n"},
      {"CR LF, and a last line without a line end", "a,b\r\n1,2", "1:[a]@1[b]@1\n2:[1]@2[2]@2\n"},
      {"empty fields at both ends", ",x,\n", "1:[]@1[x]@1[]@1\n"},
      // A CR alone ends a line, wherever it stands outside quotes.
      {"lines that end in a CR alone", "a,b\r1,2\r", "1:[a]@1[b]@1\n2:[1]@2[2]@2\n"},
      {"a CR inside an unquoted field ends the record", "a\rb,c\r\n", "1:[a]@1\n2:[b]@2[c]@2\n"},
      {"a CR before a comma ends the record", "1\r,2\r\n", "1:[1]@1\n2:[]@2[2]@2\n"},
      {"CRs before a record are empty lines", "\r\r\n\r,x\n", "4:[]@4[x]@4\n"},
      {"the three line ends mixed", "a\rb\nc\r\nd", "1:[a]@1\n2:[b]@2\n3:[c]@3\n4:[d]@4\n"},
      {"a quoted field's lone CR counts a line", "x,\"one\rtwo\",y\rnext",
       "1:[x]@1[one\rtwo]@1[y]@2\n3:[next]@3\n"},
      {"quoted commas, doubled quotes and an empty quoted field",
       "\"a,b\",\"say \"\"hi\"\"\",\"\"\n", "1:[a,b]@1[say \"hi\"]@1[]@1\n"},
      {"a quoted field holds line ends and counts their lines", "x,\"one\r\ntwo\nthree\",y\nnext\n",
       "1:[x]@1[one\r\ntwo\nthree]@1[y]@3\n4:[next]@4\n"},
      {"a quoted last field before CR LF and before the end", "\"a\"\r\n\"b\"",
       "1:[a]@1\n2:[b]@2\n"},
      {"a quoted field before a CR that ends the input", "x,\"a\"\r", "1:[x]@1[a]@1\n"},
      {"empty lines are no records, but count", "\n\r\na\n\n\nb\n\n", "3:[a]@3\n6:[b]@6\n"},
      {"other bytes are kept as they are", "\xEF\xBB,\xFF\x00z\n"s,
       "1:[\xEF\xBB]@1[\xFF\x00z]@1\n"s},
      {"long unquoted fields", "abcdefghijklmnopqrstuvwxyz,0123456789abcdef\n",
       "1:[abcdefghijklmnopqrstuvwxyz]@1[0123456789abcdef]@1\n"},
      {"a lone CR as the last line", "a\n\r", "1:[a]@1\n"},
      {"nothing at all", "", ""},
      {"the end inside a quoted field", "a,b\nc,\"d\ne",
       "1:[a]@1[b]@1\nunclosed quote line 2 field 1"},
      {"text after the closing quote", "a\n\"b\"x,c\n", "1:[a]@1\ntext after quote line 2 field 0"},
      {"a CR after the closing quote ends the record", "\"b\"\rx\n", "1:[b]@1\n2:[x]@2\n"},
      {"a quote inside an unquoted field", "a\nb,c\"d\",e\n",
       "1:[a]@1\nstray quote line 2 field 1"},
      // What a ", " separator leaves around quoted fields.
      {"blanks before an opening quote and after a closing one",
       "a, \"b,c\" ,\t\"d\"\t\r\n  \"e\"  \n", "1:[a]@1[b,c]@1[d]@1\n2:[e]@2\n"},
      {"blanks before other text stay in the field", "a, b ,\tc\t\n", "1:[a]@1[ b ]@1[\tc\t]@1\n"},
      {"blanks, then a quote inside the field", "a, b\"c\n", "stray quote line 1 field 1"},
      {"blanks after the closing quote, then text", "\"b\" x,c\n",
       "text after quote line 1 field 0"},
  };
  return all;
}

TEST(CsvReader, RecordsFieldsAndLines) {
  for (const Case& c : cases()) EXPECT_EQ(records(c.input), c.expected) << c.what;
}

// Records that cross the bytes of one read come out the same.
TEST(CsvReader, TheSameRecordsWhateverTheReadSize) {
  // At one byte a read, CR LF pairs, doubled quotes and closing quotes are all split from what
  // follows them; at 8, the field of 26 letters spans four reads.
  for (const Case& c : cases())
    for (size_t readSize : {1, 2, 3, 5, 8, 64})
      EXPECT_EQ(records(c.input, readSize), c.expected) << c.what << ", reads of " << readSize;
}

// A line of the longest length is read, one byte more is refused, in an
// unquoted field, a quoted one, blanks or separators, and the line named.
TEST(CsvReader, ALineHoldsAtMost1MiB) {
  const size_t most = predimport::kMostCsvLineBytes;
  const std::string longest(most, 'x');
  // 7 does not divide 1 MiB evenly, while the default 65536 goes into it 16 times.
  for (size_t readSize : {size_t{7}, size_t{1} << 16}) {
    // The line end does not count towards the length: 1048576 bytes and then an LF still pass.
    EXPECT_EQ(records("a\n" + longest + "\nb\n", readSize),
              "1:[a]@1\n2:[" + longest + "]@2\n3:[b]@3\n");
    // Reading stops at the problem, so the record b after it does not appear.
    EXPECT_EQ(records("a\n" + longest + "x\nb\n", readSize),
              "1:[a]@1\nline too long line 2 field 0");
    EXPECT_EQ(records("a\r\"" + std::string(most, 'q') + "\"\r", readSize),
              "1:[a]@1\nline too long line 2 field 0");
    // No line end follows, so the limit has to stop the reading before the input ends.
    EXPECT_EQ(records("a,b\n" + std::string(most + 1, ' '), readSize),
              "1:[a]@1[b]@1\nline too long line 2 field 0");
    // The two halves make most + 1 commas. The first 19 characters are the message up to the line
    // number, which leaves the line and field numbers unchecked.
    EXPECT_EQ(records(std::string(most / 2, ',') + std::string(most / 2 + 1, ','), readSize)
                  .substr(0, 19),
              "line too long line ");
    // Line ends inside a quoted field start new lines.
    EXPECT_EQ(records("\"" + longest + "\n" + longest + "\"\n", readSize),
              "1:[" + longest + "\n" + longest + "]@1\n");
  }
}

// Reads of 1 and 2 bytes split the three-byte mark, so the reader has to gather it across reads
// before it can tell.
TEST(CsvReader, ByteOrderMarkIsDroppedAtTheStartOnly) {
  const std::string mark = "\xEF\xBB\xBF";
  for (size_t readSize : {1, 2, 64}) {
    EXPECT_EQ(records(mark + "a,b\n" + mark + "\n", readSize), "1:[a]@1[b]@1\n2:[" + mark + "]@2\n")
        << "reads of " << readSize;
    EXPECT_EQ(records(mark + "a\n", readSize), "1:[a]@1\n") << "reads of " << readSize;
    // A mark with nothing after it leaves an empty input, not a record with one empty field.
    EXPECT_EQ(records(mark, readSize), "") << "reads of " << readSize;
    // Two of the three bytes are no mark and have to come out as text, even though the input ends
    // while the reader could still be waiting for the third.
    EXPECT_EQ(records("\xEF\xBB", readSize), "1:[\xEF\xBB]@1\n") << "reads of " << readSize;
    // After a first line, the same bytes are text.
    EXPECT_EQ(records("\n" + mark + "a\n", readSize), "2:[" + mark + "a]@2\n")
        << "reads of " << readSize;
  }
}

}  // namespace
