#include "reportgen/read_architecture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/console.h"

namespace reportgen {
namespace {

// A folder of its own as the working folder for the test's life: the
// report reads .\pat and .\res from there.
struct WorkingFolder {
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::path path;
  explicit WorkingFolder(const std::string& name) {
    path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path / "pat");
    std::filesystem::create_directories(path / "res");
    std::filesystem::current_path(path);
  }
  ~WorkingFolder() {
    std::filesystem::current_path(before);
    std::filesystem::remove_all(path);
  }
};

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
}

std::string oneHot(int32_t k, int32_t n) {
  std::string line;
  for (int32_t c = 0; c < n; ++c) line += std::string(c ? " " : "") + (c == k ? "1" : "0");
  return line;
}

void writePatterns(const std::string& path, const std::vector<std::string>& names, int32_t n) {
  std::vector<std::string> lines = {"SNNS pattern definition file V3.2",
                                    "generated",
                                    "",
                                    "",
                                    "No. of patterns : " + std::to_string(names.size()),
                                    "No. of input units : 1",
                                    "No. of output units : " + std::to_string(n),
                                    ""};
  for (size_t k = 0; k < names.size(); ++k) {
    const std::string number = std::to_string(k + 1);
    lines.insert(lines.end(), {"# Patron de entrada " + number + ", Imagen:\"" + names[k] + "\"",
                               "0.5", "# Patron de salida " + number + ":", oneHot(0, n)});
  }
  writeLines(path, lines);
}

// Blocks of (pattern number, target class, output values).
struct Block {
  int32_t pattern;
  int32_t target;
  std::string values;
};

void writeResults(const std::string& path, const std::vector<Block>& blocks, int32_t n) {
  std::vector<std::string> lines = {"SNNS result file V1.4-3D", "generated", "",
                                    "No. of patterns     : " + std::to_string(blocks.size()),
                                    "teaching output included"};
  for (const Block& b : blocks)
    lines.insert(lines.end(),
                 {"#" + std::to_string(b.pattern) + ".1", oneHot(b.target, n), b.values});
  writeLines(path, lines);
}

// Two runs of three classes: train (never a score), test and vali. Image
// a is held out three times under class 0 (twice in test, once in vali)
// and once under class 2, c twice under class 2; one list sums to 0, one
// holds a value below 0 and one falls short of the classes: left out, as
// b is. Values whose sums are exact.
void writeTree() {
  writePatterns("pat/train0.pat", {"a"}, 3);
  for (const char* run : {"1", "2"}) {
    writePatterns(std::string("pat/train") + run + ".pat", {"t", "a"}, 3);
    writePatterns(std::string("pat/test") + run + ".pat", {"a", "b", "c"}, 3);
    writePatterns(std::string("pat/vali") + run + ".pat", {"a", "c"}, 3);
    writeResults(std::string("res/train4_") + run + ".res",
                 {{1, 1, "0.2 0.6 0.2"}, {2, 0, "1 0 0"}}, 3);
  }
  writeResults("res/test4_1.res",
               {{1, 0, "0.5 0.25 0.25"}, {2, 1, "0 0 0"}, {3, 2, "0.125 0.125 0.75"}}, 3);
  writeResults("res/test4_2.res",
               {{1, 0, "0.25 0.25 0.5"}, {2, 1, "0.5 -0.1 0.6"}, {3, 2, "0.2 0.2"}}, 3);
  writeResults("res/vali4_1.res", {{1, 2, "1 2 1"}, {2, 2, "0.25 0.25 0.5"}}, 3);
  writeResults("res/vali4_2.res", {{1, 0, "2 1 1"}, {9, 0, "1 0 0"}}, 3);
}

