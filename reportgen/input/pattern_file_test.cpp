/*
 * Checks the reading of image names, output unit counts and pattern counts out of pattern file
 * text, and the making of a zeroed confusion matrix from such a file. Name tests feed text through
 * a memory line reader and compare the result with texts or with numbers from addImageName, one
 * name at a time. Tests that need a real path write small or large files into a directory that
 * their fixture makes and removes. The side-by-side scan is held against one plain reading of the
 * same bytes. Refused input must leave the caller's matrix as it was.
 */
#include "reportgen/input/pattern_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/jobs.h"
#include "reportgen/testing/image_names_test_support.h"
#include "reportgen/testing/pattern_file_test_support.h"

namespace reportgen {
namespace {

// Holds names as text, not as numbers: the numbers depend on what earlier tests put into the
// shared catalog, the texts do not.
struct Names {
  std::vector<std::string> names;
  ImageListReport report;
};

// The names of every test, numbered in one catalog.
ImageCatalog& testCatalog() {
  // Built on the first call and kept for the whole process, so the names one test adds are still
  // there in the next.
  static ImageCatalog catalog = makeImageCatalog("");
  return catalog;
}

// The list comes by value: names are appended to a copy, and a caller can pass the same starting
// list again.
Names readNames(const std::string& text, ImageList list = {}) {
  platform::LineReader reader;
  platform::openMemoryLineReader(reader, text);
  Names read;
  read.report = readImageList(reader, testCatalog(), list);
  // Numbers are turned back into text by the catalog that gave them; another catalog could hold
  // other names under them.
  for (ImageId name : list) read.names.push_back(std::string(imageNameText(testCatalog(), name)));
  return read;
}

TEST(ReadImageList, TakesTheTextBetweenTheFirstTwoQuotesOfMarkedLines) {
  // Four lines give names. Text before the mark does no harm, so the "x # Patron" line counts,
  // with an empty but quoted name. The bare "# Patron de entrada" with nothing behind it, the
  // "salida" line and the lower-case "patron" give nothing. The line with "trailing" shows that a
  // second quoted text is ignored.
  const std::string lf =
      "SNNS pattern definition file V3.2\n"
      "No. of output units : 2\n"
      "# Patron de entrada 7, Imagen:\"cat3/img_0412.jpg\"\n"
      "0.1 0.2\n"
      "# Patron de salida 7:\n"
      "0 1\n"
      "# Patron de entrada 9, Imagen:\"C:\\a b\\c.png\" trailing \"x\"\n"
      "0 1\n"
      "x # Patron de entrada 12, Imagen:\"\"\n"
      "# Patron de entrada\n"
      "# patron de entrada 1 \"lower case\"\n"
      "# Patron de entrada 3, Imagen:\"last\"";
  std::string crlf;
  // Puts a CR before each LF, so the CRLF text differs from the other in nothing but its line
  // ends.
  for (char c : lf) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const std::vector<std::string> expected = {"cat3/img_0412.jpg", "C:\\a b\\c.png", "", "last"};
  // The three texts cover an unfinished last line with LF and with CR LF ends, and a finished one;
  // a CR must not end up in a name, nor the final LF add one.
  for (const std::string& text : {lf, crlf, lf + "\n"}) {
    Names read = readNames(text);
    EXPECT_EQ(read.names, expected);
    EXPECT_EQ(read.report.names, 4);
    EXPECT_EQ(read.report.unquoted, 0);
  }
}

TEST(ReadImageList, UnquotedNamesKeepTheirPlace) {
  Names read = readNames(
      "# Patron de entrada 1, Imagen:\"half quoted\n"
      "# Patron de entrada 2, Imagen: none\n"
      "# Patron de entrada 3, Imagen:\"kept\"\n");
  // With one quote the name is the rest of the line, with none it is empty. Both still take a
  // place, so "kept" stays third, matching pattern 3.
  EXPECT_EQ(read.names, (std::vector<std::string>{"half quoted", "", "kept"}));
  EXPECT_EQ(read.report.unquoted, 2);
}

TEST(ReadImageList, AppendsToTheGivenListAndReadsEmptyInputAsNothing) {
  ImageList list = {addImageName(testCatalog(), "before")};
  EXPECT_EQ(readNames("", list).names, (std::vector<std::string>{"before"}));
  // Starts from "before" alone again, since the call above changed only its copy. The line has no
  // "Imagen:", so the quotes alone mark the name.
  EXPECT_EQ(readNames("# Patron de entrada 1 \"new\"", list).names,
            (std::vector<std::string>{"before", "new"}));
  EXPECT_TRUE(readNames("no marks\nat all\n").names.empty());
}

// A file read again, as for the next architecture, gives the numbers a
// fresh look-up gives, however it changed in between.
TEST(ReadImageList, RememberedNamesGiveTheNumbersOfAFreshReading) {
  auto file = [](const std::vector<std::string>& names) {
    std::string text = "SNNS pattern definition file V3.2\n";
    for (const std::string& name : names)
      text += "# Patron de entrada 1, Imagen:\"" + name + "\"\n0 1\n";
    return text;
  };
  const std::vector<std::vector<std::string>> readings = {
      {"a", "b", "c"},
      {"a", "b", "c"},       // unchanged
      {"a", "b"},            // fewer, all in their places
      {"a", "b", "q"},       // one more than last time
      {"a", "x", "c", "d"},  // one name changed, one more
      {"c", "a"},            // fewer, in another order
      {},
      {"b", "b"},
  };
  // One catalog and one memory serve all the readings, so each reading meets what the one before
  // it left behind.
  ImageCatalog catalog = makeImageCatalog("u/");
  RememberedNames remembered;
  for (const std::vector<std::string>& names : readings) {
    const std::string text = file(names);
    platform::LineReader reader;
    platform::openMemoryLineReader(reader, text);
    ImageList list;
    const ImageListReport report = readImageList(reader, catalog, list, &remembered);
    EXPECT_EQ(report.names, static_cast<int64_t>(names.size()));
    ImageList expected;
    // Runs after the reading, so a name the reading has added is looked up here, not numbered
    // anew.
    for (const std::string& name : names) expected.push_back(addImageName(catalog, name));
    EXPECT_EQ(list, expected);
    EXPECT_EQ(remembered.images, expected);
    // Stops the test on a wrong size, because the loop below indexes ends by name.
    ASSERT_EQ(remembered.ends.size(), names.size());
    std::string joined;
    // Each end is the running length of the joined names: "a", "x", "c", "d" give the bytes "axcd"
    // and the ends 1, 2, 3, 4. After the empty reading both must be empty, with nothing left of
    // the longer list before.
    for (size_t k = 0; k < names.size(); ++k) {
      joined += names[k];
      EXPECT_EQ(remembered.ends[k], joined.size());
    }
    EXPECT_EQ(remembered.bytes, joined);
  }
}

// Names are found in chunks of 8192 and numbered in batches of 64: more
// names than one batch or chunk holds,
// names repeated across their ends, remembered names that change right at
// a batch's or a chunk's end, fewer names than last time, and an unquoted
// name, still give what one addImageName per name in reading order gives.
TEST(ReadImageList, LongListsNumberAsOneNameAtATime) {
  auto names = [](int count, int changedFrom, int changedTo) {
    std::vector<std::string> list;
    for (int k = 0; k < count; ++k) {
      // k = 102 gives n = 42, a name from the batch before; k = 8250 gives 8190, a name from the
      // chunk before. k = 5 gives "img-55", which is simply one more name.
      const int n = k % 97 == 5 ? k - 60 : k;  // some names come again
      // The changed range is half open: 63 to 66 renames 63, 64 and 65, which lie on both sides of
      // the first batch's end.
      list.push_back((k >= changedFrom && k < changedTo ? "new" : "img") + std::to_string(n));
    }
    return list;
  };
  auto file = [](const std::vector<std::string>& list) {
    std::string text = "SNNS pattern definition file V3.2\n";
    // The name at index 150 loses its closing quote. Its line ends right after the name, so the
    // rest of the line is still the same name and the expected list needs no special case.
    for (size_t k = 0; k < list.size(); ++k)
      text += k == 150 ? "# Patron de entrada 1, Imagen:\"" + list[k] + "\n0 1\n"
                       : "# Patron de entrada 1, Imagen:\"" + list[k] + "\"\n0 1\n";
    return text;
  };
  // The order matters, since each list is compared with the one remembered before it. 129 is two
  // batches and one name, 16384 exactly two chunks; 8191 and 8192 are the last name of one chunk
  // and the first of the next, 16383 the last of the second chunk.
  const std::vector<std::vector<std::string>> readings = {
      names(300, 0, 0),         names(300, 63, 66), names(129, 0, 0),   names(300, 200, 300),
      names(20000, 8191, 8193), names(20000, 0, 0), names(16384, 0, 0), names(20000, 16383, 16384)};
  for (bool remember : {false, true}) {
    SCOPED_TRACE(remember ? "remembered" : "not remembered");
    ImageCatalog catalog = makeImageCatalog("u/");
    // A separate catalog for the expected numbers: the two agree only if the reading adds new
    // names in reading order, which a look-up in the same catalog would not show.
    ImageCatalog single = makeImageCatalog("u/");
    RememberedNames remembered;
    for (const std::vector<std::string>& list : readings) {
      const std::string text = file(list);
      platform::LineReader reader;
      platform::openMemoryLineReader(reader, text);
      // The 42 is a marker that is never looked up; it must stay in front and must not get into
      // the remembered images.
      ImageList read = {42};  // appended to
      const ImageListReport report =
          readImageList(reader, catalog, read, remember ? &remembered : nullptr);
      ImageList expected = {42};
      for (const std::string& name : list)
        expected.push_back(addImageName(single, name));  // unquoted: the rest of the line
      EXPECT_EQ(read, expected);
      EXPECT_EQ(imageCount(catalog), imageCount(single));
      EXPECT_EQ(report.names, static_cast<int64_t>(list.size()));
      // The list of 129 names has no index 150, so it alone reports no unquoted name.
      EXPECT_EQ(report.unquoted, list.size() > 150 ? 1 : 0);
      EXPECT_TRUE(report.opened);
      if (remember) {
        EXPECT_EQ(remembered.images, ImageList(expected.begin() + 1, expected.end()));
        EXPECT_EQ(remembered.ends.size(), list.size());
      }
    }
  }
}

TEST(ReadOutputUnitCount, DropsTheFirst22CharactersOfTheFirstLabelLine) {
  struct Case {
    const char* text;
    bool found;
    int32_t count;
  };
  // The label with its trailing blank is 22 characters long, so dropping 22 leaves "10" when it
  // starts the line. Two characters in front shift the cut and leave a colon first, which reads as
  // 0 although the line was found. A second label line is not looked at.
  const Case cases[] = {
      {"No. of input units : 64\nNo. of output units : 10\n", true, 10},
      {"No. of output units : 10\r\nNo. of output units : 4\r\n", true, 10},
      {"No. of output units : 3 and more words", true, 3},
      {"No. of output units : 0\n", true, 0},
      {"No. of output units : -2\n", true, -2},
      {"  No. of output units : 10\n", true, 0},  // keeps ": 10"
      {"xxNo. of output units :  7\n", true, 0},  // keeps " :  7"
      {"No. of output units :10\n", false, 0},    // no trailing blank
      {"", false, 0},
  };
  for (const Case& c : cases) {
    platform::LineReader reader;
    platform::openMemoryLineReader(reader, c.text);
    OutputUnitCount units = readOutputUnitCount(reader);
    EXPECT_EQ(units.found, c.found) << c.text;
    EXPECT_EQ(units.count, c.count) << c.text;
  }
}

// Gives each test a directory of its own, made before it and removed with its files after it. The
// fixtures derived from it below add nothing but a suite name.
class MakeConfusionMatrix : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("reportgen_pattern_file_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(std::random_device{}()));  // parallel runs
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string write(const std::string& name, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is returned. Binary mode keeps CR LF as given; an existing file of that name
    // is replaced.
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  std::filesystem::path dir_;
};

TEST_F(MakeConfusionMatrix, ReplacesTheMatrixByZeros) {
  ConfusionMatrix matrix = {{5}};
  // Starts with old text to show that success clears the message.
  std::string problem = "old";
  EXPECT_EQ(makeConfusionMatrix(write("three.pat", "No. of output units : 3\n"), matrix, problem),
            MatrixSizeProblem::None);
  EXPECT_EQ(matrix, (ConfusionMatrix{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(problem, "");
}

TEST_F(MakeConfusionMatrix, TheLargestCountStillGivesAMatrix) {
  ConfusionMatrix matrix;
  std::string problem;
  EXPECT_EQ(makeConfusionMatrix(write("max.pat", "No. of output units : 10000\n"), matrix, problem),
            MatrixSizeProblem::None);
  ASSERT_EQ(matrix.size(), 10000u);
  EXPECT_EQ(matrix.back().size(), 10000u);
}

// The largest count the report is made for, a row below, at and above it.
TEST_F(MakeConfusionMatrix, BelowAtAndAboveTheLargestCount) {
  struct Case {
    int32_t units;
    MatrixSizeProblem problem;
  };
  const Case cases[] = {{9999, MatrixSizeProblem::None},
                        {10000, MatrixSizeProblem::None},
                        {10001, MatrixSizeProblem::CountTooLarge}};
  for (const Case& c : cases) {
    const std::string units = std::to_string(c.units);
    SCOPED_TRACE(units + " output units");
    const std::string path = write("units" + units + ".pat",
                                   "SNNS pattern definition file V3.2\r\n"
                                   "No. of output units : " +
                                       units + "\r\n");
    // A marker that success must replace and a refusal must leave alone.
    ConfusionMatrix matrix = {{7}};
    std::string problem;
    EXPECT_EQ(makeConfusionMatrix(path, matrix, problem), c.problem);
    if (c.problem == MatrixSizeProblem::None) {
      EXPECT_EQ(problem, "");
      // Ends the test on a wrong size, before front() and back() could be called on an empty
      // matrix.
      ASSERT_EQ(matrix.size(), static_cast<size_t>(c.units));
      EXPECT_EQ(matrix.front().size(), static_cast<size_t>(c.units));
      EXPECT_EQ(matrix.back().size(), static_cast<size_t>(c.units));
      EXPECT_EQ(matrix.back().back(), 0);
    } else {
      EXPECT_EQ(problem, "reportgen: " + path + " gives " + units +
                             " output units; at most 10000 can be reported");
      EXPECT_EQ(matrix, (ConfusionMatrix{{7}}));
    }
  }
}

TEST_F(MakeConfusionMatrix, NamesTheFileAndTheProblemWithoutAUsableCount) {
  const std::string missing = (dir_ / "missing.pat").string();
  const std::string noLine = write("noline.pat", "No. of input units : 3\n");
  const std::string zero = write("zero.pat", "No. of output units : 0\n");
  // Two blanks in front make the count read as 0, not 4, so the message speaks of 0 output units.
  const std::string indented = write("indented.pat", "  No. of output units : 4\n");
  const std::string negative = write("negative.pat", "No. of output units : -3\n");
  const std::string huge = write("huge.pat", "No. of output units : 2147483648\n");
  const std::string above = write("above.pat", "No. of output units : 10001\n");
  struct Case {
    std::string path;
    MatrixSizeProblem problem;
    std::string text;
  };
  const Case cases[] = {
      {missing, MatrixSizeProblem::CannotOpen,
       "reportgen: cannot open " + missing +
           ": path not found; the number of output units is unknown"},
      {noLine, MatrixSizeProblem::NoCountLine,
       "reportgen: " + noLine +
           " has no line \"No. of output units : \"; the number of output "
           "units is unknown"},
      {zero, MatrixSizeProblem::CountBelowOne,
       "reportgen: " + zero + " gives 0 output units; at least 1 is needed"},
      {indented, MatrixSizeProblem::CountBelowOne,
       "reportgen: " + indented + " gives 0 output units; at least 1 is needed"},
      {negative, MatrixSizeProblem::CountBelowOne,
       "reportgen: " + negative + " gives -3 output units; at least 1 is needed"},
      // Saturated at the largest 32-bit value, then refused rather than
      // asking for an n x n matrix that no memory holds.
      {huge, MatrixSizeProblem::CountTooLarge,
       "reportgen: " + huge + " gives 2147483647 output units; at most 10000 can be reported"},
      {above, MatrixSizeProblem::CountTooLarge,
       "reportgen: " + above + " gives 10001 output units; at most 10000 can be reported"},
  };
  for (const Case& c : cases) {
    ConfusionMatrix matrix = {{1, 2}, {3, 4}};
    std::string problem;
    EXPECT_EQ(makeConfusionMatrix(c.path, matrix, problem), c.problem) << c.path;
    EXPECT_EQ(problem, c.text);
    EXPECT_EQ(matrix, (ConfusionMatrix{{1, 2}, {3, 4}}));
  }
}

// A large file is scanned in stretches side by side: wherever the
// stretches begin (inside a name line, a long value line, a CR LF), the
// names and the report are those of one reading, with any number of
// helpers.
class ScanImageNames : public MakeConfusionMatrix {};

TEST_F(ScanImageNames, StretchesGiveTheNamesOfOneReading) {
  std::string text = "SNNS pattern definition file V3.2\r\nNo. of patterns : 1\r\n";
  // A fixed start value makes the same text in each run; the unsigned arithmetic below wraps, as
  // it is meant to.
  uint32_t state = 11;
  int k = 0;
  while (text.size() < (size_t{20} << 20)) {
    state = state * 1103515245u + 12345u;
    // k is already one higher when the line is built: the name ending in n0.png stands at pattern
    // 1.
    const std::string name = "C:\\d\\n" + std::to_string(k++ % 50000) + ".png";
    // Lines of every length, some names without their closing quote.
    text += "# Patron de entrada " + std::to_string(k) + ", Imagen:\"" + name +
            ((state >> 8) % 97 == 0 ? "" : "\"") + ((state >> 4) % 2 ? "\r\n" : "\n");
    // Between 1 and 700 zeros, so that line starts fall at irregular distances and some lines are
    // long enough for a stretch to begin inside.
    text += std::string(1 + (state >> 12) % 700, '0') + "\n# Patron de salida 1:\n1 0\n";
  }
  text += "# Patron de entrada 9, Imagen:\"last.png\"";  // no line end
  const std::string path = write("large.pat", text);
  platform::LineReader reader;
  platform::openMemoryLineReader(reader, text);
  ImageCatalog single = makeImageCatalog("u/");
  ImageList expected;
  const ImageListReport plain = readImageList(reader, single, expected);
  // The number of helpers outlives this test, so it is put back after the loop. The loop uses only
  // EXPECT checks, which do not leave the test early and skip that.
  const unsigned saved = platform::jobHelpers();
  for (unsigned helpers : {0u, 1u, 3u, 8u}) {
    SCOPED_TRACE("helpers: " + std::to_string(helpers));
    platform::setJobHelpers(helpers);
    const ScannedNames scanned = scanImageNames(path);
    // Scanning takes no catalog; numbers are given only here, from the finished scan. A fresh
    // catalog each time makes them start as they did for the single reading.
    ImageCatalog catalog = makeImageCatalog("u/");
    ImageList list;
    numberImageNames(scanned, catalog, list);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(scanned.report.names, plain.names);
    EXPECT_EQ(scanned.report.unquoted, plain.unquoted);
    EXPECT_TRUE(scanned.report.opened);
    EXPECT_FALSE(scanned.report.readError);
    EXPECT_EQ(imageNameText(catalog, list.back()), "last.png");
  }
  platform::setJobHelpers(saved);
  const ScannedNames missing = scanImageNames(path + ".missing");
  EXPECT_FALSE(missing.report.opened);
  EXPECT_TRUE(missing.chunks.empty());
}

class ReadPatternCount : public MakeConfusionMatrix {};

TEST_F(ReadPatternCount, TheHeadersCountBeforeTheFirstPattern) {
  struct Case {
    const char* what;
    std::string text;
    int64_t count;
  };
  const std::string head = "SNNS pattern definition file V3.2\r\ngenerated at Mon Mar  4\r\n\r\n";
  // -1 stands for no usable count: no line before the first pattern or value, or a negative
  // number. 0 is a result of its own, given by a written zero and by text that is no number.
  const Case cases[] = {
      {"the simulator's header", head + "No. of patterns : 213\r\nNo. of input units : 64\r\n",
       213},
      {"LF line ends, no blank before the count", "No. of patterns : 7\n", 7},
      {"zero patterns", head + "No. of patterns : 0\r\n", 0},
      {"no count line", head + "No. of input units : 64\r\n", -1},
      {"a count that is not a number reads as 0 (atoi)", head + "No. of patterns : x\r\n", 0},
      {"a negative count", head + "No. of patterns : -3\r\n", -1},
      {"the count after the first pattern is not the header's",
       head + "# Patron de entrada 1, Imagen:\"a.png\"\r\nNo. of patterns : 5\r\n", -1},
      {"nor after the first values", head + "0.5 0.25\r\nNo. of patterns : 5\r\n", -1},
      {"an empty file", "", -1},
  };
  // The same file is written over for each case, so each count must be read before the next text
  // replaces it.
  for (const Case& c : cases)
    EXPECT_EQ(readPatternCount(write("p.pat", c.text)), c.count) << c.what;
  EXPECT_EQ(readPatternCount((dir_ / "missing.pat").string()), -1);
  // Beyond the first 64 KiB the header is not looked for.
  EXPECT_EQ(readPatternCount(write("p.pat", std::string(70000, ' ') + "\nNo. of patterns : 5\n")),
            -1);
}

}  // namespace
}  // namespace reportgen
