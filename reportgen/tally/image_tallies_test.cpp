/*
 * Checks the image counters at two levels: first the search for one image and the adding of one
 * outcome, then tallyImages, which counts a whole batch. The batch is judged against lists built
 * beside it with one addImageOutcome per outcome. Each test makes its own catalog, and links are
 * looked up and turned back into texts through that same catalog. The tests of tallyImages capture
 * the console, make the call, flush, and only then read the text back.
 */
#include "reportgen/tally/image_tallies.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "reportgen/testing/image_names_test_support.h"
#include "reportgen/testing/tally_reference.h"

namespace reportgen {
namespace {

// The texts' order is the catalog's link order scrambled, so that the
// url order of a list is not that of its link numbers.
ImageCatalog catalogOf(const std::vector<std::string_view>& urls) {
  ImageCatalog catalog = makeImageCatalog("");
  for (std::string_view url : urls) addImageOfUrl(catalog, url);
  return catalog;
}

// A negative link stands for a url that was not found, so a misspelt url in a test is reported
// here with its text. gtest's ASSERT macros need a function returning void, hence EXPECT: the
// caller goes on with the negative link.
LinkId link(const ImageCatalog& catalog, std::string_view url) {
  const LinkId found = findLink(catalog, url);
  EXPECT_GE(found, 0) << url;
  return found;
}

TEST(FindImage, BinarySearchInUrlOrder) {
  // "aa" and "d" are registered too but stay out of the list below, so the -1 for them comes from
  // the list and not from an unknown url. They fall into gaps inside it: "aa" between "a" and
  // "ab", "d" between "c" and "\xE9".
  const ImageCatalog catalog = catalogOf({"c", "ab", "\xE9", "a", "b", "aa", "", "d"});
  ImageTallies list;
  for (std::string_view url : {"a", "ab", "b", "c", "\xE9"})
    list.push_back({link(catalog, url), 0, 1});
  EXPECT_EQ(findImage(list, catalog, "a"), 0);
  EXPECT_EQ(findImage(list, catalog, "ab"), 1);
  EXPECT_EQ(findImage(list, catalog, "c"), 3);
  EXPECT_EQ(findImage(list, catalog, "\xE9"), 4);  // bytes compare as unsigned
  EXPECT_EQ(findImage(list, catalog, "aa"), -1);
  EXPECT_EQ(findImage(list, catalog, ""), -1);
  EXPECT_EQ(findImage(list, catalog, "d"), -1);
  EXPECT_EQ(findImage({}, catalog, "a"), -1);
}

std::vector<std::string> urlsOf(const CategoryTally& category, const ImageCatalog& catalog) {
  std::vector<std::string> urls;
  for (const ImageTally& t : category.images) urls.emplace_back(linkText(catalog, t.link));
  return urls;
}

TEST(AddImageOutcome, KeepsCategoriesInFirstOrderAndImagesInUrlOrder) {
  const ImageCatalog catalog = catalogOf({"z", "c", "\xE9", "b", "ab", "a"});
  TallyList list;
  auto add = [&](std::string_view url, int32_t category, bool correct) {
    addImageOutcome(list, catalog, link(catalog, url), category, correct);
  };
  // Category 3 is met first, then 1, then 2, and the list must keep that order whatever the
  // numbers. Within category 3 the urls arrive as b, a, c, ab, \xE9, so new images go in at the
  // front, at the end and in between.
  add("b", 3, true);
  add("a", 1, false);
  add("a", 3, false);
  add("c", 3, true);
  add("ab", 3, true);
  add("\xE9", 3, true);
  add("b", 3, false);
  add("b", 3, false);
  add("z", 2, true);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].category, 3);
  EXPECT_EQ(list[1].category, 1);
  EXPECT_EQ(list[2].category, 2);
  EXPECT_EQ(urlsOf(list[0], catalog), (std::vector<std::string>{"a", "ab", "b", "c", "\xE9"}));
  // One right and two wrong outcomes of "b" in category 3 make 3 appearances with 2 failures.
  const ImageTally& b = list[0].images[2];
  EXPECT_EQ(b.failures, 2);
  EXPECT_EQ(b.appearances, 3);
  EXPECT_EQ(list[0].images[0].failures, 1);  // "a" in category 3
  EXPECT_EQ(list[1].images[0].failures, 1);  // "a" in category 1, separate
  EXPECT_EQ(list[1].images[0].appearances, 1);
  EXPECT_EQ(list[2].images[0].failures, 0);
}

