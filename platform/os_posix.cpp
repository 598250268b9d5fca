// POSIX half of the platform layer.
#include <dirent.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "clock.h"
#include "console.h"
#include "files.h"
#include "large_memory.h"

// Address checkers watch operator new memory only: under them, large
// arrays stay there.
#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_PLAIN_LARGE_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define PLATFORM_PLAIN_LARGE_MEMORY 1
#endif
#endif
#if !defined(MADV_HUGEPAGE) && !defined(PLATFORM_PLAIN_LARGE_MEMORY)
#define PLATFORM_PLAIN_LARGE_MEMORY 1
#endif

namespace platform {

std::string nativePath(const std::string& path) {
  std::string native = path;
  for (char& c : native)
    if (c == '\\') c = '/';
  return native;
}

bool createFolder(const std::string& path) {
  errno = 0;
  return ::mkdir(nativePath(path).c_str(), 0777) == 0;
}

bool isFolder(const std::string& path) {
  struct stat info {};
  return ::stat(nativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool renamePath(const std::string& from, const std::string& to) {
  errno = 0;
  return std::rename(nativePath(from).c_str(), nativePath(to).c_str()) == 0;
}

bool removeFile(const std::string& path) {
  errno = 0;
  return ::unlink(nativePath(path).c_str()) == 0;
}

bool removeFolder(const std::string& path) {
  errno = 0;
  return ::rmdir(nativePath(path).c_str()) == 0;
}

bool changeFolder(const std::string& path) {
  errno = 0;
  return ::chdir(nativePath(path).c_str()) == 0;
}

bool listFolder(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  DIR* folder = ::opendir(nativePath(path).c_str());
  if (!folder) return false;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(folder);
  return true;
}

std::string absolutePath(const std::string& path) {
  char* resolved = ::realpath(nativePath(path).c_str(), nullptr);
  if (!resolved) return std::string();
  std::string absolute = resolved;
  std::free(resolved);
  return absolute;
}

uint64_t fileSize(const std::string& path) {
  struct stat info {};
  if (::stat(nativePath(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return static_cast<uint64_t>(info.st_size);
}

bool seekFile(std::FILE* file, uint64_t offset) {
  return ::fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

uint32_t tickCount() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  uint64_t ms =
      static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

std::string localAsctime() {
  time_t now = ::time(nullptr);
  tm local{};
  ::localtime_r(&now, &local);
  return formatAsctime(local);
}

bool stdoutIsTerminal() { return ::isatty(1) != 0; }

#ifdef PLATFORM_PLAIN_LARGE_MEMORY

void* allocateLarge(size_t bytes) { return ::operator new(bytes); }

void freeLarge(void* memory, size_t) noexcept { ::operator delete(memory); }

#else

namespace {

// Linux's transparent huge pages: 2 MB, used for mappings that ask for them
// where the system leaves the choice to the program.
constexpr size_t kHugePage = size_t{2} << 20;

size_t wholeHugePages(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

}  // namespace

void* allocateLarge(size_t bytes) {
  if (bytes < kHugePage) return ::operator new(bytes);
  if (bytes > SIZE_MAX - 2 * kHugePage) throw std::bad_alloc();
  const size_t size = wholeHugePages(bytes);
  // One huge page more than needed, so that a start on a huge page
  // boundary lies inside; the rest is given back at once.
  void* mapped =
      ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  char* const first = static_cast<char*>(mapped);
  char* const start = reinterpret_cast<char*>(wholeHugePages(reinterpret_cast<uintptr_t>(first)));
  if (start > first) ::munmap(first, static_cast<size_t>(start - first));
  char* const end = first + size + kHugePage;
  if (end > start + size) ::munmap(start + size, static_cast<size_t>(end - (start + size)));
  // Only advice: without huge pages the memory is ordinary memory. The
  // part after the last whole huge page stays in small pages: a huge page
  // there would be cleared in full for the few bytes used.
  ::madvise(start, bytes & ~(kHugePage - 1), MADV_HUGEPAGE);
  return start;
}

void freeLarge(void* memory, size_t bytes) noexcept {
  if (bytes < kHugePage) {
    ::operator delete(memory);
    return;
  }
  ::munmap(memory, wholeHugePages(bytes));
}

#endif

}  // namespace platform
