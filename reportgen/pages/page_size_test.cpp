// The sizes the classic pages are said to take before they are written,
// against the bytes they then take, and the line that says a size beyond
// 100 MB.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/console.h"
#include "reportgen/pages/page_images.h"
#include "reportgen/pages/page_writers.h"
#include "reportgen/testing/page_test_support.h"
#include "reportgen/util/report_file.h"

namespace reportgen {
namespace {

using PageSize = InFreshFolder;

uint64_t sizeOf(const std::string& path) {
  return static_cast<uint64_t>(std::filesystem::file_size(platform::nativePath(path)));
}

// Within a tenth of the bytes written, for matrices from one class to a
// few hundred, with counts of one to six digits.
TEST_F(PageSize, TheStatisticsPageEstimateIsWithinATenth) {
  std::mt19937 random(37);
  for (size_t n : {1, 3, 12, 60, 300}) {
    for (int32_t largest : {0, 9, 99999}) {
      ConfusionMatrix matrix(n, std::vector<int32_t>(n, 0));
      std::uniform_int_distribution<int32_t> count(0, largest);
      for (auto& row : matrix)
        for (int32_t& cell : row) cell = count(random);
      ASSERT_TRUE(writeStatisticsPage("A", matrix, 3));
      const double written = static_cast<double>(sizeOf(".\\html\\A\\statistics.html"));
      const double estimate = static_cast<double>(statisticsPageBytes(matrix));
      EXPECT_NEAR(estimate / written, 1.0, 0.1) << n << " classes, counts to " << largest;
    }
  }
}

// Thumbnail pages of links of one length, then of many lengths.
TEST_F(PageSize, TheThumbnailPageEstimatesAreWithinATenth) {
  for (size_t length : {10, 60, 300}) {
    ImageCatalog catalog = makeImageCatalog("");
    std::mt19937 random(static_cast<uint32_t>(length));
    std::uniform_int_distribution<int32_t> fails(0, 3);
    TallyList tallies;
    for (int32_t c = 0; c < 4; ++c) {
      CategoryTally category{c + 1, {}};
      for (int32_t k = 0; k < 400; ++k) {
        std::string url = "d/" + std::to_string(c) + "/" + std::to_string(k) + "/";
        url += std::string(length - 5 + static_cast<size_t>(k % 7), 'x');
        category.images.push_back({addImageOfUrl(catalog, url), fails(random), 3});
      }
      // Worst first, as ranked: the failed images lead.
      std::stable_sort(
          category.images.begin(), category.images.end(),
          [](const ImageTally& a, const ImageTally& b) { return a.failures > b.failures; });
      tallies.push_back(category);
    }
    for (int32_t rows : {5, 100000}) {
      ASSERT_TRUE(writeWorstImagesPage(".\\worst.html", tallies, catalog, rows));
      const double ratio = static_cast<double>(worstImagesPageBytes(tallies, catalog, rows)) /
                           static_cast<double>(sizeOf(".\\worst.html"));
      EXPECT_NEAR(ratio, 1.0, 0.1) << "links of " << length << ", " << rows << " rows";
    }
    ASSERT_TRUE(writeCategoryPage(tallies, catalog, ".\\good.html", 1));
    EXPECT_NEAR(static_cast<double>(categoryPageBytes(tallies, catalog, 1)) /
                    static_cast<double>(sizeOf(".\\good.html")),
                1.0, 0.1)
        << "links of " << length;
  }
}

// The mean link length a thumbnail is estimated by, rounded up: a page of
// short links is never said to be smaller for the rounding. Two links of
// the same text are one link.
TEST(MeanLinkBytes, TheMeanLinkLengthRoundedUp) {
  struct Case {
    std::vector<std::string> urls;
    uint64_t mean;
  };
  const Case cases[] = {
      {{}, 0},
      {{"abc"}, 3},
      {{"a", "bb"}, 2},              // 1.5
      {{"a", "bb", "ccc"}, 2},       // 2
      {{"a", "a", "bb", "bb"}, 2},   // two links, 1.5
      {{"abcd", "a", "a", "b"}, 2},  // three links, 6 / 3
      {{"abcd", "a", "b", "c"}, 2},  // 7 / 4
  };
  for (const Case& c : cases) {
    ImageCatalog catalog = makeImageCatalog("");
    for (const std::string& url : c.urls) addImageOfUrl(catalog, url);
    EXPECT_EQ(meanLinkBytes(catalog), c.mean) << c.urls.size() << " links";
  }
}

TEST(LargePageWarning, SaysTheSizeOnlyBeyondTheBound) {
  struct Case {
    uint64_t estimate;
    const char* size;  // nullptr: nothing is said
  } cases[] = {{0, nullptr},           {kLargePageBytes, nullptr}, {kLargePageBytes + 1, "100 MB"},
               {189000000, "189 MB"},  {999999999, "999 MB"},      {1000000000, "1.0 GB"},
               {1200858367, "1.2 GB"}, {25000000000ull, "25.0 GB"}};
  for (const Case& c : cases) {
    const std::string line = largePageWarning(".\\html\\x.html", c.estimate, "why");
    if (!c.size) {
      EXPECT_EQ(line, "") << c.estimate;
      continue;
    }
    EXPECT_EQ(line, std::string("reportgen: .\\html\\x.html will be about ") + c.size +
                        " (why); browsers may not open a page that large");
  }
  EXPECT_EQ(largePageWarning("p", 11, "w", 10).empty(), false);
}

}  // namespace
}  // namespace reportgen