// Registers the name in the catalog, as tallyImages requires of every outcome's image. The outcome
// is right when output equals target, and its category is target + 1.
PatternOutcome outcome(ImageCatalog& catalog, const std::string& name, int32_t target,
                       int32_t output, float targetValue = 0.0f) {
  PatternOutcome o;
  o.image = addImageName(catalog, name);
  o.target = static_cast<int16_t>(target);
  o.output = output;
  o.targetValue = targetValue;
  return o;
}

// The size checks guard the indexing below them. A failed ASSERT leaves only this helper, so the
// calling test still runs on. Target values are compared exactly, without a tolerance.
void expectSameTallies(const TallyList& a, const TallyList& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(a[k].category, b[k].category);
    ASSERT_EQ(a[k].images.size(), b[k].images.size());
    for (size_t i = 0; i < a[k].images.size(); ++i) {
      EXPECT_EQ(a[k].images[i].link, b[k].images[i].link);
      EXPECT_EQ(a[k].images[i].failures, b[k].images[i].failures);
      EXPECT_EQ(a[k].images[i].appearances, b[k].images[i].appearances);
      EXPECT_EQ(a[k].images[i].targetValueMin, b[k].images[i].targetValueMin);
      EXPECT_EQ(a[k].images[i].targetValueSum, b[k].images[i].targetValueSum);
    }
  }
}

// Splits at newlines and drops them: "a\nb\n" gives "a" and "b" with no empty entry after the last
// newline, so the number of entries is the number of printed lines.
std::vector<std::string> captureLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

// The batched counting must leave exactly what one addImageOutcome per
// outcome leaves, for a global list that already holds earlier images (one
// of them met again, one never), over several architectures whose images
// partly repeat, also under a second target class; and the same from an
// empty global list, where the first architecture's counts are made once
// and copied.
TEST(TallyImages, EqualsOneAdditionPerOutcomeIntoBothLists) {
  // Without other names, and with many names no outcome refers to (the
  // new images of a category are then few among all links).
  for (int unusedNames : {0, 20000})
    for (bool globalStartsEmpty : {false, true}) {
      SCOPED_TRACE(unusedNames);
      SCOPED_TRACE(globalStartsEmpty);
      ImageCatalog catalog = makeImageCatalog("u");
      for (int k = 0; k < unusedNames; ++k) addImageName(catalog, "unused" + std::to_string(k));
      TallyList global;
      if (!globalStartsEmpty) {
        // Has the same url as image 0 of the first round, whose name is "D:\img 0/x", and sits in
        // category 2, which target 1 leads to. The ASSERT on the link text below confirms the
        // shared url.
        addImageOutcome(global, catalog, linkOf(catalog, addImageName(catalog, "E:/img0/x")), 2,
                        false);
        // Targets run from 0 to 3, so the outcomes reach categories 1 to 4 only and this entry in
        // category 9 must come through unchanged.
        addImageOutcome(global, catalog, linkOf(catalog, addImageName(catalog, "/zzz")), 9, true);
        ASSERT_EQ(linkText(catalog, global[0].images[0].link), "u/img0/x");
      }
      TallyList expectedGlobal = global;
      uint32_t state = 12345;
      for (int round = 0; round < 3; ++round) {
        PatternOutcomes outcomes;
        for (int i = 0; i < 3000; ++i) {
          state = state * 1103515245u + 12345u;
          const int32_t target = static_cast<int32_t>((state >> 16) % 4);
          // Runs from -1 to 3; -1 equals no target and so always counts as a failure.
          const int32_t output = static_cast<int32_t>((state >> 8) % 5) - 1;
          // Names that differ in blanks, slashes and drive letters meet as one;
          // each round brings images the earlier ones did not have.
          const uint32_t image = (state >> 3) % 700 + static_cast<uint32_t>(round) * 300;
          // Image numbers run over 0..699, 300..999 and 600..1299 in the three rounds. Number 4,
          // for example, is named "C:\img 4/x".
          std::string name = (image % 3 ? "C:" : "D:") + std::string("\\img ") +
                             std::to_string(image) + (image % 2 ? "\\x" : "/x");
          // Target values with ties among them, some below 0.
          const float targetValue = static_cast<float>((state >> 4) % 40) / 32.0f - 0.25f;
          // The values are multiples of 1/32 from -0.25 to 0.96875. Sums of a few thousand of them
          // are exact even in a float, so rounding cannot disturb the exact comparison.
          outcomes.push_back(outcome(catalog, name, target, output, targetValue));
        }
        TallyList expectedArchitecture;
        for (const PatternOutcome& o : outcomes) {
          const LinkId link = linkOf(catalog, o.image);
          addImageOutcome(expectedArchitecture, catalog, link, o.target + 1, o.target == o.output,
                          o.targetValue);
          addImageOutcome(expectedGlobal, catalog, link, o.target + 1, o.target == o.output,
                          o.targetValue);
        }

        // Starts empty in each round, like a new architecture, while global and expectedGlobal
        // carry their counts on through all three rounds.
        TallyList architecture;
        testing::internal::CaptureStdout();
        tallyImages(&global, architecture, outcomes, catalog);
        platform::flushConsole();
        const std::vector<std::string> lines = captureLines(testing::internal::GetCapturedStdout());
        expectSameTallies(architecture, expectedArchitecture);
        expectSameTallies(global, expectedGlobal);
        ASSERT_EQ(lines.size(), outcomes.size() + 1);
        EXPECT_EQ(lines[1], "0");
        EXPECT_EQ(lines[31], "1");  // 30 x 100 / 3000
        EXPECT_EQ(lines.back(), "99");
      }
    }
}

