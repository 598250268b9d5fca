#include "reportgen/tally/paired_outcomes.h"

#include <gtest/gtest.h>

#include <string>

namespace reportgen {
namespace {

// Blocks from "number:R" (right) or "number:W" (wrong) words.
ResultBlocks blocks(const std::string& words) {
  ResultBlocks out;
  size_t at = 0;
  while (at < words.size()) {
    size_t end = words.find(' ', at);
    if (end == std::string::npos) end = words.size();
    const std::string word = words.substr(at, end - at);
    const size_t colon = word.find(':');
    ResultBlock block;
    block.pattern = std::stoi(word.substr(0, colon));
    block.target = 1;
    block.output = word[colon + 1] == 'R' ? 1 : (word[colon + 1] == 'N' ? -1 : 0);
    out.push_back(block);
    at = end + 1;
  }
  return out;
}

TEST(PairArchitectures, PairsByRunAndPatternNumber) {
  struct Case {
    const char* label;
    const char* first;   // architecture 3's blocks
    const char* second;  // architecture 4's blocks
    int64_t paired, onlyFirst, onlySecond;
  };
  const Case cases[] = {
      {"numbered alike", "1:R 2:R 3:W 4:W 5:R", "1:R 2:W 3:R 4:W 5:W", 5, 2, 1},
      {"no winner is wrong", "1:R 2:N", "1:N 2:R", 2, 1, 1},
      {"another order", "1:R 2:W 3:R", "3:W 1:R 2:R", 3, 1, 1},
      {"a number twice: in order", "7:R 7:W 8:R", "7:W 8:R 7:W", 3, 1, 0},
      {"partners missing", "1:R 2:R 3:R", "2:W 9:R", 1, 1, 0},
      {"an empty file", "1:R", "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    PairedOutcomes paired;
    recordBlocks(paired, 0, 1, 3, blocks(c.first));
    recordBlocks(paired, 0, 1, 4, blocks(c.second));
    const PairCounts counts = pairArchitectures(paired, 0, 3, 4);
    EXPECT_EQ(counts.paired, c.paired) << c.label;
    EXPECT_EQ(counts.onlyFirstRight, c.onlyFirst) << c.label;
    EXPECT_EQ(counts.onlySecondRight, c.onlySecond) << c.label;
    // The other way round, b and c swap.
    const PairCounts reversed = pairArchitectures(paired, 0, 4, 3);
    EXPECT_EQ(reversed.onlyFirstRight, c.onlySecond) << c.label;
    EXPECT_EQ(reversed.onlySecondRight, c.onlyFirst) << c.label;
  }
}

TEST(PairArchitectures, SumsTheRunsOfAKindOnly) {
  PairedOutcomes paired;
  // 70 blocks, across more than one word of bits.
  std::string many, other;
  for (int p = 1; p <= 70; ++p) {
    many += (many.empty() ? "" : " ") + std::to_string(p) + (p % 2 ? ":R" : ":W");
    other += (other.empty() ? "" : " ") + std::to_string(p) + ":W";
  }
  recordBlocks(paired, 0, 1, 3, blocks(many));
  recordBlocks(paired, 0, 1, 4, blocks(other));
  recordBlocks(paired, 0, 2, 3, blocks("1:W 2:W"));
  recordBlocks(paired, 0, 2, 4, blocks("1:R 2:W"));
  recordBlocks(paired, 0, 3, 3, blocks("1:R"));  // run 3 only for architecture 3
  recordBlocks(paired, 1, 1, 3, blocks("1:R"));  // another kind
  recordBlocks(paired, 1, 1, 4, blocks("1:W"));
  const PairCounts counts = pairArchitectures(paired, 0, 3, 4);
  EXPECT_EQ(counts.paired, 72);
  EXPECT_EQ(counts.onlyFirstRight, 35);
  EXPECT_EQ(counts.onlySecondRight, 1);
  EXPECT_EQ(pairArchitectures(paired, 1, 3, 4).onlyFirstRight, 1);
  EXPECT_EQ(pairArchitectures(paired, 2, 3, 4).paired, 0);
}

// Files whose numbering differs from the first file recorded in one block
// only (the first, one inside, the last, and the last of a word of bits or
// just past one) are not numbered alike: their blocks pair by number, and a
// block without a partner is left out.
TEST(PairArchitectures, NumberingThatDiffersInOneBlockIsPairedByNumber) {
  // "R"/"W" blocks numbered 1 to n, one number replaced.
  const auto numbered = [](int n, int replaced, int by, char outcome, char replacedOutcome) {
    std::string words;
    for (int p = 1; p <= n; ++p) {
      words += words.empty() ? "" : " ";
      words += p == replaced ? std::to_string(by) + ":" + replacedOutcome
                             : std::to_string(p) + ":" + outcome;
    }
    return words;
  };
  struct Case {
    std::string label;
    std::string first;   // recorded first (its numbers are the reference)
    std::string second;  // recorded second
    int64_t paired, onlyFirst, onlySecond;
  };
  const Case cases[] = {
      {"the last block", "1:R 2:W 3:R", "1:R 2:R 4:W", 2, 0, 1},
      {"the first block", "1:W 2:R 3:R", "5:R 2:R 3:W", 2, 1, 0},
      {"a block inside", "1:R 2:R 3:R", "1:R 9:W 3:W", 2, 1, 0},
      // 64 and 65 blocks: the differing block is the last bit of the
      // first word, or the only bit of the second one.
      {"block 64 of 64", numbered(64, 0, 0, 'R', 'R'), numbered(64, 64, 99, 'R', 'W'), 63, 0, 0},
      {"block 65 of 65", numbered(65, 0, 0, 'R', 'R'), numbered(65, 65, 99, 'R', 'W'), 64, 0, 0},
      {"block 64 of 65", numbered(65, 0, 0, 'W', 'W'), numbered(65, 64, 99, 'W', 'R'), 64, 0, 0},
      // Alike after all: every number the same, right or wrong aside.
      {"numbered alike", numbered(65, 0, 0, 'R', 'R'), numbered(65, 65, 65, 'R', 'W'), 65, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Architecture 3 recorded first, then 4; and the other way round, which
    // makes the other file the reference.
    for (bool threeFirst : {true, false}) {
      SCOPED_TRACE(threeFirst ? "3 recorded first" : "4 recorded first");
      PairedOutcomes paired;
      if (threeFirst) {
        recordBlocks(paired, 0, 1, 3, blocks(c.first));
        recordBlocks(paired, 0, 1, 4, blocks(c.second));
      } else {
        recordBlocks(paired, 0, 1, 4, blocks(c.second));
        recordBlocks(paired, 0, 1, 3, blocks(c.first));
      }
      const PairCounts counts = pairArchitectures(paired, 0, 3, 4);
      EXPECT_EQ(counts.paired, c.paired);
      EXPECT_EQ(counts.onlyFirstRight, c.onlyFirst);
      EXPECT_EQ(counts.onlySecondRight, c.onlySecond);
    }
  }
}

}  // namespace
}  // namespace reportgen
