// Eight bytes looked at as one 64-bit word: the byte tests that let a loop
// over long texts (value lists, CSV fields, numbers) step eight bytes at a
// time. Byte i of a text is byte i of the word (bits 8i to 8i+7), as
// littleEndianWord reads it, whatever the machine's byte order.
#ifndef PLATFORM_WORD_BYTES_H
#define PLATFORM_WORD_BYTES_H

#include <cstdint>
#include <cstring>

#include "platform/builtins.h"

namespace platform {

// Eight bytes from `bytes` as one word with byte i in bits 8i to 8i+7.
inline uint64_t littleEndianWord(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  word = byteSwap(word);
#endif
  return word;
}

// A word with `byte` in each of its eight bytes.
constexpr uint64_t everyByte(unsigned char byte) { return 0x0101010101010101ull * byte; }

// 0x80 in the word's zero bytes, the classic test: exact up to and
// including the lowest zero byte; above that one, the borrow may mark a
// byte 0x01 too. So the marks tell whether there is a zero byte and which
// one comes first, not how many there are.
inline uint64_t zeroByteMarks(uint64_t word) {
  return (word - everyByte(1)) & ~word & everyByte(0x80);
}

inline bool hasZeroByte(uint64_t word) { return zeroByteMarks(word) != 0; }

// The same for bytes equal to `byte`.
inline uint64_t byteMarks(uint64_t word, unsigned char byte) {
  return zeroByteMarks(word ^ everyByte(byte));
}

inline bool hasByte(uint64_t word, unsigned char byte) { return byteMarks(word, byte) != 0; }

// 0x80 in exactly the bytes whose value is `least` or more (least at most
// 0x80): a byte with its high bit set, or whose low seven bits reach
// `least` (the sum never carries into the next byte).
inline uint64_t bytesFromMarks(uint64_t word, unsigned char least) {
  return (word | ((word & everyByte(0x7F)) + everyByte(0x80 - least))) & everyByte(0x80);
}

// The index (0 to 7) of the lowest byte that is not zero; `word` must not
// be 0. With the marks above: the index of the first byte marked.
inline unsigned firstNonZeroByte(uint64_t word) { return countTrailingZeros(word) / 8; }

}  // namespace platform

#endif
