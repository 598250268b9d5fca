/*
 * Checks the word-wide byte tests against plain loops that look at one byte at a time. byteOf
 * picks out single bytes as the reference, and sampleWords gives the two mark tests the same mix
 * of awkward and varied words. Reading a word from memory and finding its lowest nonzero byte are
 * checked on fixed words instead.
 */
#include "platform/word_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

unsigned char byteOf(uint64_t word, int i) { return static_cast<unsigned char>(word >> (8 * i)); }

// Words where the classic test's borrow matters (0x01 above a zero byte,
// 0x80 and 0xFF bytes), every byte value in every position, and a spread
// of others.
std::vector<uint64_t> sampleWords() {
  std::vector<uint64_t> words = {0,
                                 ~uint64_t{0},
                                 0x0100000000000000,
                                 0x0101010101010100,
                                 0x0001010101010101,
                                 0x8080808080808080,
                                 0x7F7F7F7F7F7F7F7F,
                                 0x2C22000A0D2C2200,
                                 0x3030303030303030,
                                 0x2030203020302030};
  // The base word has eight different nonzero bytes; byte i is cleared and b put in its place.
  // With i = 1 and b = 0 that gives 0x4142434445460048.
  for (int i = 0; i < 8; ++i)
    for (uint64_t b = 0; b < 256; ++b)
      words.push_back((0x4142434445464748 & ~(uint64_t{0xFF} << 8 * i)) | b << 8 * i);
  // The fixed seed gives the same words on every run, so a failure can be repeated. The
  // multiplication wraps around, which is well defined for unsigned numbers.
  uint64_t state = 12345;
  for (int k = 0; k < 2000; ++k) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // Bytes often zero or equal, as in text.
    words.push_back(state & (state >> 7) & 0x3F3F3F3F3F3F3F3F);
  }
  return words;
}

TEST(WordBytes, LittleEndianWordPutsTheFirstByteLowest) {
  EXPECT_EQ(platform::littleEndianWord("\x01\x02\x03\x04\x05\x06\x07\x08"), 0x0807060504030201u);
}

TEST(WordBytes, ZeroAndEqualBytesAreFoundWithTheFirstOneFirst) {
  const unsigned char sought[] = {0, 1, ',', '"', '\n', 0x80, 0xFF};
  for (uint64_t word : sampleWords()) {
    for (unsigned char byte : sought) {
      int first = -1;
      // Going down from byte 7 leaves the lowest match in `first`; it stays -1 when no byte
      // matches.
      for (int i = 7; i >= 0; --i)
        if (byteOf(word, i) == byte) first = i;
      const uint64_t marks = platform::byteMarks(word, byte);
      ASSERT_EQ(platform::hasByte(word, byte), first >= 0) << std::hex << word << " " << +byte;
      if (first >= 0) {
        ASSERT_EQ(platform::firstNonZeroByte(marks), static_cast<unsigned>(first))
            << std::hex << word << " " << +byte;
      }
      // Every byte equal to it is marked; none below the first.
      for (int i = 0; i < 8; ++i) {
        if (byteOf(word, i) == byte) {
          ASSERT_EQ(byteOf(marks, i), 0x80) << std::hex << word;
        } else if (i < first || first < 0) {
          // Unequal bytes above the first match go unchecked, as the borrow may mark them: sought
          // 0 in 0x0101010101010100 marks all eight bytes, though only byte 0 is zero.
          ASSERT_EQ(byteOf(marks, i), 0) << std::hex << word;
        }
      }
    }
    ASSERT_EQ(platform::hasZeroByte(word), platform::hasByte(word, 0));
  }
}

TEST(WordBytes, BytesFromMarksExactlyTheBytesAtOrAboveTheBound) {
  // 0 and 0x80 are the ends of the permitted range: 0 must mark every byte, 0x80 just those with
  // the high bit set.
  const unsigned char bounds[] = {0, 1, 10, '0', 0x7F, 0x80};
  for (uint64_t word : sampleWords()) {
    for (unsigned char least : bounds) {
      const uint64_t marks = platform::bytesFromMarks(word, least);
      for (int i = 0; i < 8; ++i)
        ASSERT_EQ(byteOf(marks, i), byteOf(word, i) >= least ? 0x80 : 0)
            << std::hex << word << " " << +least << " byte " << i;
    }
  }
}

TEST(WordBytes, FirstNonZeroByteIsTheLowestOne) {
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(platform::firstNonZeroByte(uint64_t{1} << (8 * i)), static_cast<unsigned>(i));
    EXPECT_EQ(platform::firstNonZeroByte(~uint64_t{0} << (8 * i)), static_cast<unsigned>(i));
    // The top bit of byte i has 8i + 7 zeros below it, so the division must round down: for i = 2,
    // 23 / 8 is 2.
    EXPECT_EQ(platform::firstNonZeroByte(uint64_t{0x80} << (8 * i)), static_cast<unsigned>(i));
  }
}

}  // namespace
