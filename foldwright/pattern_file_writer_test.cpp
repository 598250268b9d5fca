/*
 * Tests the pattern file writer on real files, byte by byte and by reading its output back. The
 * helper written() runs writePatternRecords with a fixed date, so whole files can be compared; the
 * tests of writePatternFile, which uses the current time, check only the shape of the date. Sample
 * records carry awkward texts on purpose, because the writer has to pass them on exactly as they
 * were read.
 */
#include "pattern_file_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using foldwright::PatternRecord;
using foldwright::PatternSet;
using foldwright::RecordList;

// Has the 24 characters of asctime without its newline; the day is padded with a blank, which
// gives the two blanks after Nov.
const char kDate[] = "Fri Nov  7 16:20:05 2025";

// "Www Mmm dd hh:mm:ss yyyy": letters, digits and separators in place.
bool isAsctimeShape(const std::string& text) {
  // A small pattern language: A and a stand for an upper and a lower case letter, 9 for a digit, #
  // for a digit or a blank as in a one-digit day, and any other character for itself.
  const std::string shape = "Aaa Aaa #9 99:99:99 9999";
  // Equal lengths are required first, so that text[i] stays within the text in the loop.
  if (text.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    const char c = text[i];
    const bool ok = shape[i] == 'A'   ? c >= 'A' && c <= 'Z'
                    : shape[i] == 'a' ? c >= 'a' && c <= 'z'
                    : shape[i] == '9' ? c >= '0' && c <= '9'
                    : shape[i] == '#' ? c == ' ' || (c >= '0' && c <= '9')
                                      : c == shape[i];
    if (!ok) return false;
  }
  return true;
}

