// A hash table that numbers items 0, 1, 2, ... in the order they were first
// added. The items stay with the caller (the k-th text of a list, the k-th
// key): the table holds only their numbers, found by the item's hash and
// the caller's test of whether item k is the one sought. Beside each number
// it keeps the upper half of the hash, which settles almost every mismatch
// without looking at an item and lets the table grow without hashing
// anything again. Open addressing with linear probing, never more than half
// full.
#ifndef PLATFORM_HASH_TABLE_H
#define PLATFORM_HASH_TABLE_H

#include <cstddef>
#include <cstdint>

#include "platform/builtins.h"
#include "platform/large_memory.h"

namespace platform {

struct HashTable {
  // The hash's upper 32 bits above, number + 1 below; 0 marks a free slot.
  // The upper bits also choose the slot. A power of two in size, or empty.
  LargeVector<uint64_t> slots;
  size_t count = 0;  // numbers given out
};

// What adding an item found: its number, and whether it was new.
struct TableEntry {
  int32_t number = -1;
  bool added = false;
};

// Makes room for `count` numbers in all (a hint: adding more still works),
// so that adding up to that many moves no slot.
void reserveNumbers(HashTable& table, size_t count);

namespace detail {

constexpr uint64_t kNumberMask = (uint64_t{1} << 32) - 1;

inline uint64_t tagOf(uint64_t hash) { return hash & ~kNumberMask; }

inline size_t homeSlot(uint64_t tag, size_t mask) { return static_cast<size_t>(tag >> 32) & mask; }

inline int32_t numberIn(uint64_t slot) { return static_cast<int32_t>((slot & kNumberMask) - 1); }

// The slot that holds the item, or the free slot where it belongs (the
// table is never full).
template <typename Same>
size_t probe(const HashTable& table, uint64_t hash, const Same& same) {
  const size_t mask = table.slots.size() - 1;
  const uint64_t tag = tagOf(hash);
  for (size_t at = homeSlot(tag, mask);; at = (at + 1) & mask) {
    const uint64_t slot = table.slots[at];
    if (slot == 0 || (tagOf(slot) == tag && same(numberIn(slot)))) return at;
  }
}

}  // namespace detail

// The number of the item with this hash for which same(number) holds, or
// -1 when there is none.
template <typename Same>
int32_t findNumber(const HashTable& table, uint64_t hash, const Same& same) {
  if (table.slots.empty()) return -1;
  const uint64_t slot = table.slots[detail::probe(table, hash, same)];
  return slot == 0 ? -1 : detail::numberIn(slot);
}

// The same, where a missing item gets the next number (the count so far).
template <typename Same>
TableEntry addNumber(HashTable& table, uint64_t hash, const Same& same) {
  if ((table.count + 1) * 2 > table.slots.size()) reserveNumbers(table, table.count + 1);
  const size_t at = detail::probe(table, hash, same);
  uint64_t& slot = table.slots[at];
  if (slot != 0) return TableEntry{detail::numberIn(slot), false};
  const int32_t number = static_cast<int32_t>(table.count++);
  slot = detail::tagOf(hash) | (static_cast<uint64_t>(number) + 1);
  return TableEntry{number, true};
}

// For lookups of many items at once, which mostly wait for memory: asks
// for the slot where the item's search starts (after reserveNumbers for
// all of them, so that no slot moves before it is used).
inline void prefetchHomeSlot(const HashTable& table, uint64_t hash) {
  prefetchForReading(&table.slots[detail::homeSlot(detail::tagOf(hash), table.slots.size() - 1)]);
}

// The number in the item's home slot when the slot's hash bits match (then
// it is almost always the item's own), or -1: lets a caller ask for the
// item's bytes before comparing them.
inline int32_t homeSlotNumber(const HashTable& table, uint64_t hash) {
  const uint64_t slot = table.slots[detail::homeSlot(detail::tagOf(hash), table.slots.size() - 1)];
  return slot != 0 && detail::tagOf(slot) == detail::tagOf(hash) ? detail::numberIn(slot) : -1;
}

}  // namespace platform

#endif
