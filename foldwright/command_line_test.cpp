/*
 * Checks the fold-count refusal and note with tables of counts on both sides of their limits. The
 * refusal table looks only at whether there is a message and one full text is compared after it,
 * while the note table compares every text in full, so a change of wording must be made here too.
 */
#include "command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(FoldCount, RefusedOnlyBeyondThePatternsAndTheBound) {
  struct Case {
    int32_t folds;
    size_t patterns;
    bool refused;
  };
  // The pairs 1000 and 1001 over few patterns mark the fixed bound; 60000 and 60001 over 60000
  // patterns mark the limit set by the patterns themselves.
  const Case cases[] = {
      {3, 320, false},     {320, 320, false},    {60000, 60000, false},  // leave-one-out
      {7, 5, false},       {1000, 3, false},     {1000, 0, false},      {1001, 3, true},
      {1001, 1001, false}, {60001, 60000, true}, {2147483647, 3, true}, {2147483647, 0, true},
  };
  for (const Case& c : cases) {
    const std::string refusal = foldwright::foldCountRefusal(c.folds, c.patterns);
    EXPECT_EQ(!refusal.empty(), c.refused) << c.folds << " folds, " << c.patterns << " patterns";
  }
  EXPECT_EQ(foldwright::foldCountRefusal(2147483647, 320),
            "Foldwright: 2147483647 folds for 320 patterns refused: more folds than patterns are "
            "taken only up to 1000; no fold file was written");
}

TEST(FoldCount, NamesTheFoldsWithoutTestPatterns) {
  struct Case {
    int32_t folds;
    size_t patterns;
    const char* note;
  };
  // Covers each wording: no note, one fold or a range without tests, a single pattern, and no
  // patterns.
  const Case cases[] = {
      {3, 3, ""},
      {3, 320, ""},
      {4, 3,
       "Foldwright: 4 folds for 3 patterns: fold 4 gets no test patterns (no test file), and its "
       "training file holds all 3 patterns"},
      {500, 320,
       "Foldwright: 500 folds for 320 patterns: folds 321 to 500 get no test patterns (no test "
       "files), and their training files hold all 320 patterns"},
      {2, 1,
       "Foldwright: 2 folds for 1 pattern: fold 2 gets no test patterns (no test file), and its "
       "training file holds the one pattern"},
      {2, 0,
       "Foldwright: 2 folds for 0 patterns: no fold gets any pattern, and no fold file is written"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(foldwright::foldCountNote(c.folds, c.patterns), c.note) << c.folds << " folds";
}

}  // namespace
