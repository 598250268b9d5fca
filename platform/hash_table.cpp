#include "platform/hash_table.h"

namespace platform {

namespace {

// The first table: small enough to cost nothing, large enough that few
// tables ever grow step by step through tiny sizes.
constexpr size_t kFirstSlots = 1024;

}  // namespace

void reserveNumbers(HashTable& table, size_t count) {
  // The size that growing step by step would reach, in one step.
  size_t size = table.slots.empty() ? kFirstSlots : table.slots.size();
  while (count * 2 > size) size *= 2;
  if (size == table.slots.size()) return;
  LargeVector<uint64_t> old(size, 0);
  old.swap(table.slots);
  const size_t mask = size - 1;
  for (const uint64_t slot : old) {
    if (slot == 0) continue;
    size_t at = detail::homeSlot(detail::tagOf(slot), mask);
    while (table.slots[at] != 0) at = (at + 1) & mask;
    table.slots[at] = slot;
  }
}

}  // namespace platform
