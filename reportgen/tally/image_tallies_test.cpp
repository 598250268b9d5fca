#include "reportgen/tally/image_tallies.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"

namespace reportgen {
namespace {

TEST(ImageUrl, CleansTheNameAndPutsThePatternUrlInFront) {
  struct Case {
    const char* name;
    const char* patternUrl;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\fotos\\gato 01.jpg", "../../imagenes", "../../imagenes/fotos/gato01.jpg"},
      {"a b:c d", "x/", "x/cd"},
      {"", "base", "base"},
      {"D:\\fotos\\gato01.jpg", "u", "u/fotos/gato01.jpg"},  // drive dropped
      {"a  \\b", "", "a/b"},           // both blanks go; the backslash stays one
      {"x:y:z\\w", "", "y:z/w"},       // only up to the first colon
      {"tab\there", "", "tab\there"},  // tabs stay
      {"no colon\\dir", "p:", "p:nocolon/dir"},
      {":", "p", "p"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(imageUrl(c.name, c.patternUrl), c.expected) << c.name;
    std::string appended = "keep";
    appendImageUrl(appended, c.name, c.patternUrl);
    EXPECT_EQ(appended, std::string("keep") + c.expected);
  }
}

// Tallies view their urls: the texts here are literals.
ImageTallies tallies(const std::vector<std::string_view>& urls) {
  ImageTallies list;
  for (std::string_view url : urls) list.push_back({url, 0, 1});
  return list;
}

TEST(FindImage, BinarySearchInUrlOrder) {
  const ImageTallies list = tallies({"a", "ab", "b", "c", "\xE9"});
  EXPECT_EQ(findImage(list, "a"), 0);
  EXPECT_EQ(findImage(list, "ab"), 1);
  EXPECT_EQ(findImage(list, "c"), 3);
  EXPECT_EQ(findImage(list, "\xE9"), 4);  // bytes compare as unsigned
  EXPECT_EQ(findImage(list, "aa"), -1);
  EXPECT_EQ(findImage(list, ""), -1);
  EXPECT_EQ(findImage(list, "d"), -1);
  EXPECT_EQ(findImage({}, "a"), -1);
}

std::vector<std::string> urlsOf(const CategoryTally& category) {
  std::vector<std::string> urls;
  for (const ImageTally& t : category.images) urls.emplace_back(t.url);
  return urls;
}

TEST(AddImageOutcome, KeepsCategoriesInFirstOrderAndImagesInUrlOrder) {
  TallyList list;
  addImageOutcome(list, "b", 3, true);
  addImageOutcome(list, "a", 1, false);
  addImageOutcome(list, "a", 3, false);
  addImageOutcome(list, "c", 3, true);
  addImageOutcome(list, "ab", 3, true);
  addImageOutcome(list, "\xE9", 3, true);
  addImageOutcome(list, "b", 3, false);
  addImageOutcome(list, "b", 3, false);
  addImageOutcome(list, "z", 2, true);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].category, 3);
  EXPECT_EQ(list[1].category, 1);
  EXPECT_EQ(list[2].category, 2);
  EXPECT_EQ(urlsOf(list[0]), (std::vector<std::string>{"a", "ab", "b", "c", "\xE9"}));
  const ImageTally& b = list[0].images[2];
  EXPECT_EQ(b.failures, 2);
  EXPECT_EQ(b.appearances, 3);
  EXPECT_EQ(list[0].images[0].failures, 1);  // "a" in category 3
  EXPECT_EQ(list[1].images[0].failures, 1);  // "a" in category 1, separate
  EXPECT_EQ(list[1].images[0].appearances, 1);
  EXPECT_EQ(list[2].images[0].failures, 0);
}

PatternOutcome outcome(ImageCatalog& catalog, const std::string& name, int32_t target,
                       int32_t output) {
  PatternOutcome o;
  o.imageName = addImageName(catalog, name);
  o.target = target;
  o.output = output;
  return o;
}

void expectSameTallies(const TallyList& a, const TallyList& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(a[k].category, b[k].category);
    ASSERT_EQ(a[k].images.size(), b[k].images.size());
    for (size_t i = 0; i < a[k].images.size(); ++i) {
      EXPECT_EQ(a[k].images[i].url, b[k].images[i].url);
      EXPECT_EQ(a[k].images[i].failures, b[k].images[i].failures);
      EXPECT_EQ(a[k].images[i].appearances, b[k].images[i].appearances);
    }
  }
}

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
// outcome leaves, for a global list that already holds earlier images
// (some made without the catalog, one of them a url no name has), over
// several architectures whose images partly repeat, also under a second
// target class; and the same from an empty global list, where the first
// architecture's counts are made once and copied.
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
        addImageOutcome(global, "u/img0/x", 2, false);
        addImageOutcome(global, "u/zzz", 9, true);
      }
      TallyList expectedGlobal = global;
      std::deque<std::string> links;
      uint32_t state = 12345;
      for (int round = 0; round < 3; ++round) {
        PatternOutcomes outcomes;
        for (int i = 0; i < 3000; ++i) {
          state = state * 1103515245u + 12345u;
          const int32_t target = static_cast<int32_t>((state >> 16) % 4);
          const int32_t output = static_cast<int32_t>((state >> 8) % 5) - 1;
          // Names that differ in blanks, slashes and drive letters meet as one;
          // each round brings images the earlier ones did not have.
          const uint32_t image = (state >> 3) % 700 + static_cast<uint32_t>(round) * 300;
          std::string name = (image % 3 ? "C:" : "D:") + std::string("\\img ") +
                             std::to_string(image) + (image % 2 ? "\\x" : "/x");
          outcomes.push_back(outcome(catalog, name, target, output));
        }
        TallyList expectedArchitecture;
        for (const PatternOutcome& o : outcomes) {
          // The lists keep views of their urls: the texts live in `links`.
          const std::string& link =
              links.emplace_back(imageUrl(imageNameText(catalog, o.imageName), "u"));
          addImageOutcome(expectedArchitecture, link, o.target + 1, o.target == o.output);
          addImageOutcome(expectedGlobal, link, o.target + 1, o.target == o.output);
        }

        TallyList architecture;
        testing::internal::CaptureStdout();
        tallyImages(global, architecture, outcomes, catalog);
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
    tallyImages(global, architecture, outcomes, catalog);
    platform::flushConsole();
    EXPECT_EQ(captureLines(testing::internal::GetCapturedStdout()), c.lines);
    EXPECT_EQ(global.size(), c.n ? 1u : 0u);
  }
}

