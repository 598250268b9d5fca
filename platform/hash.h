// The one hash of the programs' tables: eight bytes at a time, then a full
// avalanche, so that texts that differ only in their last digits (image
// names, link texts) or numbers that differ only in their low bits still
// spread over the whole table.
#ifndef PLATFORM_HASH_H
#define PLATFORM_HASH_H

#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

// Every bit of the result depends on every byte; equal bytes give equal
// hashes within one run of a program (the value may differ between
// systems of different byte order, and is never written anywhere).
inline uint64_t hashBytes(std::string_view bytes) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  uint64_t tail = 0;
  if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 32;
  return h;
}

// The hash of a number's eight bytes.
inline uint64_t hashNumber(int64_t number) {
  char bytes[sizeof number];
  std::memcpy(bytes, &number, sizeof number);
  return hashBytes(std::string_view(bytes, sizeof bytes));
}

}  // namespace platform

#endif
