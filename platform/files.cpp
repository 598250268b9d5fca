/*
 * Opens files by their host spelling, maps errno to the programs' error numbers, and writes
 * through the buffer in FileWriter. Bytes gather there until it fills or the writer closes, then
 * go to an unbuffered stream. The first failure stays in writer.error and makes later writes
 * return false until createFileWriter resets the writer.
 */
#include "files.h"

#include <cerrno>
#include <cstring>

#include "console.h"

namespace platform {

std::FILE* openFileForReading(const std::string& path) {
  return std::fopen(nativePath(path).c_str(), "rb");
}

bool fileOpens(const std::string& path) {
  std::FILE* file = openFileForReading(path);
  if (!file) return false;
  std::fclose(file);
  return true;
}

int lastErrorCode() {
  int e = errno;
  switch (e) {
    case EACCES:
    case EPERM:
    case EROFS:
      return 5;
    case ENOENT:
    case ENOTDIR:
      return 3;
    default:
      // An errno of 0 becomes 1, because 0 in writer.error means no failure.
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
    default:
      return std::strerror(code);
  }
}

bool createFileWriter(FileWriter& writer, const std::string& path, LineEnd lineEnd,
                      size_t bufferSize) {
  // A file still open in this writer is finished first; the reset below would lose its handle.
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

bool flushWriter(FileWriter& writer) {
  if (writer.error) return false;
  if (!writer.file) return false;
  if (writer.used == 0) return true;
  flushConsoleIfDue();
  errno = 0;
  size_t put = std::fwrite(writer.buffer.data(), 1, writer.used, writer.file);
  if (put != writer.used) {
    writer.error = kShortWrite;
    // The bytes are dropped, not kept for a retry, which would repeat the part already written.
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
    // Buffered bytes go first, or the large text would overtake them.
    if (!flushWriter(writer)) return false;
    flushConsoleIfDue();
    if (std::fwrite(text.data(), 1, text.size(), writer.file) != text.size()) {
      writer.error = kShortWrite;
      return false;
    }
    return true;
  }
  // With a 64-byte buffer holding 60, a text of 10 puts in 4, flushes, and leaves 6 in the buffer.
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
  // A second close repeats the first one's result, and a failed create gives false.
  if (!writer.file) return writer.error == 0 && writer.buffer.empty();
  flushWriter(writer);
  errno = 0;
  // The stream is closed even after a failed flush, whose error is kept over one from fclose.
  if (std::fclose(writer.file) != 0 && writer.error == 0) writer.error = lastErrorCode();
  writer.file = nullptr;
  writer.buffer.clear();
  writer.buffer.shrink_to_fit();
  return writer.error == 0;
}

}  // namespace platform
