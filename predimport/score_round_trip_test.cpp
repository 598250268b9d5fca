// The scores' round trip through the report's own reader: the result files
// predimport writes from score columns, decoded by reportgen's code, give
// back predimport's winner for every row, which is the winner numpy's
// argmax picks from the CSV's scores (the first of the largest in the
// header's order), and, as the winning value, the winner's score as
// written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/numbers.h"
#include "reportgen/input/result_file.h"
#include "snnsfiles/output_values.h"
#include "test_support.h"
#include "tree_files.h"

namespace {

namespace fs = std::filesystem;
using predimport::Experiment;

std::string slurp(const std::string& path) {
  std::ifstream in(platform::nativePath(path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// What the report reads from a block's output list: the winner's position
// and its value, as its line decoder holds them.
struct ReadBack {
  int32_t winner = -1;
  float best = 0.0f;
};

// Every block's output list of a result file of `classes` outputs, decoded
// line by line with the report's decoder (lists wrap after 10 values).
std::vector<ReadBack> readBack(const std::string& text, int32_t classes) {
  const std::vector<std::string> lines = linesOf(text);
  const size_t perList = static_cast<size_t>((classes + 9) / 10);
  std::vector<ReadBack> blocks;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].empty() || lines[k][0] != '#') continue;
    ReadBack block;
    int32_t values = 0;
    bool hash = false;
    for (size_t l = 0; l < perList; ++l)
      reportgen::scanClassLine(block.best, block.winner, values, lines[k + 1 + perList + l], hash);
    EXPECT_EQ(values, classes);
    blocks.push_back(block);
    k += 2 * perList;
  }
  return blocks;
}

// A generated experiment and, per architecture and row, the class numpy's
// argmax picks from the CSV's scores: the first largest in the header's
// order; -1 where its score is not above 0 at five decimals, which the
// report can only read as no winner.
struct Generated {
  std::string text;
  std::vector<int32_t> argmax;  // by architecture - 1 and row
  size_t ties = 0;              // rows whose largest is as high as another at five decimals
};

// Whether a score is above 0 at five decimals: from 0.000005 on it rounds
// to 0.00001.
bool aboveZeroAtFiveDecimals(double value) { return value >= 0.000005; }

// Generated predictions with ties at their top: scores drawn from a few
// values, some of them the same at five decimals only. The score columns
// come in the header from the last class to the first, so that the
// header's order is not the classes'.
Generated generated(uint32_t seed, int32_t classes, bool byName, int rows) {
  static const char* const kValues[] = {"0",         "0.3",        "0.5",      "0.7",     "0.9",
                                        "0.95",      "1",          "-0.2",     "0.12345", "12.5",
                                        "0.7000049", "0.69999501", "0.000004", "3e-1"};
  std::mt19937 random(seed);
  const auto label = [byName](int32_t c) {
    return byName ? "class " + std::string(1, static_cast<char>('a' + c)) : std::to_string(c);
  };
  Generated made;
  std::string& text = made.text;
  text = "architecture,run,kind,image,target";
  for (int32_t c = classes - 1; c >= 0; --c) text += ",score_" + label(c);
  text += "\n";
  for (int arch = 1; arch <= 2; ++arch)
    for (int r = 0; r < rows; ++r) {
      text += std::to_string(arch) + ",1,test,img" + std::to_string(r) + ".png," +
              label(static_cast<int32_t>(r % classes));
      // Some rows have no score above 0 at five decimals.
      static const char* const kNoneAbove[] = {"0", "-0.2", "0.000004", "-1e3"};
      std::vector<double> scores;  // in the header's order
      for (int32_t c = 0; c < classes; ++c) {
        const char* score = r % 7 == 3 ? kNoneAbove[random() % std::size(kNoneAbove)]
                                       : kValues[random() % std::size(kValues)];
        text += std::string(",") + score;
        scores.push_back(platform::parseDouble(score));
      }
      text += "\n";
      size_t first = 0;
      for (size_t k = 1; k < scores.size(); ++k)
        if (scores[k] > scores[first]) first = k;
      const int32_t argmax = classes - 1 - static_cast<int32_t>(first);
      made.argmax.push_back(aboveZeroAtFiveDecimals(scores[first]) ? argmax : -1);
      size_t asHigh = 0;
      for (double score : scores)
        asHigh += std::llround(score * 100000) == std::llround(scores[first] * 100000);
      made.ties += asHigh > 1 && made.argmax.back() >= 0;
    }
  return made;
}

TEST(ScoreRoundTrip, TheReportReadsBackPredimportsWinnersAndTheScores) {
  struct Case {
    int32_t classes;
    bool byName;
  } cases[] = {{3, false}, {3, true}, {13, false}, {12, true}, {1, false}};
  uint32_t seed = 1;
  for (const Case& c : cases) {
    const Generated made = generated(seed++, c.classes, c.byName, 400);
    Experiment e;
    const predimport::ReadOutcome read = predimport::readText(made.text, e);
    ASSERT_TRUE(read.taken) << read.failure;
    ASSERT_EQ(read.classes, c.classes);
    const std::string folder = testing::TempDir() + "score_round_trip_" +
                               std::to_string(c.classes) + (c.byName ? "n" : "i");
    fs::remove_all(platform::nativePath(folder));
    fs::create_directories(platform::nativePath(folder));
    const std::vector<predimport::TreeFile> files = predimport::treeFiles(e);
    std::string failure;
    ASSERT_TRUE(predimport::writeTree(e, read.classes, files, folder + "\\",
                                      "Fri Dec 25 12:00:00 2026", failure))
        << failure;

    size_t noWinner = 0;
    for (size_t k = 0; k < e.resultLists.size(); ++k) {
      const predimport::ResultList& results = e.resultLists[k];
      const std::string path =
          folder + "\\res\\test" + std::to_string(results.architecture) + "_1.res";
      // The report's reader: the classes of every block.
      reportgen::DecodedResultFile decoded;
      reportgen::decodeResultFile(path, read.classes, decoded);
      ASSERT_EQ(decoded.blocks.size(), results.outputs.size()) << path;
      const std::vector<ReadBack> values = readBack(slurp(path), read.classes);
      ASSERT_EQ(values.size(), results.outputs.size()) << path;
      const predimport::PatternList& patterns = e.patternLists[results.patterns];
      for (size_t p = 0; p < results.outputs.size(); ++p) {
        const int32_t winner = results.outputs[p];
        // Names sort as the indexes do: "class a" is class 0.
        EXPECT_EQ(winner, made.argmax[static_cast<size_t>(results.architecture - 1) * 400 + p])
            << path << " #" << p + 1;
        EXPECT_EQ(decoded.blocks[p].target, patterns.targets[p]) << path << " #" << p + 1;
        EXPECT_EQ(decoded.blocks[p].output, winner) << path << " #" << p + 1;
        EXPECT_EQ(values[p].winner, winner) << path << " #" << p + 1;
        // The class's score as written (five decimals) is the winning value.
        std::vector<double> byClass(static_cast<size_t>(read.classes), 0.0);
        for (size_t s = 0; s < e.scoreColumns; ++s)
          byClass[static_cast<size_t>(e.scoreClasses[s])] = results.scores[p * e.scoreColumns + s];
        if (winner < 0) {
          ++noWinner;
          EXPECT_EQ(values[p].best, 0.0f);
          for (double score : byClass) EXPECT_LE(score, 0.0);
          continue;
        }
        const double best = byClass[static_cast<size_t>(winner)];
        EXPECT_EQ(values[p].best, static_cast<float>(best)) << path << " #" << p + 1;
        // As written, the winner's value is the one largest.
        size_t equal = 0;
        for (double score : byClass) equal += score == best;
        EXPECT_EQ(equal, 1u) << path << " #" << p + 1;
      }
    }
    // The generated rows hold ties (one class has none) and rows without
    // a winner; predimport noted the ties.
    if (c.classes > 1) {
      EXPECT_GT(made.ties, 20u) << c.classes;
    }
    EXPECT_EQ(e.tiedTop.rows, made.ties) << c.classes;
    EXPECT_GT(noWinner, 50u) << c.classes;
    fs::remove_all(platform::nativePath(folder));
  }
}

// The scores a row keeps are the CSV's scores at five decimals.
TEST(ScoreRoundTrip, TheScoresKeptAreTheCsvsAtFiveDecimals) {
  Experiment e;
  ASSERT_TRUE(predimport::readText("architecture,run,kind,image,target,score_0,score_1,score_2\n"
                                   "1,1,test,a,0,0.7000049,0.69999501,12.5\n",
                                   e)
                  .taken);
  EXPECT_EQ(e.resultLists[0].scores, (std::vector<double>{0.7, 0.7, 12.5}));
}

}  // namespace
