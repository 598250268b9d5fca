// POSIX half of the platform layer.
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "clock.h"
#include "console.h"
#include "files.h"

namespace platform {

std::string nativePath(const std::string& path) {
  std::string native = path;
  for (char& c : native)
    if (c == '\\') c = '/';
  return native;
}

bool createDirectory(const std::string& path) {
  return ::mkdir(nativePath(path).c_str(), 0777) == 0;
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(nativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

uint32_t tickCount() {
  timespec ts{};
  // Like GetTickCount, a clock of a few milliseconds' resolution is enough
  // here, and Linux's coarse clock costs a quarter of the precise one: the
  // console looks at it for every line it collects.
#ifdef CLOCK_MONOTONIC_COARSE
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
#else
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
#endif
  uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u +
                static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

std::string localAsctime() {
  time_t now = ::time(nullptr);
  tm local{};
  ::localtime_r(&now, &local);
  return formatAsctime(local);
}

bool stdoutIsTerminal() { return ::isatty(1) != 0; }

}  // namespace platform
