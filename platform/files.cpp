/*
 * Writes files through a memory buffer in front of an unbuffered stdio stream, and turns the
 * host's errors into the programs' numbering. A replacing writer is the same writer opened on a
 * partial path; closing it decides whether that file is renamed over the target or removed. The
 * first failure stays in writer.error: later writes return false without touching the stream, and
 * the close reports it. The partial paths now open are kept in one list, so that a program ending
 * early can delete them.
 */
#include "files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "console.h"

namespace platform {

namespace {

// The partial files of the replacing writers open now, as the host spells
// them, for removeOpenPartialFiles.
struct OpenPartials {
  // Held for each access to paths, so writers may be opened and closed on different threads.
  std::mutex mutex;
  std::vector<std::string> paths;
};

OpenPartials& openPartials() {
  static OpenPartials& partials = *new OpenPartials;  // never destroyed: the last exit may need it
  return partials;
}

void notePartialOpen(const std::string& native) {
  OpenPartials& partials = openPartials();
  std::lock_guard<std::mutex> lock(partials.mutex);
  partials.paths.push_back(native);
}

// Drops one entry. Finding none is fine: removeOpenPartialFiles may have emptied the list before
// the writer was closed.
void notePartialClosed(const std::string& native) {
  OpenPartials& partials = openPartials();
  std::lock_guard<std::mutex> lock(partials.mutex);
  auto it = std::find(partials.paths.begin(), partials.paths.end(), native);
  if (it != partials.paths.end()) partials.paths.erase(it);
}

// The name must be longer than the suffix, so a file called just ".partial~" does not count.
bool endsWithPartialSuffix(const std::string& name) {
  return name.size() > kPartialSuffix.size() &&
         name.compare(name.size() - kPartialSuffix.size(), kPartialSuffix.size(),
                      kPartialSuffix.data(), kPartialSuffix.size()) == 0;
}

}  // namespace

std::FILE* openFileForReading(const std::string& path) {
  return std::fopen(nativePath(path).c_str(), "rb");
}

bool fileOpens(const std::string& path) {
  std::FILE* file = openFileForReading(path);
  if (!file) return false;
  std::fclose(file);
  return true;
}

// Reads errno, so call it right after the failure, before another call can change it. An errno of
// 0 gives 1, so that a failure is not reported as 0, which means no error.
int lastErrorCode() {
  int e = errno;
  switch (e) {
    case EACCES:
    case EPERM:
      return 5;
    case EROFS:
      return kReadOnlyFileSystem;
    case ENOENT:
    case ENOTDIR:
      return 3;
    default:
      return e == 0 ? 1 : e;
  }
}

std::string errorText(int code) {
  switch (code) {
    case 5:
      return "access denied";
    case 3:
      return "path not found";
    case kShortWrite:
      return "write incomplete (disk full?)";
    case kReadOnlyFileSystem:
      return "read-only file system";
    default:
      return std::strerror(code);
  }
}

bool createFileWriter(FileWriter& writer, const std::string& path, LineEnd lineEnd,
                      size_t bufferSize) {
  // A writer still open is finished here, before the reset below would lose its stream and buffer.
  closeFileWriter(writer);
  writer = FileWriter();
  writer.lineEnd = lineEnd;
  flushConsole();  // what was printed goes out before a file can wait
  errno = 0;
  writer.file = std::fopen(nativePath(path).c_str(), "wb");
  if (!writer.file) {
    writer.error = lastErrorCode();
    return false;
  }
  // Our own buffer does the batching; the stream passes chunks straight on
  // so that a failed write is seen at the call that made it.
  std::setvbuf(writer.file, nullptr, _IONBF, 0);
  writer.buffer.resize(bufferSize < 64 ? 64 : bufferSize);
  return true;
}

std::string partialPath(const std::string& path) { return path + std::string(kPartialSuffix); }

bool createReplacingWriter(FileWriter& writer, const std::string& path, LineEnd lineEnd,
                           size_t bufferSize) {
  const std::string partial = partialPath(path);
  if (!createFileWriter(writer, partial, lineEnd, bufferSize)) return false;
  // Set only now, because createFileWriter resets the whole writer.
  writer.replaces = path;
  // Stored in the host's spelling, since removeOpenPartialFiles hands it straight to std::remove
  // and need not build a string when memory has run out.
  notePartialOpen(nativePath(partial));
  return true;
}

size_t removePartialFiles(const std::string& folder) {
  std::vector<std::string> names;
  if (!listFolder(folder, names)) return 0;
  size_t removed = 0;
  for (const std::string& name : names)
    if (endsWithPartialSuffix(name) && removeFile(folder + "\\" + name)) ++removed;
  return removed;
}

void removeOpenPartialFiles() noexcept {
  OpenPartials& partials = openPartials();
  // The thread that ran out of memory may hold the lock: then nothing is removed.
  std::unique_lock<std::mutex> lock(partials.mutex, std::try_to_lock);
  if (!lock.owns_lock()) return;
  for (const std::string& path : partials.paths) std::remove(path.c_str());
  partials.paths.clear();
}

bool flushWriter(FileWriter& writer) {
  if (writer.error) return false;
  if (!writer.file) return false;
  if (writer.used == 0) return true;
  flushConsoleIfDue();
  errno = 0;
  size_t put = std::fwrite(writer.buffer.data(), 1, writer.used, writer.file);
  if (put != writer.used) {
    // The buffered bytes are dropped with the failure, so the close does not try them again.
    writer.error = kShortWrite;
    writer.used = 0;
    return false;
  }
  writer.used = 0;
  return true;
}

bool writeTextFlushing(FileWriter& writer, std::string_view text) {
  if (writer.error || !writer.file) return false;
  // Text larger than the buffer goes to the file directly, copied once.
  if (text.size() >= writer.buffer.size()) {
    // What is buffered came earlier and must reach the file before this text.
    if (!flushWriter(writer)) return false;
    flushConsoleIfDue();
    if (std::fwrite(text.data(), 1, text.size(), writer.file) != text.size()) {
      writer.error = kShortWrite;
      return false;
    }
    return true;
  }
  // Fills the buffer to the brim before each flush. With 64 bytes, 50 of them used, a text of 30
  // puts in 14, flushes, and leaves 16 in the buffer.
  while (!text.empty()) {
    size_t room = writer.buffer.size() - writer.used;
    if (room == 0) {
      if (!flushWriter(writer)) return false;
      room = writer.buffer.size();
    }
    size_t n = text.size() < room ? text.size() : room;
    std::memcpy(writer.buffer.data() + writer.used, text.data(), n);
    writer.used += n;
    text.remove_prefix(n);
  }
  return true;
}

bool closeFileWriter(FileWriter& writer) {
  // With no file open this is true for a writer never used or closed well, and false after a
  // failed create or close.
  if (!writer.file) return writer.error == 0 && writer.buffer.empty();
  flushWriter(writer);
  errno = 0;
  // A close can fail too, so it comes before the rename is decided; an earlier error is kept.
  if (std::fclose(writer.file) != 0 && writer.error == 0) writer.error = lastErrorCode();
  writer.file = nullptr;
  writer.buffer.clear();
  writer.buffer.shrink_to_fit();
  if (!writer.replaces.empty()) {
    // Only a complete file takes the old one's place; a failed one goes.
    const std::string partial = partialPath(writer.replaces);
    if (writer.error == 0 && !renamePath(partial, writer.replaces)) writer.error = lastErrorCode();
    if (writer.error != 0) removeFile(partial);
    // Taken off the list only once the partial file is renamed or removed, so that an early exit
    // in between still finds it.
    notePartialClosed(nativePath(partial));
    writer.replaces.clear();
  }
  return writer.error == 0;
}

}  // namespace platform
