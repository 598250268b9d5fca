#include "csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "csv_pieces.h"

namespace {

using predimport::CsvProblem;
using namespace std::string_literals;

std::string shown(const predimport::CsvRecord& record) {
  std::string out = std::to_string(record.line) + ":";
  for (size_t k = 0; k < record.fields.size(); ++k)
    out += "[" + std::string(record.fields[k]) + "]@" + std::to_string(record.fieldLines[k]);
  return out + "\n";
}

std::string shownProblem(const predimport::CsvCursor& cursor) {
  if (cursor.problem == CsvProblem::None) return "";
  const char* what = cursor.problem == CsvProblem::UnclosedQuote    ? "unclosed quote"
                     : cursor.problem == CsvProblem::TextAfterQuote ? "text after quote"
                                                                    : "stray quote";
  return std::string(what) + " line " + std::to_string(cursor.problemLine) + " field " +
         std::to_string(cursor.problemField);
}

// Every record as "<line>:" and its fields, each "[text]@<line>", and at
// the end the problem, if any: what a cursor over the text delivers.
std::string records(std::string text) {
  predimport::CsvCursor cursor = predimport::csvCursor(text.data(), text.size());
  predimport::CsvRecord record;
  std::string out;
  while (predimport::readCsvRecord(cursor, record)) out += shown(record);
  return out + shownProblem(cursor);
}

struct Case {
  const char* what;
  std::string input;
  std::string expected;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"plain fields, LF", "a,b\n1,2\n", "1:[a]@1[b]@1\n2:[1]@2[2]@2\n"},
      {"CR LF, and a last line without a line end", "a,b\r\n1,2", "1:[a]@1[b]@1\n2:[1]@2[2]@2\n"},
      {"empty fields at both ends", ",x,\n", "1:[]@1[x]@1[]@1\n"},
      {"a CR inside an unquoted field stays", "a\rb,c\r\n", "1:[a\rb]@1[c]@1\n"},
      {"quoted commas, doubled quotes and an empty quoted field",
       "\"a,b\",\"say \"\"hi\"\"\",\"\"\n", "1:[a,b]@1[say \"hi\"]@1[]@1\n"},
      {"a quoted field holds line ends and counts their lines", "x,\"one\r\ntwo\nthree\",y\nnext\n",
       "1:[x]@1[one\r\ntwo\nthree]@1[y]@3\n4:[next]@4\n"},
      {"a quoted last field before CR LF and before the end", "\"a\"\r\n\"b\"",
       "1:[a]@1\n2:[b]@2\n"},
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
      {"a CR after the closing quote and then text", "\"b\"\rx\n",
       "text after quote line 1 field 0"},
      {"a quote inside an unquoted field", "a\nb,c\"d\",e\n",
       "1:[a]@1\nstray quote line 2 field 1"},
  };
  return all;
}

TEST(CsvReader, RecordsFieldsAndLines) {
  for (const Case& c : cases()) EXPECT_EQ(records(c.input), c.expected) << c.what;
}

// What a file gives read in pieces and each piece in stretches: every
// record, at the line it has in the file, and the first problem. Lines of
// a stretch are counted from the piece's start, as the reader of a whole
// file counts them.
std::string recordsInPieces(const std::string& text, size_t readSize, size_t stretches) {
  predimport::CsvFile file;
  predimport::openCsvMemory(file, text);
  file.readSize = readSize;
  std::string out;
  uint64_t line = 1;
  for (;;) {
    EXPECT_TRUE(predimport::readMore(file));
    char* const data = file.buffer.data();
    const predimport::StretchPlan plan =
        predimport::planStretches(data, file.filled, file.atEnd, stretches);
    if (plan.end == 0 && !file.atEnd) continue;
    EXPECT_LE(plan.starts.size(), stretches);
    for (size_t s = 0; s < plan.starts.size(); ++s) {
      const size_t begin = plan.starts[s];
      const size_t end = s + 1 < plan.starts.size() ? plan.starts[s + 1] : plan.end;
      predimport::CsvCursor cursor = predimport::csvCursor(
          data + begin, end - begin, line + std::count(data, data + begin, '\n'));
      predimport::CsvRecord record;
      while (predimport::readCsvRecord(cursor, record)) out += shown(record);
      if (cursor.problem != CsvProblem::None) return out + shownProblem(cursor);
    }
    line += std::count(data, data + plan.end, '\n');
    file.used = plan.end;
    if (file.atEnd && file.used == file.filled) return out;
  }
}

TEST(CsvPieces, TheSameRecordsInPiecesAndStretchesOfAnySize) {
  for (const Case& c : cases()) {
    for (size_t readSize : {1, 2, 3, 5, 8, 64}) {
      for (size_t stretches : {1, 2, 3, 7}) {
        EXPECT_EQ(recordsInPieces(c.input, readSize, stretches), c.expected)
            << c.what << ", reads of " << readSize << ", " << stretches << " stretches";
      }
    }
  }
}

TEST(CsvPieces, ByteOrderMarkIsDroppedAtTheStartOnly) {
  EXPECT_EQ(recordsInPieces("\xEF\xBB\xBF"
                            "a,b\n\xEF\xBB\xBF\n",
                            64, 1),
            "1:[a]@1[b]@1\n2:[\xEF\xBB\xBF]@2\n");
  EXPECT_EQ(recordsInPieces("\xEF\xBB\xBF"
                            "a\n",
                            1, 2),
            "1:[a]@1\n");
  EXPECT_EQ(recordsInPieces("\xEF\xBB", 1, 1), "1:[\xEF\xBB]@1\n");
  // After a first line, the same bytes are text, however the input is read.
  for (size_t readSize : {1, 2, 64})
    EXPECT_EQ(recordsInPieces("\n\xEF\xBB\xBF"
                              "a\n",
                              readSize, 1),
              "2:[\xEF\xBB\xBF"
              "a]@2\n")
        << "reads of " << readSize;
}

// Stretches start where records start, never inside a quoted field.
TEST(CsvPieces, StretchesStartAfterARecordEnd) {
  const std::string text = "a,\"x\ny\nz\",b\nc,d\n\"q\"\"\n\",e\nf\n";
  for (size_t count = 1; count <= text.size(); ++count) {
    const predimport::StretchPlan plan =
        predimport::planStretches(text.data(), text.size(), true, count);
    EXPECT_EQ(plan.end, text.size());
    for (size_t start : plan.starts)
      EXPECT_TRUE(start == 0 || start == 12 || start == 16 || start == 25) << start;
  }
  // Without the end of the input, the piece ends after the last whole record.
  EXPECT_EQ(predimport::planStretches(text.data(), 25, false, 1).end, 25u);
  EXPECT_EQ(predimport::planStretches(text.data(), 24, false, 1).end, 16u);
  EXPECT_EQ(predimport::planStretches(text.data(), 11, false, 3).end, 0u);
}

}  // namespace
