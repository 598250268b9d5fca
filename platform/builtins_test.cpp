/*
 * Checks the bit and byte helpers against their portable loops, which stand in where a compiler
 * has no builtin. Both tests run over sampleWords(), whose words must all be nonzero: the search
 * for the lowest set bit would not end on 0.
 */
#include "platform/builtins.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Words with every bit position lowest, and some with many bits above it.
std::vector<uint64_t> sampleWords() {
  std::vector<uint64_t> words;
  for (int bit = 0; bit < 64; ++bit) {
    words.push_back(uint64_t{1} << bit);
    words.push_back(~uint64_t{0} << bit);
    // Set bits nine places apart; the shift moves bit 0 to `bit`, which stays the lowest.
    words.push_back((uint64_t{0x8040201008040201} | uint64_t{1} << 63) << bit | uint64_t{1} << bit);
  }
  // Eight different bytes, so a misplaced one shows.
  words.push_back(0x0102030405060708);
  words.push_back(0x2030203020302030);
  return words;
}

TEST(Builtins, CountTrailingZerosGivesTheLowestSetBitLikeTheLoop) {
  for (uint64_t word : sampleWords()) {
    unsigned lowest = 0;
    while (((word >> lowest) & 1) == 0) ++lowest;
    EXPECT_EQ(platform::countTrailingZeros(word), lowest) << std::hex << word;
    EXPECT_EQ(platform::detail::countTrailingZerosLoop(word), lowest) << std::hex << word;
  }
}

TEST(Builtins, ByteSwapReversesTheBytesLikeTheLoop) {
  EXPECT_EQ(platform::byteSwap(0x0102030405060708), 0x0807060504030201u);
  EXPECT_EQ(platform::detail::byteSwapLoop(0x0102030405060708), 0x0807060504030201u);
  for (uint64_t word : sampleWords()) {
    EXPECT_EQ(platform::byteSwap(word), platform::detail::byteSwapLoop(word)) << std::hex << word;
    EXPECT_EQ(platform::byteSwap(platform::byteSwap(word)), word);
  }
}

}  // namespace
