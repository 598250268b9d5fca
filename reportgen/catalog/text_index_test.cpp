#include "reportgen/catalog/text_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reportgen/testing/text_index_test_support.h"

namespace reportgen {
namespace {

TEST(TextIndex, NumbersDistinctTextsInTheOrderFirstAdded) {
  TextIndex index;
  EXPECT_EQ(findText(index, "a"), -1);
  EXPECT_EQ(addText(index, "b"), 0);
  EXPECT_EQ(addText(index, ""), 1);
  EXPECT_EQ(addText(index, "b"), 0);
  EXPECT_EQ(addText(index, std::string("x\0y", 3)), 2);
  EXPECT_EQ(addText(index, "x"), 3);  // a prefix is another text
  EXPECT_EQ(textCount(index), 4u);
  EXPECT_EQ(findText(index, ""), 1);
  EXPECT_EQ(findText(index, std::string("x\0y", 3)), 2);
  EXPECT_EQ(findText(index, "y"), -1);
  EXPECT_EQ(textAt(index, 0), "b");
  EXPECT_EQ(textAt(index, 1), "");
  EXPECT_EQ(textAt(index, 3), "x");
}

TEST(TextIndex, KeepsEveryTextFindableWhileItGrows) {
  // Long shared beginnings and endings, as link texts have them; far more
  // texts than the first table holds. Room made beforehand, too little of
  // it, or made halfway (moving what is there) changes no number.
  struct Case {
    int reserveAt;  // texts added before the reservation; -1: none
    size_t room;
  } cases[] = {{-1, 0}, {0, 50000}, {0, 700}, {20000, 50000}, {20000, 0}};
  const int count = 50000;
  auto text = [](int k) {
    return "file:///data/images/class" + std::to_string(k % 7) + "/img_" + std::to_string(k) +
           ".png";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reserveAt << " " << c.room);
    TextIndex index;
    for (int k = 0; k < count; ++k) {
      if (k == c.reserveAt) reserveTexts(index, c.room);
      ASSERT_EQ(addText(index, text(k)), k);
      if (k == c.reserveAt) {
        ASSERT_EQ(findText(index, text(0)), 0);
      }
    }
    for (int k = 0; k < count; ++k) {
      ASSERT_EQ(findText(index, text(k)), k);
      ASSERT_EQ(textAt(index, k), text(k));
    }
    EXPECT_EQ(findText(index, text(count)), -1);
    EXPECT_EQ(textCount(index), static_cast<size_t>(count));
  }
}

TEST(TextIndex, KeepsTextsLongerThanABlockWhole) {
  // Sizes around the room of the first, small blocks and past the largest:
  // each text is kept whole, and what comes after it still fits somewhere.
  const size_t sizes[] = {10, 65536, 70000, 10, 3 << 20, 5, 1 << 20, 65535, 2 << 20};
  std::vector<std::string> texts;
  TextIndex index;
  for (size_t k = 0; k < sizeof sizes / sizeof sizes[0]; ++k) {
    texts.push_back(std::string(sizes[k], static_cast<char>('a' + k)));
    ASSERT_EQ(addText(index, texts.back()), static_cast<int32_t>(k));
  }
  for (size_t k = 0; k < texts.size(); ++k) {
    EXPECT_EQ(textAt(index, static_cast<int32_t>(k)), texts[k]) << k;
    EXPECT_EQ(findText(index, texts[k]), static_cast<int32_t>(k));
  }
}

TEST(RankTexts, GivesTheUnsignedByteOrderShorterFirst) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"only"},
      {"b", "a", "c", "ab"},
      {"p/\xE9", "p/e", "p/", "p/ez", std::string("p/\0", 3), "p/e\xFF"},
      // Shared beginnings longer than eight bytes and texts that end inside
      // the eight bytes compared first.
      {"u/img_0000001x", "u/img_0000001", "u/img_00000010", "u/img_0000000z",
       std::string("u/img_0000001\0", 14), "u/img_000000"},
      {"same", "same"},  // added once
  };
  for (const std::vector<std::string>& texts : cases) {
    TextIndex index;
    for (const std::string& t : texts) addText(index, t);
    const platform::LargeVector<int32_t> rank = rankTexts(index);
    ASSERT_EQ(rank.size(), textCount(index));
    std::vector<std::string> expected;
    for (size_t k = 0; k < textCount(index); ++k)
      expected.push_back(std::string(textAt(index, static_cast<int32_t>(k))));
    std::sort(expected.begin(), expected.end());  // char_traits: unsigned bytes
    std::vector<std::string> ranked(expected.size());
    for (size_t k = 0; k < rank.size(); ++k)
      ranked[static_cast<size_t>(rank[k])] = std::string(textAt(index, static_cast<int32_t>(k)));
    EXPECT_EQ(ranked, expected);
  }
}

// Enough texts to be ranked by distributing bytes: a long shared
// beginning, texts ending inside the sixteen bytes looked at first, texts
// equal in those bytes and different later, zero and 0xFF bytes.
TEST(RankTexts, ManyTextsGiveTheByteOrderToo) {
  uint32_t state = 99;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  const char alphabet[] = {'a', 'b', '/', '\0', '\xFF', '0', '9'};
  for (size_t count : {4096u, 20000u}) {
    SCOPED_TRACE(count);
    TextIndex index;
    std::vector<std::string> expected;
    while (textCount(index) < count) {
      std::string text = "file:///shared/beginning/";
      const size_t length = next() % 40;
      for (size_t i = 0; i < length; ++i) {
        // Long stretches of one byte, so that ties on the first sixteen
        // bytes are common.
        text += next() % 4 == 0 ? alphabet[next() % sizeof alphabet] : 'a';
      }
      if (findText(index, text) < 0) expected.push_back(text);
      addText(index, text);
    }
    const platform::LargeVector<int32_t> rank = rankTexts(index);
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(rank.size(), expected.size());
    std::vector<std::string> ranked(expected.size());
    for (size_t k = 0; k < rank.size(); ++k)
      ranked[static_cast<size_t>(rank[k])] = std::string(textAt(index, static_cast<int32_t>(k)));
    EXPECT_EQ(ranked, expected);
  }
}

}  // namespace
}  // namespace reportgen
