#include "csv_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

using predimport::CsvProblem;
using namespace std::string_literals;

// Every record as "<line>:" and its fields, each "[text]@<line>", and at
// the end the problem, if any: what the reader delivered, in one text.
std::string records(predimport::CsvReader& reader) {
  std::string out;
  predimport::CsvRecord record;
  while (predimport::readCsvRecord(reader, record)) {
    out += std::to_string(record.line) + ":";
    for (size_t k = 0; k < record.fields.size(); ++k)
      out += "[" + std::string(record.fields[k]) + "]@" + std::to_string(record.fieldLines[k]);
    out += "\n";
  }
  switch (reader.problem) {
    case CsvProblem::None:
      break;
    case CsvProblem::UnclosedQuote:
      out += "unclosed quote";
      break;
    case CsvProblem::TextAfterQuote:
      out += "text after quote";
      break;
    case CsvProblem::ReadError:
      out += "read error";
      break;
  }
  if (reader.problem != CsvProblem::None)
    out += " line " + std::to_string(reader.problemLine) + " field " +
           std::to_string(reader.problemField);
  return out;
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
      {"a UTF-8 byte order mark is dropped",
       "\xEF\xBB\xBF"
       "a,b\n",
       "1:[a]@1[b]@1\n"},
      {"other bytes are kept as they are", "\xEF\xBB,\xFF\x00z\n"s,
       "1:[\xEF\xBB]@1[\xFF\x00z]@1\n"s},
      {"a quote inside an unquoted field is text", "a\"b,c\n", "1:[a\"b]@1[c]@1\n"},
      {"a lone CR as the last line", "a\n\r", "1:[a]@1\n"},
      {"nothing at all", "", ""},
      {"the end inside a quoted field", "a,b\nc,\"d\ne",
       "1:[a]@1[b]@1\nunclosed quote line 2 field 1"},
      {"text after the closing quote", "a\n\"b\"x,c\n", "1:[a]@1\ntext after quote line 2 field 0"},
      {"a CR after the closing quote and then text", "\"b\"\rx\n",
       "text after quote line 1 field 0"},
  };
  return all;
}

TEST(CsvReader, RecordsFieldsAndLinesFromMemory) {
  for (const Case& c : cases()) {
    predimport::CsvReader reader;
    predimport::openCsvMemory(reader, c.input);
    EXPECT_EQ(records(reader), c.expected) << c.what;
  }
}

// Read from a file in reads of a few bytes, every record and quote crosses
// the end of the buffer somewhere: the result must not change.
TEST(CsvReader, TheSameInReadsOfAnySize) {
  const std::string path = testing::TempDir() + "csv_reader_chunks.csv";
  for (const Case& c : cases()) {
    {
      std::ofstream out(platform::nativePath(path), std::ios::binary);
      out << c.input;
    }
    for (size_t chunk : {1, 2, 3, 5, 8, 64}) {
      predimport::CsvReader reader;
      ASSERT_TRUE(predimport::openCsvFile(reader, path));
      reader.chunk = chunk;
      EXPECT_EQ(records(reader), c.expected) << c.what << ", reads of " << chunk;
      predimport::closeCsvReader(reader);
    }
  }
  std::remove(platform::nativePath(path).c_str());
}

TEST(CsvReader, MissingFileCannotBeOpened) {
  predimport::CsvReader reader;
  EXPECT_FALSE(predimport::openCsvFile(reader, testing::TempDir() + "no_such_file.csv"));
  predimport::CsvRecord record;
  EXPECT_FALSE(predimport::readCsvRecord(reader, record));
  EXPECT_EQ(reader.problem, CsvProblem::None);
}

}  // namespace
