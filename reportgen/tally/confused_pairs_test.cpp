/*
 * Checks the ranking, image lists and pattern totals of collectConfusedPairs on small hand-made
 * outcome lists. Each test builds its own catalog, fills a list through outcome(), which registers
 * the image name in that catalog, and collects over the whole list or chosen stretches of it. The
 * same catalog must go to the collecting call, since the outcomes hold only what it returned for
 * their names.
 */
#include "reportgen/tally/confused_pairs.h"

#include <gtest/gtest.h>

#include "reportgen/testing/image_names_test_support.h"

namespace reportgen {
namespace {

// Adds the name to the catalog as a side effect, so calls with the same name stand for repeated
// patterns of one image. The target is narrowed to 16 bits, which the small class numbers used
// here fit.
PatternOutcome outcome(ImageCatalog& catalog, const char* name, int32_t target, int32_t output) {
  PatternOutcome o;
  o.image = addImageName(catalog, name);
  o.target = static_cast<int16_t>(target);
  o.output = output;
  o.value = 1;
  return o;
}

// Every outcome of the list.
OutcomeRanges all(const PatternOutcomes& outcomes) { return {{0, outcomes.size()}}; }

TEST(ConfusedPairs, MostFrequentFirstWithTheirImagesAndShares) {
  ImageCatalog catalog = makeImageCatalog("imgs");
  // Class 2 has a, b, a wrong and c right, which gives 3 errors among 4 patterns. Class 0 has e
  // wrong twice as 1, f without a winner and g right, also 4 patterns.
  PatternOutcomes outcomes = {
      outcome(catalog, "C:\\d\\a.png", 2, 5), outcome(catalog, "C:\\d\\b.png", 2, 5),
      outcome(catalog, "C:\\d\\a.png", 2, 5), outcome(catalog, "C:\\d\\c.png", 2, 2),
      outcome(catalog, "C:\\d\\e.png", 0, 1), outcome(catalog, "C:\\d\\f.png", 0, -1),
      outcome(catalog, "C:\\d\\g.png", 0, 0), outcome(catalog, "C:\\d\\e.png", 0, 1),
  };
  std::vector<ConfusedPair> pairs = collectConfusedPairs(outcomes, all(outcomes), catalog);
  // The right answers for c and g form no pair of their own.
  ASSERT_EQ(pairs.size(), 3u);
  // 2 -> 5 three times (of 4 patterns of class 2), 0 -> 1 twice, 0 -> none once.
  EXPECT_EQ(pairs[0].target, 2);
  EXPECT_EQ(pairs[0].output, 5);
  EXPECT_EQ(pairs[0].count, 3);
  EXPECT_EQ(pairs[0].targetPatterns, 4);
  ASSERT_EQ(pairs[0].images.size(), 2u);
  EXPECT_EQ(pairs[0].images[0].url, "imgs/d/a.png");
  EXPECT_EQ(pairs[0].images[0].count, 2);
  EXPECT_EQ(pairs[0].images[1].url, "imgs/d/b.png");
  EXPECT_EQ(pairs[1].output, 1);
  EXPECT_EQ(pairs[1].count, 2);
  EXPECT_EQ(pairs[1].targetPatterns, 4);
  EXPECT_EQ(pairs[2].output, -1);
  EXPECT_EQ(pairs[2].count, 1);
}

TEST(ConfusedPairs, AtMostEightImagesTiesInUrlOrderNoWinnerLastAmongEquals) {
  ImageCatalog catalog = makeImageCatalog("u/");
  PatternOutcomes outcomes;
  // Names run backwards, so url order cannot come from the order in which they were added.
  const char* names[] = {"j", "i", "h", "g", "f", "e", "d", "c", "b", "a"};
  for (const char* n : names) outcomes.push_back(outcome(catalog, n, 1, 0));
  outcomes.push_back(outcome(catalog, "j", 1, 0));  // j twice: first despite its name
  // Eleven errors, to equal the ten names plus the second j of the other pair.
  for (int i = 0; i < 11; ++i) outcomes.push_back(outcome(catalog, "z", 3, -1));
  std::vector<ConfusedPair> pairs = collectConfusedPairs(outcomes, all(outcomes), catalog);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].target, 1);  // 11 each: lower target first
  ASSERT_EQ(pairs[0].images.size(), kMaxConfusedImages);
  EXPECT_EQ(pairs[0].images[0].url, "u/j");
  EXPECT_EQ(pairs[0].images[1].url, "u/a");
  // After j come a to g, which fills the eight places; h and i have one error each as well but
  // fall off the end.
  EXPECT_EQ(pairs[0].images[7].url, "u/g");
  EXPECT_EQ(pairs[1].output, -1);
}

