// Windows half of the platform layer.
// Only the Win32 base API is used; keep windows.h from defining min/max
// macros and from pulling in the GUI headers.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include "clock.h"
#include "console.h"
#include "files.h"
#include "large_memory.h"

namespace platform {

std::string nativePath(const std::string& path) { return path; }

bool isFolder(const std::string& path) {
  // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so it must be ruled out
  // first or a missing path would pass as a folder.
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

namespace {

// The Windows error of the last call, as the errno value that
// lastErrorCode() reads.
bool failedWithLastError() {
  // Read before any other Win32 call, which could overwrite the thread's last error.
  switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      errno = EACCES;
      break;
    case ERROR_WRITE_PROTECT:
      errno = EROFS;
      break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      errno = ENOENT;
      break;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      errno = EEXIST;
      break;
    case ERROR_DIR_NOT_EMPTY:
      errno = ENOTEMPTY;
      break;
    case ERROR_NOT_SAME_DEVICE:
      errno = EXDEV;
      break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      errno = ENOSPC;
      break;
    // Errors without a case of their own still set errno, so no stale value from an earlier call
    // is left to read.
    default:
      errno = EIO;
      break;
  }
  // The constant false lets callers write "call succeeded || failedWithLastError()": the right
  // side runs only on failure, and success leaves errno alone.
  return false;
}

}  // namespace

bool createFolder(const std::string& path) {
  return CreateDirectoryA(path.c_str(), nullptr) != 0 || failedWithLastError();
}

bool renamePath(const std::string& from, const std::string& to) {
  // Replacing is refused for folders; a file is replaced in one step.
  const DWORD flags = isFolder(from) ? 0 : MOVEFILE_REPLACE_EXISTING;
  // Without MOVEFILE_COPY_ALLOWED a file is not copied to another volume: the move fails and errno
  // becomes EXDEV.
  return MoveFileExA(from.c_str(), to.c_str(), flags) != 0 || failedWithLastError();
}

bool removeFile(const std::string& path) {
  return DeleteFileA(path.c_str()) != 0 || failedWithLastError();
}

bool removeFolder(const std::string& path) {
  return RemoveDirectoryA(path.c_str()) != 0 || failedWithLastError();
}

bool changeFolder(const std::string& path) {
  return SetCurrentDirectoryA(path.c_str()) != 0 || failedWithLastError();
}

bool listFolder(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  WIN32_FIND_DATAA entry;
  // The search call already fills in the first entry, hence the do-while: each name is stored
  // before the next is fetched.
  const HANDLE search = FindFirstFileA((path + "\\*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return failedWithLastError();
  do {
    const std::string name = entry.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  return true;
}

std::string absolutePath(const std::string& path) {
  // GetFullPathNameA only works on the text and does not look at the disk, so this check is what
  // makes a missing path give an empty string.
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return std::string();
  char buffer[MAX_PATH * 4];
  const DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
  // When the buffer is too small, the result is the size needed, terminator included; on success
  // it is the length without it.
  if (length == 0 || length >= sizeof buffer) return std::string();
  return std::string(buffer, length);
}

uint64_t fileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return 0;
  // Widened before the shift, which would otherwise overflow 32 bits: high 1 and low 5 give
  // 4294967301.
  return static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

bool seekFile(std::FILE* file, uint64_t offset) {
  // Plain fseek takes a long, which has 32 bits on Windows and ends at 2 GB.
  return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0;
}

// Milliseconds since the system started, wrapping to 0 after about 49.7 days; unsigned differences
// stay right across one wrap.
uint32_t tickCount() { return static_cast<uint32_t>(GetTickCount()); }

std::string localAsctime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // Microsoft's localtime_s takes the result first, the reverse of the C11 order.
  localtime_s(&local, &now);
  return formatAsctime(local);
}

bool stdoutIsTerminal() { return _isatty(1) != 0; }

// Large pages need a privilege that ordinary accounts lack: large arrays
// are ordinary memory here.
void* allocateLarge(size_t bytes) { return ::operator new(bytes); }

void freeLarge(void* memory, size_t) noexcept { ::operator delete(memory); }

}  // namespace platform
