/*
 * Checks how readPatternLines turns an annotated pattern file into units texts, records, notes and
 * a line end. The tests build a source from kHeader and block() or by hand, pass it through
 * readText, which reads it from memory into a fresh set, and compare the fields that come back.
 * Together they pin the rules of the format: position decides what a line means, an empty line
 * where a block would start ends the reading, and an irregular block stays in the set and leaves a
 * note.
 */
#include "pattern_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using foldwright::PatternRecord;
using foldwright::PatternSet;

const char kHeader[] =
    "SNNS pattern definition file V3.2\n"
    "generated at Fri Nov  7 16:20:05 2025\n"
    "\n"
    "\n"
    "No. of patterns : 2\n"
    "No. of input units : 3\n"
    "No. of output units : 2\n"
    "\n";

struct ReadResult {
  // The constructor demands a fold count; its value plays no part in what is checked here.
  PatternSet set{1};
  std::vector<std::string> notes;
};

ReadResult readText(const std::string& text) {
  ReadResult result;
  platform::LineReader reader;
  platform::openMemoryLineReader(reader, text);
  foldwright::readPatternLines(result.set, reader, result.notes);
  return result;
}

// The output line gets no line end, so the result has four lines but three line ends. A caller
// adds "\n" to put another block behind it, or leaves it off to test a file that stops right after
// its last value.
std::string block(const std::string& number, const std::string& image, const std::string& input,
                  const std::string& output) {
  return "# Patron de entrada " + number + ", Imagen:" + image + "\n" + input +
         "\n# Patron de salida " + number + ":\n" + output;
}

// The text starts directly after the colon and keeps its blanks: "a: b: c" gives " b: c". A line
// without a colon is taken whole, while an empty line, or one that ends with its colon, gives an
// empty text.
TEST(ReadPatternLines, HeaderUnitsTextsAreTakenVerbatimAfterTheFirstColon) {
  struct Case {
    const char* line6;
    const char* line7;
    const char* input;
    const char* output;
  } cases[] = {
      {"No. of input units : 784", "No. of output units : 10", " 784", " 10"},
      {"No. of input units :64", "No. of output units :10 ", "64", "10 "},
      {"no colon here", "a: b: c", "no colon here", " b: c"},
      {"No. of input units :", "", "", ""},
  };
  for (const Case& c : cases) {
    std::string text = std::string("l1\nl2\n\n\nl5\n") + c.line6 + "\n" + c.line7 + "\n\n" +
                       block("1", "\"a\"", "1 0", "0 1");
    ReadResult r = readText(text);
    EXPECT_EQ(r.set.inputUnitsText, c.input) << c.line6;
    EXPECT_EQ(r.set.outputUnitsText, c.output) << c.line7;
    EXPECT_EQ(r.set.patterns.size(), 1u);
  }
}

// The number starts eight characters after the beginning of the first "entrada" and runs to the
// next comma. In "# Patron de entrada " the word is at index 12, so the start, 20, equals the
// length: an empty number without a note. In "xx entrada" the start would be 11 in a line of 10
// characters, which is noted.
TEST(ReadPatternLines, NumberAndImageReferenceOfTheFirstBlockLine) {
  struct Case {
    const char* line;
    const char* number;
    const char* image;
    bool noted;
  } cases[] = {
      // Usual line; the image reference keeps its quotes and the drive colon.
      {"# Patron de entrada 1, Imagen:\"C:\\digits\\class6\\img_0001.png\"", "1",
       "\"C:\\digits\\class6\\img_0001.png\"", false},
      {"# Patron de entrada 0042, Imagen:\"x\"", "0042", "\"x\"", false},
      // A blank before the comma stays part of the number.
      {"# Patron de entrada 12 , Imagen:\"x\"", "12 ", "\"x\"", false},
      // Later commas and colons belong to the image reference.
      {"# Patron de entrada 3, Imagen:\"a,b:c\"", "3", "\"a,b:c\"", false},
      // No comma: the number runs to the end; no colon: the whole line.
      {"# Patron de entrada 5", "5", "# Patron de entrada 5", false},
      // A comma before the start does not end the number.
      {"x, # Patron de entrada 9", "9", "x, # Patron de entrada 9", false},
      // Only the first "entrada" counts.
      {"entrada 7, entrada 8, I:q", "7", "q", false},
      // The start lies exactly at the end: an empty number, a valid line.
      {"# Patron de entrada ", "", "# Patron de entrada ", false},
      // No "entrada", or too short to hold the start: kept, number empty.
      {"# Patron de salida 4:", "", "", true},
      {"xx entrada", "", "xx entrada", true},
      {"Imagen:\"y\"", "", "\"y\"", true},
  };
  for (const Case& c : cases) {
    // "ignored" stands where the output comment normally is: the third line is passed over
    // whatever it says, and the fourth still gives the output values.
    std::string text = kHeader + std::string(c.line) + "\n1 2 3\nignored\n0 1";
    ReadResult r = readText(text);
    // A failed ASSERT leaves the test at once, so patterns[0] is not read from an empty list; the
    // cases after it then do not run.
    ASSERT_EQ(r.set.patterns.size(), 1u) << c.line;
    const PatternRecord& p = r.set.patterns[0];
    EXPECT_EQ(p.number, c.number) << c.line;
    EXPECT_EQ(p.imageReference, c.image) << c.line;
    EXPECT_EQ(p.inputValues, "1 2 3");
    EXPECT_EQ(p.outputValues, "0 1");
    if (c.noted) {
      ASSERT_EQ(r.notes.size(), 1u) << c.line;
      EXPECT_EQ(r.notes[0],
                "train.pat line 9: no pattern number after \"entrada\"; the "
                "pattern is kept with an empty number");
    } else {
      EXPECT_TRUE(r.notes.empty()) << c.line;
    }
  }
}