// Pairs of one target class and equal counts go by their output class,
// no winner after every class.
TEST(ConfusedPairs, EqualCountsOfOneTargetByOutputNoWinnerLast) {
  ImageCatalog catalog = makeImageCatalog("u/");
  PatternOutcomes outcomes;
  // Each output occurs twice and in mixed order, so the counts tie and only the output can decide.
  for (int32_t output : {-1, 4, 0, -1, 4, 0}) outcomes.push_back(outcome(catalog, "a", 2, output));
  outcomes.push_back(outcome(catalog, "b", 1, -1));
  std::vector<ConfusedPair> pairs = collectConfusedPairs(outcomes, all(outcomes), catalog);
  std::vector<std::pair<int32_t, int32_t>> order;
  for (const ConfusedPair& pair : pairs) order.emplace_back(pair.target, pair.output);
  // The pair of target 1 comes last despite its lower target, because its count of 1 is compared
  // before the target.
  EXPECT_EQ(order, (std::vector<std::pair<int32_t, int32_t>>{{2, 0}, {2, 4}, {2, -1}, {1, -1}}));
}

TEST(ConfusedPairs, NamesWithOneLinkAreOneImage) {
  ImageCatalog catalog = makeImageCatalog("u");
  // Three different names but two links: the drive and the blank before the second a.png do not
  // reach the url.
  const PatternOutcomes outcomes = {outcome(catalog, "C:\\d\\b.png", 1, 0),
                                    outcome(catalog, "D:/d/a.png", 1, 0),
                                    outcome(catalog, "E:\\d\\ a.png", 1, 0)};
  std::vector<ConfusedPair> pairs = collectConfusedPairs(outcomes, all(outcomes), catalog);
  ASSERT_EQ(pairs.size(), 1u);
  ASSERT_EQ(pairs[0].images.size(), 2u);
  EXPECT_EQ(pairs[0].images[0].url, "u/d/a.png");
  // The two names of a.png add up to 2, which also puts it ahead of b.png with 1.
  EXPECT_EQ(pairs[0].images[0].count, 2);
  EXPECT_EQ(pairs[0].images[1].url, "u/d/b.png");
  EXPECT_EQ(pairs[0].images[1].count, 1);
}

TEST(ConfusedPairs, NoErrorsNoPairs) {
  ImageCatalog catalog = makeImageCatalog("");
  const PatternOutcomes right = {outcome(catalog, "a", 0, 0), outcome(catalog, "b", 1, 1)};
  EXPECT_TRUE(collectConfusedPairs(right, all(right), catalog).empty());
  // An empty list with no ranges must give an empty result too.
  EXPECT_TRUE(collectConfusedPairs({}, {}, catalog).empty());
}

// A file kind's outcomes lie in stretches of the list (run by run): only
// those count, errors and shares alike.
TEST(ConfusedPairs, OnlyTheOutcomesOfTheRanges) {
  ImageCatalog catalog = makeImageCatalog("u/");
  const PatternOutcomes outcomes = {
      outcome(catalog, "a", 0, 1), outcome(catalog, "b", 0, 0),  // run 1, test
      outcome(catalog, "c", 0, 2), outcome(catalog, "d", 0, 2),  // run 1, train
      outcome(catalog, "a", 0, 1), outcome(catalog, "e", 0, 0),  // run 2, test
      outcome(catalog, "c", 0, 2)};                              // run 2, train
  // Ranges leave out their end, so these take positions 0, 1, 4 and 5: image a wrong twice, b and
  // e right. That makes 2 errors among 4 patterns, although the whole list holds 7 of class 0.
  const std::vector<ConfusedPair> test = collectConfusedPairs(outcomes, {{0, 2}, {4, 6}}, catalog);
  ASSERT_EQ(test.size(), 1u);
  EXPECT_EQ(test[0].output, 1);
  EXPECT_EQ(test[0].count, 2);
  EXPECT_EQ(test[0].targetPatterns, 4);
  ASSERT_EQ(test[0].images.size(), 1u);
  EXPECT_EQ(test[0].images[0].count, 2);
  // Positions 2, 3 and 6 are all wrong, so the errors and the target's patterns are both 3.
  const std::vector<ConfusedPair> train = collectConfusedPairs(outcomes, {{2, 4}, {6, 7}}, catalog);
  ASSERT_EQ(train.size(), 1u);
  EXPECT_EQ(train[0].output, 2);
  EXPECT_EQ(train[0].count, 3);
  EXPECT_EQ(train[0].targetPatterns, 3);
}

}  // namespace
}  // namespace reportgen