std::string slurp(const std::string& path) {
  // Binary mode keeps CR LF as two bytes on platforms that would otherwise translate it, which the
  // byte comparisons depend on.
  std::ifstream in(platform::nativePath(path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

PatternSet sampleSet(platform::LineEnd lineEnd) {
  PatternSet set(3);
  set.inputUnitsText = " 3";
  set.outputUnitsText = " 2";
  set.lineEnd = lineEnd;
  // The numbers 002 and "3 " would change if they were ever converted to integers or trimmed. The
  // image texts hold colons, a comma and backslashes, which must not be taken for the separators
  // of the comment line.
  set.patterns = {
      {"1", "0.5 1 0", "\"C:\\img\\a.png\"", "1 0"},
      {"002", "0 0 1", "\"b.png\"", "0 1"},
      {"3 ", "1 1 1", "\"c,d:e.png\"", "1 1"},
  };
  return set;
}

// Writes through a real file, as the program does, with a fixed date.
std::string written(const PatternSet& set, const RecordList& list, platform::LineEnd lineEnd,
                    size_t bufferSize = 1 << 20) {
  // Named after the running case: CTest runs the cases at the same time.
  const std::string path = testing::TempDir() + "fold_writer_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".pat";
  platform::FileWriter writer;
  EXPECT_TRUE(platform::createFileWriter(writer, path, lineEnd, bufferSize));
  EXPECT_TRUE(foldwright::writePatternRecords(writer, set, list, kDate));
  // The file is closed before it is read, since bytes may still be in the writer's buffer until
  // then.
  EXPECT_TRUE(platform::closeFileWriter(writer));
  std::string bytes = slurp(path);
  std::remove(platform::nativePath(path).c_str());
  return bytes;
}

TEST(WritePatternRecords, ExactByteSequence) {
  // This set says CR LF in all the cases, even the one that expects LF: writePatternRecords
  // follows the line ends of the writer and not those of the set.
  PatternSet set = sampleSet(platform::LineEnd::CrLf);
  const std::string header =
      "SNNS pattern definition file V3.2\r\n"
      "generated at Fri Nov  7 16:20:05 2025\r\n"
      "\r\n"
      "\r\n";
  // The list {2, 1} shows that blocks come in list order, not in file order, and that the pattern
  // count is the length of the list and not the 3 records of the set.
  struct Case {
    const char* name;
    RecordList list;
    platform::LineEnd lineEnd;
    std::string expected;
  } cases[] = {
      {"one record: empty line 8, no line end at the end",
       {0},
       platform::LineEnd::CrLf,
       header + "No. of patterns : 1\r\n"
                "No. of input units : 3\r\n"
                "No. of output units : 2\r\n"
                "\r\n"
                "# Patron de entrada 1, Imagen:\"C:\\img\\a.png\"\r\n"
                "0.5 1 0\r\n"
                "# Patron de salida 1:\r\n"
                "1 0"},
      {"two records in list order, numbers as read",
       {2, 1},
       platform::LineEnd::CrLf,
       header + "No. of patterns : 2\r\n"
                "No. of input units : 3\r\n"
                "No. of output units : 2\r\n"
                "\r\n"
                "# Patron de entrada 3 , Imagen:\"c,d:e.png\"\r\n"
                "1 1 1\r\n"
                "# Patron de salida 3 :\r\n"
                "1 1\r\n"
                "# Patron de entrada 002, Imagen:\"b.png\"\r\n"
                "0 0 1\r\n"
                "# Patron de salida 002:\r\n"
                "0 1"},
      {"LF in the same places",
       {0, 1},
       platform::LineEnd::Lf,
       "SNNS pattern definition file V3.2\n"
       "generated at Fri Nov  7 16:20:05 2025\n"
       "\n"
       "\n"
       "No. of patterns : 2\n"
       "No. of input units : 3\n"
       "No. of output units : 2\n"
       "\n"
       "# Patron de entrada 1, Imagen:\"C:\\img\\a.png\"\n"
       "0.5 1 0\n"
       "# Patron de salida 1:\n"
       "1 0\n"
       "# Patron de entrada 002, Imagen:\"b.png\"\n"
       "0 0 1\n"
       "# Patron de salida 002:\n"
       "0 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(written(set, c.list, c.lineEnd), c.expected) << c.name;
    // A small buffer that fills many times gives the same bytes.
    EXPECT_EQ(written(set, c.list, c.lineEnd, 64), c.expected) << c.name;
  }
}

// Ties the writer to readPatternLines, so a change to the layout on one side only fails here. It
// runs once for each line end, because the reader has to recognise the line end from the first
// line.
TEST(WritePatternRecords, WrittenFileReadsBackIntoTheSameRecords) {
  for (platform::LineEnd lineEnd : {platform::LineEnd::CrLf, platform::LineEnd::Lf}) {
    PatternSet set = sampleSet(lineEnd);
    // The reader keeps everything after the first colon, so the leading blank and the second colon
    // in 10:x must both survive the trip.
    set.inputUnitsText = " 784";
    set.outputUnitsText = "10:x";
    const std::string bytes = written(set, {0, 1, 2}, lineEnd);

    PatternSet back(1);
    std::vector<std::string> notes;
    platform::LineReader reader;
    platform::openMemoryLineReader(reader, bytes);
    foldwright::readPatternLines(back, reader, notes);
    // The last block has no line end after its output values; no notes means that the reader still
    // takes it as complete.
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(back.lineEnd, lineEnd);
    EXPECT_EQ(back.inputUnitsText, " 784");
    EXPECT_EQ(back.outputUnitsText, "10:x");
    // A shorter set must stop the test here, as the loop below indexes both sets up to the same
    // size.
    ASSERT_EQ(back.patterns.size(), set.patterns.size());
    for (size_t i = 0; i < set.patterns.size(); ++i) {
      const PatternRecord& a = set.patterns[i];
      const PatternRecord& b = back.patterns[i];
      EXPECT_EQ(b.number, a.number);
      EXPECT_EQ(b.inputValues, a.inputValues);
      EXPECT_EQ(b.imageReference, a.imageReference);
      EXPECT_EQ(b.outputValues, a.outputValues);
    }
    // And writing the read-back set gives the same bytes again.
    EXPECT_EQ(written(back, {0, 1, 2}, lineEnd), bytes);
  }
}

TEST(WritePatternFile, NamesTheFileAndDatesItNowWithTheSetsLineEnds) {
  const std::string dir = testing::TempDir();
  PatternSet set = sampleSet(platform::LineEnd::Lf);
  // The list holds position 1, the record numbered 002 with output 0 1, and the fold number 12
  // gives the name test12.pat.
  ASSERT_TRUE(foldwright::writePatternFile(set, {1}, "test", 12, dir));
  const std::string bytes = slurp(dir + "test12.pat");
  std::remove(platform::nativePath(dir + "test12.pat").c_str());
  const std::string head = "SNNS pattern definition file V3.2\ngenerated at ";
  ASSERT_EQ(bytes.substr(0, head.size()), head);
  EXPECT_TRUE(isAsctimeShape(bytes.substr(head.size(), 24))) << bytes.substr(head.size(), 24);
  EXPECT_EQ(bytes.substr(head.size() + 24, 23), "\n\n\nNo. of patterns : 1\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "\n0 1");
}

TEST(WritePatternFile, EmptyListLeavesAnOlderFileAsItWas) {
  const std::string dir = testing::TempDir();
  const std::string path = dir + "train7.pat";
  {
    std::ofstream out(platform::nativePath(path), std::ios::binary);
    out << "older run";
  }
  PatternSet set = sampleSet(platform::LineEnd::CrLf);
  EXPECT_TRUE(foldwright::writePatternFile(set, {}, "train", 7, dir));
  // The result is true although nothing was written: an empty list is no failure, and the old
  // content shows that the file was not even opened for writing.
  EXPECT_EQ(slurp(path), "older run");
  std::remove(platform::nativePath(path).c_str());
}

TEST(WritePatternFile, FileThatCannotBeCreatedIsReported) {
  // The directory is not created, so opening the file fails and no record is written. The expected
  // message gives the file name without its directory.
  const std::string dir = testing::TempDir() + "no_such_fold_dir\\";
  PatternSet set = sampleSet(platform::LineEnd::CrLf);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(foldwright::writePatternFile(set, {0}, "train", 2, dir));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Foldwright: cannot write train2.pat: path not found\n");
}

}  // namespace
