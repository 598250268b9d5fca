#include "large_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kMiB = size_t{1} << 20;

// Sizes on both sides of the huge page size: every byte usable, suitably
// aligned, given back without complaint.
TEST(LargeMemory, GivesUsableAlignedMemoryOfEverySize) {
  const size_t sizes[] = {1, 100, 2 * kMiB - 1, 2 * kMiB, 2 * kMiB + 1, 5 * kMiB + 3};
  for (size_t size : sizes) {
    SCOPED_TRACE(size);
    char* memory = static_cast<char*>(platform::allocateLarge(size));
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % alignof(std::max_align_t), 0u);
    std::memset(memory, 0x5A, size);
    EXPECT_EQ(memory[0], 0x5A);
    EXPECT_EQ(memory[size - 1], 0x5A);
    platform::freeLarge(memory, size);
  }
}

// A vector that grows from small to large memory keeps its entries.
TEST(LargeMemory, VectorsKeepTheirEntriesAcrossGrowth) {
  platform::LargeVector<uint64_t> values;
  const uint64_t count = 3 * kMiB / sizeof(uint64_t) + 7;
  for (uint64_t k = 0; k < count; ++k) values.push_back(k * 2654435761u);
  platform::LargeVector<uint64_t> copy = values;
  values.clear();
  values.shrink_to_fit();
  ASSERT_EQ(copy.size(), count);
  for (uint64_t k = 0; k < count; ++k) ASSERT_EQ(copy[k], k * 2654435761u);
}

}  // namespace