TEST(TallyImages, CountsTheSameImageFromSeveralFilesOnce) {
  ImageCatalog catalog = makeImageCatalog("imgs");
  const PatternOutcomes outcomes = {outcome(catalog, "C:\\x\\a b.png", 4, 4),
                                    outcome(catalog, "D:/x/ab.png", 4, 1),
                                    outcome(catalog, "C:\\x\\ab.png", 0, 0)};
  TallyList global, architecture;
  testing::internal::CaptureStdout();
  tallyImages(global, architecture, outcomes, catalog);
  platform::flushConsole();
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(architecture.size(), 2u);
  EXPECT_EQ(architecture[0].category, 5);
  ASSERT_EQ(architecture[0].images.size(), 1u);
  EXPECT_EQ(architecture[0].images[0].url, "imgs/x/ab.png");
  EXPECT_EQ(architecture[0].images[0].failures, 1);
  EXPECT_EQ(architecture[0].images[0].appearances, 2);
  EXPECT_EQ(architecture[1].category, 1);
  expectSameTallies(global, architecture);
  // Counted into one list alone: the same list, the same console lines.
  TallyList alone;
  testing::internal::CaptureStdout();
  tallyImages(alone, outcomes, catalog);
  platform::flushConsole();
  EXPECT_EQ(captureLines(testing::internal::GetCapturedStdout()),
            (std::vector<std::string>{"Generar detalles: ", "0", "33", "66"}));
  expectSameTallies(alone, architecture);
}

}  // namespace
}  // namespace reportgen