// The progress number is the outcome's index from 0, times 100, divided by the count: 2 x 100 / 3
// prints 66. It therefore never reaches 100, and an empty batch prints the heading alone.
TEST(TallyImages, PrintsTruncatedProgressAfterEachOutcome) {
  struct Case {
    size_t n;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {0, {"Generar detalles: "}},
      {3, {"Generar detalles: ", "0", "33", "66"}},
      {4, {"Generar detalles: ", "0", "25", "50", "75"}},
  };
  for (const Case& c : cases) {
    ImageCatalog catalog = makeImageCatalog("");
    PatternOutcomes outcomes(c.n, outcome(catalog, "a", 0, 0));
    TallyList global, architecture;
    testing::internal::CaptureStdout();
    tallyImages(&global, architecture, outcomes, catalog);
    platform::flushConsole();
    EXPECT_EQ(captureLines(testing::internal::GetCapturedStdout()), c.lines);
    EXPECT_EQ(global.size(), c.n ? 1u : 0u);
  }
}

// The first two names differ in a blank, the slashes and the drive letter but give one url, so
// category 5 holds one image with one right and one wrong outcome. The third has target 0 and
// counts the same image separately in category 1.
TEST(TallyImages, CountsTheSameImageFromSeveralFilesOnce) {
  ImageCatalog catalog = makeImageCatalog("imgs");
  const PatternOutcomes outcomes = {outcome(catalog, "C:\\x\\a b.png", 4, 4),
                                    outcome(catalog, "D:/x/ab.png", 4, 1),
                                    outcome(catalog, "C:\\x\\ab.png", 0, 0)};
  TallyList global, architecture;
  testing::internal::CaptureStdout();
  tallyImages(&global, architecture, outcomes, catalog);
  platform::flushConsole();
  // The text is not needed, but the call ends the capture; gtest allows only one capture of stdout
  // at a time.
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(architecture.size(), 2u);
  EXPECT_EQ(architecture[0].category, 5);
  ASSERT_EQ(architecture[0].images.size(), 1u);
  EXPECT_EQ(linkText(catalog, architecture[0].images[0].link), "imgs/x/ab.png");
  EXPECT_EQ(architecture[0].images[0].failures, 1);
  EXPECT_EQ(architecture[0].images[0].appearances, 2);
  EXPECT_EQ(architecture[1].category, 1);
  expectSameTallies(global, architecture);
}

}  // namespace
}  // namespace reportgen
