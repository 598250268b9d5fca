/*
 * Checks how wrong outcomes are collected per image, target and output, added up over
 * architectures and condensed into facts per image and target. The tests write outcomes as short
 * rows, which outcomesOf turns into PatternOutcomes while entering the image names into a catalog;
 * find then looks results up by name. One catalog has to serve a whole test, because links are
 * compared by number and the numbers come from that catalog.
 */
#include "reportgen/tally/image_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportgen/testing/image_names_test_support.h"

namespace reportgen {
namespace {

// One outcome as a test writes it, with -1 as the output where there is no winner.
struct Given {
  const char* name;
  int32_t target;
  int32_t output;
  float value;
};

PatternOutcomes outcomesOf(ImageCatalog& catalog, const std::vector<Given>& given) {
  PatternOutcomes outcomes;
  for (const Given& g : given) {
    PatternOutcome o;
    // Rows that repeat a name have to end up under one link, otherwise the counts of an image
    // would not add up.
    o.image = addImageName(catalog, g.name);
    // The target is narrowed to 16 bits, so a row's target has to fit that range.
    o.target = static_cast<int16_t>(g.target);
    o.output = g.output;
    o.value = g.value;
    outcomes.push_back(o);
  }
  return outcomes;
}

// Returns a pointer into `facts`, valid only while that list lives and is unchanged, or null when
// the pair has no facts, which the tests also use to show that an entry is absent.
const ImageFacts* find(const ImageFactsList& facts, const ImageCatalog& catalog, const char* name,
                       int32_t target) {
  const LinkId link = findLink(catalog, name);
  for (const ImageFacts& f : facts)
    if (f.link == link && f.target == target) return &f;
  return nullptr;
}

TEST(ImageFacts, MostOftenWrongOutputMeanAndMaximumOfTheWrongValues) {
  ImageCatalog catalog = makeImageCatalog("");
  // Image a is taken for 7 twice and for 3 once, so 7 wins with a count of 2, while the sum 0.5 +
  // 0.75 + 0.25 = 1.5 covers all three. The maximum 0.75 comes from output 3, not from the winning
  // 7, and 0.99 would show up there if right outcomes were counted.
  const PatternOutcomes outcomes = outcomesOf(catalog, {
                                                           {"a", 1, 7, 0.5f},
                                                           {"a", 1, 3, 0.75f},
                                                           {"a", 1, 1, 0.99f},  // right
                                                           {"a", 1, 7, 0.25f},
                                                           {"a", 1, -1, 0.0f},  // no winner
                                                           {"b", 2, 4, 0.5f},
                                                           {"b", 2, 0, 0.5f},   // a tie: 0 < 4
                                                           {"c", 0, 0, 0.9f},   // never wrong
                                                           {"d", 0, -1, 0.0f},  // only no winner
                                                           {"e", 1, 12, 0.6f},  // beyond classes
                                                       });
  const ImageFactsList facts = imageFactsOf(collectWrongOutputs(outcomes, catalog));
  struct Expected {
    const char* name;
    int32_t target;
    int32_t mistakenFor;
    int32_t count;
    int32_t wrong;
    double sum;
    float max;
  };
  // The sum for e is 0.6f widened to double, because the double literal 0.6 is a different number
  // and the comparison is exact.
  const Expected expected[] = {
      {"a", 1, 7, 2, 3, 1.5, 0.75f},
      {"b", 2, 0, 1, 2, 1.0, 0.5f},
      {"e", 1, 12, 1, 1, static_cast<double>(0.6f), 0.6f},
  };
  // Together with the lookups below, the size rules out entries beyond the three expected.
  EXPECT_EQ(facts.size(), 3u);
  for (const Expected& e : expected) {
    const ImageFacts* f = find(facts, catalog, e.name, e.target);
    // Stops the test here, since the checks after it dereference the pointer.
    ASSERT_NE(f, nullptr) << e.name;
    EXPECT_EQ(f->mistakenFor, e.mistakenFor) << e.name;
    EXPECT_EQ(f->mistakenForCount, e.count) << e.name;
    EXPECT_EQ(f->wrongWithValue, e.wrong) << e.name;
    // Exact equality holds because 0.25, 0.5 and 0.75 and their sums have exact binary forms.
    EXPECT_EQ(f->valueSum, e.sum) << e.name;
    EXPECT_EQ(f->valueMax, e.max) << e.name;
  }
  EXPECT_EQ(find(facts, catalog, "c", 0), nullptr);
  EXPECT_EQ(find(facts, catalog, "d", 0), nullptr);
}

// An image under two target classes has the facts of each; over two
// architectures the counts add up, which can change the most frequent
// output, and the larger maximum stays.
TEST(ImageFacts, ArchitecturesAddUpPerImageAndTarget) {
  ImageCatalog catalog = makeImageCatalog("");
  // After the first architecture, x under target 1 has output 5 once; the second adds output 4
  // twice, so 4 takes over by 2 to 1 and the sum becomes 0.5 + 0.625 + 0.125 = 1.25.
  const PatternOutcomes first = outcomesOf(catalog, {
                                                        {"x", 1, 5, 0.5f},
                                                        {"x", 2, 5, 0.875f},
                                                        {"y", 0, 3, 0.25f},
                                                    });
  const PatternOutcomes second = outcomesOf(catalog, {
                                                         {"x", 1, 4, 0.625f},
                                                         {"x", 1, 4, 0.125f},
                                                         {"z", 0, 2, 0.5f},
                                                     });
  WrongOutputs total = collectWrongOutputs(first, catalog);
  addWrongOutputs(total, collectWrongOutputs(second, catalog));
  // The comparison is strict, so a triple that was appended again instead of being merged fails
  // here as well as one out of order.
  for (size_t k = 1; k < total.size(); ++k) {
    const WrongOutput& a = total[k - 1];
    const WrongOutput& b = total[k];
    EXPECT_TRUE(a.link < b.link || (a.link == b.link && a.target < b.target) ||
                (a.link == b.link && a.target == b.target && a.output < b.output))
        << "entry " << k << " out of order";
  }
  const ImageFactsList facts = imageFactsOf(total);
  // The four are x under targets 1 and 2, y under 0 and z under 0.
  ASSERT_EQ(facts.size(), 4u);
  const ImageFacts* x1 = find(facts, catalog, "x", 1);
  ASSERT_NE(x1, nullptr);
  EXPECT_EQ(x1->mistakenFor, 4);
  EXPECT_EQ(x1->mistakenForCount, 2);
  EXPECT_EQ(x1->wrongWithValue, 3);
  EXPECT_EQ(x1->valueSum, 1.25);
  EXPECT_EQ(x1->valueMax, 0.625f);
  const ImageFacts* x2 = find(facts, catalog, "x", 2);
  ASSERT_NE(x2, nullptr);
  // Output 5 also occurs for x under target 1, but the targets stay apart, so these values come
  // from the single 0.875 row.
  EXPECT_EQ(x2->mistakenFor, 5);
  EXPECT_EQ(x2->valueMax, 0.875f);
  EXPECT_NE(find(facts, catalog, "y", 0), nullptr);
  EXPECT_NE(find(facts, catalog, "z", 0), nullptr);
}

TEST(ImageFacts, AddingToNothingOrNothingToAListKeepsIt) {
  ImageCatalog catalog = makeImageCatalog("");
  const WrongOutputs some =
      collectWrongOutputs(outcomesOf(catalog, {{"p", 0, 1, 0.5f}, {"q", 1, 0, 0.25f}}), catalog);
  WrongOutputs total;
  // Covers an empty total first and then an empty addition, the two cases where one side of the
  // merge has nothing to give.
  addWrongOutputs(total, some);
  addWrongOutputs(total, WrongOutputs());
  // The size must be certain before the next check indexes both entries.
  ASSERT_EQ(total.size(), 2u);
  EXPECT_EQ(total[0].count + total[1].count, 2);
  EXPECT_TRUE(collectWrongOutputs(PatternOutcomes(), catalog).empty());
}

}  // namespace
}  // namespace reportgen
