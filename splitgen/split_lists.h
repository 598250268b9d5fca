// Spreads the numbers 0 to 49999 at random over the list files "train",
// "test" and "validation" (about 70, 10 and 20 in a hundred).
#ifndef SPLITGEN_SPLIT_LISTS_H
#define SPLITGEN_SPLIT_LISTS_H

#include <cstdint>
#include <random>
#include <string>

namespace splitgen {

constexpr int kNumbers = 50000;

// Where the first failed file operation happened.
struct SplitFailure {
  int code = 0;           // error number, 0 when everything succeeded
  uint32_t location = 0;  // operation (high byte) and list (low byte)
  std::string operation;  // "create", "write", "close"
  std::string fileName;   // "train", "test" or "validation"
};

// One draw: the upper 32 bits of the 64-bit product of the generator's
// next output and 100, so 0 to 99.
uint32_t drawPercent(std::mt19937& generator);

// Writes the three lists into `folder` (a path prefix ending in a
// separator, or empty for the working folder), drawing from MT19937
// seeded with `seed`. Stops at the first failed create, write or close and
// returns its error number (101 for a short write); 0 on success. Files
// already created stay as they are.
int writeSplitLists(uint32_t seed, const std::string& folder, SplitFailure& failure);

// The console lines that report a failure: "Runtime error <code> at $<loc>"
// and the lines that say where.
std::string describeFailure(const SplitFailure& failure);

}  // namespace splitgen

#endif
