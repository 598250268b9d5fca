// Windows half of the platform layer.
#include <windows.h>
#include <io.h>

#include <ctime>
#include <string>

#include "clock.h"
#include "console.h"
#include "files.h"

namespace platform {

std::string nativePath(const std::string& path) { return path; }

bool createDirectory(const std::string& path) {
  return CreateDirectoryA(path.c_str(), nullptr) != 0;
}

uint32_t tickCount() { return static_cast<uint32_t>(GetTickCount()); }

std::string localAsctime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  return formatAsctime(local);
}

bool stdoutIsTerminal() { return _isatty(1) != 0; }

}  // namespace platform
