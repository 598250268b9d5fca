// Memory for the few arrays that grow to millions of entries (name tables,
// outcomes, tallies). Walking them touches a new page every few entries and
// jumps all over them; on systems that offer huge pages, such arrays get
// them, which spares most page faults and address translation misses.
// Smaller requests, and every request on other systems, are plain
// operator new memory.
#ifndef PLATFORM_LARGE_MEMORY_H
#define PLATFORM_LARGE_MEMORY_H

#include <cstddef>
#include <vector>

namespace platform {

// Like ::operator new(bytes); throws std::bad_alloc when nothing is left.
void* allocateLarge(size_t bytes);

// Gives back memory of allocateLarge; `bytes` as asked for then.
void freeLarge(void* memory, size_t bytes) noexcept;

template <typename T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <typename U>
  LargeAllocator(const LargeAllocator<U>&) noexcept {}
  T* allocate(size_t n) { return static_cast<T*>(allocateLarge(n * sizeof(T))); }
  void deallocate(T* memory, size_t n) noexcept { freeLarge(memory, n * sizeof(T)); }
};

template <typename T, typename U>
bool operator==(const LargeAllocator<T>&, const LargeAllocator<U>&) noexcept {
  return true;
}
template <typename T, typename U>
bool operator!=(const LargeAllocator<T>&, const LargeAllocator<U>&) noexcept {
  return false;
}

template <typename T>
using LargeVector = std::vector<T, LargeAllocator<T>>;

}  // namespace platform

#endif
