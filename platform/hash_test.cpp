#include "platform/hash.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(HashBytes, EqualBytesHashAlikeAndLengthCounts) {
  const std::string a = "file:///data/images/class1/img_00017.png";
  EXPECT_EQ(platform::hashBytes(a), platform::hashBytes(std::string(a)));
  // Texts that a zero-padded tail alone would not tell apart.
  const std::string pairs[][2] = {{"", std::string(1, '\0')},
                                  {"ab", std::string("ab\0", 3)},
                                  {"12345678", std::string("12345678\0", 9)},
                                  {"abcdefgh", "abcdefghi"}};
  for (const auto& pair : pairs)
    EXPECT_NE(platform::hashBytes(pair[0]), platform::hashBytes(pair[1])) << pair[1].size();
}

// Tables choose a slot by the hash's upper bits: names that differ only in
// their last digits, and small numbers, must still spread over the slots
// rather than pile up in a few.
TEST(HashBytes, SpreadsNearlyEqualTextsAndNumbersOverTheUpperBits) {
  constexpr int kCount = 4096;
  std::set<uint64_t> textSlots;
  std::set<uint64_t> numberSlots;
  for (int k = 0; k < kCount; ++k) {
    const std::string name = "file:///data/images/class1/img_" + std::to_string(100000 + k);
    textSlots.insert(platform::hashBytes(name) >> 52);  // 4096 slots
    numberSlots.insert(platform::hashNumber(int64_t{1000000} * k / 7) >> 52);
  }
  // Throwing 4096 balls into 4096 bins at random fills about 63 % of them.
  EXPECT_GT(textSlots.size(), kCount * 6 / 10);
  EXPECT_GT(numberSlots.size(), kCount * 6 / 10);
}

}  // namespace