TEST(ReadPatternLines, BlocksInFileOrderWithValuesVerbatim) {
  // Leading, doubled and trailing blanks in the input values must survive. The second block is
  // numbered 7 to show that the number comes from the line and not from the block's position.
  std::string text = kHeader + block("1", "\"a.png\"", " 0.5  1 ", "1 0") + "\n" +
                     block("7", "\"b.png\"", "0 0 0", "0 1");
  ReadResult r = readText(text);
  ASSERT_EQ(r.set.patterns.size(), 2u);
  EXPECT_EQ(r.set.patterns[0].number, "1");
  EXPECT_EQ(r.set.patterns[0].inputValues, " 0.5  1 ");
  EXPECT_EQ(r.set.patterns[0].outputValues, "1 0");
  EXPECT_EQ(r.set.patterns[1].number, "7");
  EXPECT_EQ(r.set.patterns[1].imageReference, "\"b.png\"");
  EXPECT_EQ(r.set.patterns[1].inputValues, "0 0 0");
  EXPECT_EQ(r.set.patterns[1].outputValues, "0 1");
  EXPECT_TRUE(r.notes.empty());
}

// A line end after the last values does not open another block, but an empty line in a block's
// place stops the reading, and what follows it is dropped without a note. That is why the same two
// blocks count as 1 with an empty line between them.
TEST(ReadPatternLines, WhereTheBlocksEnd) {
  const std::string a = block("1", "\"a\"", "1", "0");
  const std::string b = block("2", "\"b\"", "2", "1");
  struct Case {
    const char* name;
    std::string text;
    size_t count;
  } cases[] = {
      {"last line without line end", kHeader + a + "\n" + b, 2},
      {"last line with LF", kHeader + a + "\n" + b + "\n", 2},
      {"last line with CR LF", kHeader + a + "\n" + b + "\r\n", 2},
      {"empty line between blocks", kHeader + a + "\n\n" + b, 1},
      {"empty line before the first block", kHeader + std::string("\n") + a, 0},
      {"file ends after line 8 with a line end", kHeader, 0},
      {"file ends after line 8 without one", std::string(kHeader, sizeof kHeader - 2), 0},
      {"empty file", "", 0},
      {"header only partly there", "SNNS\nx\n", 0},
  };
  for (const Case& c : cases) {
    ReadResult r = readText(c.text);
    EXPECT_EQ(r.set.patterns.size(), c.count) << c.name;
    EXPECT_TRUE(r.notes.empty()) << c.name;
    // One of these cases ends in CR LF although its other lines end in LF; the value must still be
    // "1", with no CR left on it.
    if (c.count == 2) {
      EXPECT_EQ(r.set.patterns[1].outputValues, "1") << c.name;
    }
  }
}

