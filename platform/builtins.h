// The few machine operations the fast paths need that standard C++17 has
// no words for: the index of a word's lowest set bit, a word's bytes in
// reverse order, and a hint that memory will be read soon. GCC and Clang
// (and MinGW, which is GCC) give them as builtins, Visual C++ as
// intrinsics; any other compiler gets a plain loop, or for the hint
// nothing. The loops are what the builtins compute, so that every compiler
// gives the same results; the unit tests hold them against each other.
#ifndef PLATFORM_BUILTINS_H
#define PLATFORM_BUILTINS_H

#include <cstdint>

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#include <stdlib.h>
#endif

namespace platform {

namespace detail {

constexpr unsigned countTrailingZerosLoop(uint64_t word) {
  unsigned count = 0;
  while ((word & 1) == 0) {
    word >>= 1;
    ++count;
  }
  return count;
}

constexpr uint64_t byteSwapLoop(uint64_t word) {
  uint64_t swapped = 0;
  for (int i = 0; i < 8; ++i) {
    swapped = swapped << 8 | (word & 0xFF);
    word >>= 8;
  }
  return swapped;
}

}  // namespace detail

// The number of zero bits below the lowest set bit; `word` must not be 0.
inline unsigned countTrailingZeros(uint64_t word) {
#if defined(__GNUC__) || defined(__clang__)
  return static_cast<unsigned>(__builtin_ctzll(word));
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_ARM64))
  unsigned long index = 0;
  _BitScanForward64(&index, word);
  return static_cast<unsigned>(index);
#else
  return detail::countTrailingZerosLoop(word);
#endif
}

// The word with its eight bytes in reverse order.
inline uint64_t byteSwap(uint64_t word) {
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_bswap64(word);
#elif defined(_MSC_VER)
  return _byteswap_uint64(word);
#else
  return detail::byteSwapLoop(word);
#endif
}

// Looking up hundreds of thousands of texts in tables larger than the
// caches waits mostly for memory; asking for the next few entries while
// the current one is compared hides most of that wait. Only a hint: where
// the compiler offers none, it does nothing.
inline void prefetchForReading(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address, 0, 3);
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
  _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
  (void)address;
#endif
}

}  // namespace platform

#endif
