/*
 * Checks the lines that accountLines composes, against expected text written out in full. Two
 * helpers build matching inputs from the same range of architectures, run count and file kinds: a
 * summary in which each run holds one block, and the settings that asked for it. Nothing is read
 * from disk or printed, so the facts, the number of error lines and the overview's path are plain
 * arguments that a test can vary alone.
 */
#include "reportgen/report_account.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reportgen {
namespace {

// A summary of the architectures first to last, each with one run of one
// block per kind and run, all unnamed.
ExperimentSummary summaryOf(int64_t first, int64_t last, int32_t runs,
                            const std::vector<std::string>& kinds) {
  // The number of blocks is architectures x kinds x runs, which lets a test work out the pattern
  // total by hand: 2 x 2 x 3 = 12.
  ExperimentSummary summary;
  for (int64_t a = first; a <= last; ++a) {
    ArchitectureSummary arch;
    arch.architecture = static_cast<int32_t>(a);
    for (const std::string& kind : kinds) {
      KindRuns k;
      k.kind = kind;
      for (int32_t r = 1; r <= runs; ++r) {
        RunCounts counts;
        counts.run = r;
        counts.blocks = 1;
        k.runs.push_back(counts);
      }
      arch.kinds.push_back(k);
    }
    // Two entries of one pattern each, whatever the number of blocks: the class count a test
    // expects is 2, and these figures do not add up to the block total.
    arch.categoryPatterns = {1, 1};
    summary.architectures.push_back(arch);
  }
  return summary;
}

ReportSettings settingsOf(int64_t first, int64_t last, int32_t runs,
                          const std::vector<std::string>& kinds) {
  // Takes the arguments of summaryOf so that both can be given the same values; fields not set
  // here keep their defaults.
  ReportSettings s;
  s.first = first;
  s.last = last;
  s.runs = runs;
  s.kinds = kinds;
  return s;
}

TEST(ReportAccount, TheFirstLineNamesOneTwoOrARangeOfArchitecturesAndRuns) {
  struct Case {
    int64_t first, last;
    int32_t runs;
    std::vector<std::string> kinds;
    const char* line;
  };
  // Two values are joined by "and", three or more become "to", separately for architectures and
  // runs: the last case has two of one and four of the other. The kinds are given with train first
  // but expected as test, vali, train, so the line must not follow the order of the settings.
  const Case cases[] = {
      {3, 3, 1, {"test"}, "Reported architecture 3, run 1, file kind test"},
      {3,
       4,
       2,
       {"train", "test"},
       "Reported architectures 3 and 4, runs 1 and 2, file kinds "
       "test and train"},
      {3,
       5,
       3,
       {"train", "test", "vali"},
       "Reported architectures 3 to 5, runs 1 to 3, file kinds test, vali and train"},
      {0, 1, 4, {"vali"}, "Reported architectures 0 and 1, runs 1 to 4, file kind vali"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines =
        accountLines(settingsOf(c.first, c.last, c.runs, c.kinds),
                     summaryOf(c.first, c.last, c.runs, c.kinds), RunFacts(), 0, "/r/index.html");
    // Stops the test before lines[0] would index an empty vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.line) << c.first << "-" << c.last;
  }
}

TEST(ReportAccount, TheFilesPatternsImagesAndClassesRead) {
  const std::vector<std::string> kinds = {"train", "test"};
  RunFacts facts;
  // One fewer than the twelve files the settings ask for, so the two numbers in the line cannot be
  // mixed up; likewise one image tests the singular.
  facts.resultFilesRead = 11;
  facts.images = 1;
  // Two architectures, three runs, two kinds: twelve files, one block each.
  const std::vector<std::string> lines = accountLines(
      settingsOf(1, 2, 3, kinds), summaryOf(1, 2, 3, kinds), facts, 0, "/r/html/index.html");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1],
            "  11 of 12 result files read: 12 classified patterns of 1 image in 2 classes");
  EXPECT_EQ(lines[2], "Open first: /r/html/index.html");
}

TEST(ReportAccount, ALineAboutStandardErrorOnlyWhenSomethingWasPrintedThere) {
  struct Case {
    size_t errorLines;
    const char* line;  // "" for none
  };
  const Case cases[] = {
      {0, ""},
      {1, "  1 line on standard error above says what was irregular"},
      {2, "  2 lines on standard error above say what was irregular"},
      {17, "  17 lines on standard error above say what was irregular"},
  };
  const std::vector<std::string> kinds = {"test"};
  for (const Case& c : cases) {
    const std::vector<std::string> lines = accountLines(
        settingsOf(1, 1, 1, kinds), summaryOf(1, 1, 1, kinds), RunFacts(), c.errorLines, "");
    // The first two lines are taken from the result itself, as other tests cover them; comparing
    // whole vectors then also catches a surplus line or a wrong order.
    std::vector<std::string> expected = {lines[0], lines[1]};
    // With no error lines the account has three lines, otherwise four.
    if (*c.line) expected.push_back(c.line);
    expected.push_back("The overview html/index.html could not be written.");
    EXPECT_EQ(lines, expected) << c.errorLines;
  }
}

TEST(ReportAccount, TheFirstSixNamesThenDots) {
  const std::vector<std::string> kinds = {"test"};
  ExperimentSummary summary = summaryOf(1, 7, 1, kinds);
  const char* names[] = {"a", "", "c", "d", "e", "f", "g"};
  // Index k holds architecture k + 1, so the empty name belongs to architecture 2.
  for (size_t k = 0; k < 7; ++k) summary.architectures[k].name = names[k];
  std::vector<std::string> lines =
      accountLines(settingsOf(1, 7, 1, kinds), summary, RunFacts(), 0, "");
  EXPECT_EQ(lines[0],
            "Reported architectures 1 to 7 (1 a, 3 c, 4 d, 5 e, 6 f, 7 g), run 1, "
            "file kind test");
  // Before this, six of the seven had names and all six fitted without dots, the unnamed one
  // taking no place. A seventh name exceeds the limit, and the dots replace 7 g.
  summary.architectures[1].name = "b";
  lines = accountLines(settingsOf(1, 7, 1, kinds), summary, RunFacts(), 0, "");
  EXPECT_EQ(lines[0],
            "Reported architectures 1 to 7 (1 a, 2 b, 3 c, 4 d, 5 e, 6 f, ...), run 1, "
            "file kind test");
}

}  // namespace
}  // namespace reportgen