// Lines that are missing give empty texts, and those already read are kept. The last case marks
// the limit: a third line that ends with the input, without its own line end, leaves the block
// short of its fourth line.
TEST(ReadPatternLines, BlockCutShortByTheEndIsKeptAndNoted) {
  const std::string full = block("1", "\"a\"", "1 1", "0 1") + "\n";
  struct Case {
    const char* name;
    std::string tail;
    const char* input;
    const char* output;
  } cases[] = {
      {"first line only", "# Patron de entrada 2, Imagen:\"b\"", "", ""},
      {"first line with its line end", "# Patron de entrada 2, Imagen:\"b\"\n", "", ""},
      {"input values without line end", "# Patron de entrada 2, Imagen:\"b\"\n0 0", "0 0", ""},
      {"third line is the last, without its line end",
       "# Patron de entrada 2, Imagen:\"b\"\n0 0\n# Patron de salida 2:", "0 0", ""},
  };
  for (const Case& c : cases) {
    ReadResult r = readText(kHeader + full + c.tail);
    ASSERT_EQ(r.set.patterns.size(), 2u) << c.name;
    const PatternRecord& p = r.set.patterns[1];
    EXPECT_EQ(p.number, "2") << c.name;
    EXPECT_EQ(p.imageReference, "\"b\"") << c.name;
    EXPECT_EQ(p.inputValues, c.input) << c.name;
    EXPECT_EQ(p.outputValues, c.output) << c.name;
    ASSERT_EQ(r.notes.size(), 1u) << c.name;
    EXPECT_EQ(r.notes[0],
              "train.pat line 13: pattern cut short by the end of the file; "
              "kept with the lines it has")
        << c.name;
  }
}

TEST(ReadPatternLines, EmptyOutputValuesAtTheEndAreNotABlockCutShort) {
  // The writer ends a pattern with empty output values right after the
  // output comment's line end; reading such a file back notes nothing.
  const std::string full = block("1", "\"a\"", "1 1", "0 1") + "\n";
  // The line end after the third line is what makes an empty fourth line exist; without it the
  // same text is the last case of the test above and is noted.
  for (const char* end : {"\n", "\r\n"}) {
    ReadResult r = readText(
        kHeader + full + "# Patron de entrada 2, Imagen:\"b\"\n0 0\n# Patron de salida 2:" + end);
    ASSERT_EQ(r.set.patterns.size(), 2u);
    EXPECT_EQ(r.set.patterns[1].inputValues, "0 0");
    EXPECT_EQ(r.set.patterns[1].outputValues, "");
    EXPECT_TRUE(r.notes.empty()) << (r.notes.empty() ? "" : r.notes[0]);
  }
}

TEST(ReadPatternLines, CrLfAndLfSourcesGiveTheSameSetAndTellTheirLineEnd) {
  std::string lf =
      kHeader + block("1", "\"a\"", "1 0", "0 1") + "\n" + block("2", "\"b\"", "0 1", "1 0");
  // The same text with a CR put before each LF, so the two sources differ in nothing but their
  // line ends.
  std::string crlf;
  for (char ch : lf) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  ReadResult a = readText(lf);
  ReadResult b = readText(crlf);
  EXPECT_EQ(a.set.lineEnd, platform::LineEnd::Lf);
  EXPECT_EQ(b.set.lineEnd, platform::LineEnd::CrLf);
  ASSERT_EQ(a.set.patterns.size(), 2u);
  ASSERT_EQ(b.set.patterns.size(), 2u);
  EXPECT_EQ(a.set.inputUnitsText, b.set.inputUnitsText);
  EXPECT_EQ(a.set.outputUnitsText, b.set.outputUnitsText);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(a.set.patterns[i].number, b.set.patterns[i].number);
    EXPECT_EQ(a.set.patterns[i].imageReference, b.set.patterns[i].imageReference);
    EXPECT_EQ(a.set.patterns[i].inputValues, b.set.patterns[i].inputValues);
    EXPECT_EQ(a.set.patterns[i].outputValues, b.set.patterns[i].outputValues);
  }
  // Only the first line decides; a source without any line end keeps the
  // usual CR LF.
  EXPECT_EQ(readText("SNNS\r\nx\ny\n").set.lineEnd, platform::LineEnd::CrLf);
  // The mirror of the case above: later CR LF line ends do not override an LF on the first line.
  EXPECT_EQ(readText("SNNS\nx\r\ny\r\n").set.lineEnd, platform::LineEnd::Lf);
  EXPECT_EQ(readText("SNNS").set.lineEnd, platform::LineEnd::CrLf);
  EXPECT_EQ(readText("").set.lineEnd, platform::LineEnd::CrLf);
}

// The second reading goes into the set that already holds block 1. One record numbered 5 must
// remain; appending would leave two.
TEST(ReadPatternLines, ReadingAgainReplacesThePatterns) {
  ReadResult r = readText(kHeader + block("1", "\"a\"", "1", "0"));
  platform::LineReader reader;
  std::string text = kHeader + block("5", "\"e\"", "5", "5");
  platform::openMemoryLineReader(reader, text);
  foldwright::readPatternLines(r.set, reader, r.notes);
  ASSERT_EQ(r.set.patterns.size(), 1u);
  EXPECT_EQ(r.set.patterns[0].number, "5");
}

}  // namespace