ArchitectureInput readScores(int64_t mostKeptWhileRead, int64_t mostMatrixValues) {
  const ReportSettings settings =
      positionalSettings({"2", "4", "4", "file:///x/", "20", "1", "1", "1"});
  ImageCatalog catalog = makeImageCatalog(settings.patternUrl);
  ArchitectureInput input;
  input.mostValuesKeptWhileRead = mostKeptWhileRead;
  input.mostMatrixValues = mostMatrixValues;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();  // the lists without a winner or an image, said
  EXPECT_TRUE(readArchitecture(settings, 4, catalog, nullptr, nullptr, input));
  platform::flushConsole();
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return input;
}

// The rows of images a, c and a (under class 2) in the order they first
// come, each the sum of its vectors (the means come later); kept while read or read again
// afterwards, in turns of one file or of two, the same floats.
TEST(ReadArchitecture, HeldOutScoresAddUpAlikeKeptOrReadAgain) {
  WorkingFolder folder("read_architecture_held_out_scores");
  writeTree();
  const ArchitectureInput kept = readScores(kMostValuesKeptWhileRead, kMostMatrixValues);
  EXPECT_TRUE(kept.heldOutSelected);
  EXPECT_EQ(kept.scoresLeftOut, 3);
  const ScoreMatrix& m = kept.scores;
  ASSERT_EQ(m.links.size(), 3u);
  EXPECT_EQ(m.targets, (std::vector<int32_t>{0, 2, 2}));
  EXPECT_EQ(m.counts, (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(m.links[0], m.links[2]);  // image a under classes 0 and 2
  EXPECT_EQ(m.values, (platform::LargeVector<float>{1.25f, 0.75f, 1.0f, 0.375f, 0.375f, 1.25f,
                                                    0.25f, 0.5f, 0.25f}));
  for (const int64_t most : {int64_t{0}, int64_t{6}, int64_t{9}}) {
    SCOPED_TRACE(most);
    const ArchitectureInput again = readScores(most, kMostMatrixValues);
    EXPECT_EQ(again.scoresLeftOut, kept.scoresLeftOut);
    EXPECT_EQ(again.scores.links, m.links);
    EXPECT_EQ(again.scores.targets, m.targets);
    EXPECT_EQ(again.scores.counts, m.counts);
    EXPECT_TRUE(again.scores.values == m.values);
  }
  // Beyond the matrix's most values (2 rows of 3 classes here): emptied.
  const ArchitectureInput large = readScores(kMostValuesKeptWhileRead, 6);
  EXPECT_TRUE(large.scores.tooLarge);
  EXPECT_TRUE(large.scores.links.empty());
}

TEST(CountFileConfusions, CountsEveryPairInOrder) {
  // (target, output) of blocks; n = 3 classes. Outputs 7 and 9 lie beyond
  // the classes, -1 is no winner.
  const ResultBlocks blocks = {{1, 2, 2}, {2, 0, -1}, {3, 2, 2}, {4, 1, 0},  {5, 0, 9},
                               {6, 0, 0}, {7, 0, 9},  {8, 2, 7}, {9, 0, -1}, {10, 1, 1}};
  struct Expected {
    int32_t target, output;
    int64_t count;
  };
  const Expected expected[] = {{0, -1, 2}, {0, 0, 1}, {0, 9, 2}, {1, 0, 1},
                               {1, 1, 1},  {2, 2, 2}, {2, 7, 1}};
  for (int32_t n : {3, 2000}) {  // in the table, and sorted
    SCOPED_TRACE("n = " + std::to_string(n));
    std::vector<FileConfusion> confusions;
    countFileConfusions(1, 4, n, blocks, confusions);
    ASSERT_EQ(confusions.size(), std::size(expected));
    for (size_t k = 0; k < confusions.size(); ++k) {
      EXPECT_EQ(confusions[k].kind, 1u);
      EXPECT_EQ(confusions[k].run, 4);
      EXPECT_EQ(confusions[k].target, expected[k].target) << k;
      EXPECT_EQ(confusions[k].output, expected[k].output) << k;
      EXPECT_EQ(confusions[k].count, expected[k].count) << k;
    }
  }
}

}  // namespace
}  // namespace reportgen
