// A hint that memory will be read soon. Looking up hundreds of thousands
// of texts in tables larger than the caches waits mostly for memory; asking
// for the next few entries while the current one is compared hides most of
// that wait. Without compiler support the hint does nothing.
#ifndef PLATFORM_PREFETCH_H
#define PLATFORM_PREFETCH_H

namespace platform {

inline void prefetchForReading(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address, 0, 3);
#else
  (void)address;
#endif
}

}  // namespace platform

#endif
