#include "line_reader.h"

#include <cstring>

#include "console.h"
#include "files.h"

namespace platform {

namespace {

constexpr size_t kChunk = 1 << 20;

// Makes room for and reads the next chunk of the file behind the bytes not
// yet delivered. Returns false when no more bytes arrived.
bool refill(LineReader& reader) {
  if (reader.sourceDone) return false;
  flushConsoleIfDue();
  std::vector<char>& buf = reader.buffer;
  if (reader.begin > 0) {
    reader.bufferOffset += reader.begin;
    std::memmove(buf.data(), buf.data() + reader.begin, reader.end - reader.begin);
    reader.end -= reader.begin;
    reader.begin = 0;
  }
  if (buf.size() - reader.end < kChunk) buf.resize(reader.end + kChunk);
  size_t got = std::fread(buf.data() + reader.end, 1, buf.size() - reader.end, reader.file);
  if (got == 0) {
    if (std::ferror(reader.file)) reader.readError = true;
    reader.sourceDone = true;
    return false;
  }
  reader.end += got;
  return true;
}

}  // namespace

bool openLineReader(LineReader& reader, const std::string& path) {
  // Opening can wait (a pipe, a slow share): what was printed goes first.
  flushConsole();
  reader = LineReader();
  reader.file = openFileForReading(path);
  reader.opened = reader.file != nullptr;
  if (!reader.opened) reader.sourceDone = true;
  return reader.opened;
}

bool openLineReaderAt(LineReader& reader, const std::string& path, uint64_t offset) {
  if (!openLineReader(reader, path)) return false;
  if (offset > 0 && !seekFile(reader.file, offset)) {
    reader.readError = true;
    reader.sourceDone = true;
    return true;
  }
  reader.bufferOffset = offset;
  return true;
}

void openMemoryLineReader(LineReader& reader, std::string_view data, size_t from) {
  reader = LineReader();
  reader.memory = data.data();
  reader.memorySize = data.size();
  reader.begin = from < data.size() ? from : data.size();
  reader.end = data.size();
  reader.opened = true;
  reader.sourceDone = true;
}

void closeLineReader(LineReader& reader) {
  if (reader.file) std::fclose(reader.file);
  reader.file = nullptr;
  reader.buffer.clear();
  reader.buffer.shrink_to_fit();
  reader.begin = reader.end = 0;
  reader.sourceDone = true;
}

bool readLine(LineReader& reader, std::string_view& line) {
  const char* base = reader.memory ? reader.memory : reader.buffer.data();
  size_t scanFrom = reader.begin;
  for (;;) {
    base = reader.memory ? reader.memory : reader.buffer.data();
    const void* found =
        scanFrom < reader.end ? std::memchr(base + scanFrom, '\n', reader.end - scanFrom) : nullptr;
    if (found) {
      size_t nl = static_cast<const char*>(found) - base;
      size_t len = nl - reader.begin;
      if (len > 0 && base[nl - 1] == '\r') --len;
      line = std::string_view(base + reader.begin, len);
      reader.begin = nl + 1;
      return true;
    }
    size_t pending = reader.end - reader.begin;
    if (reader.memory || !refill(reader)) {
      // End of input: deliver what is left as a line without line end.
      reader.atEnd = true;
      base = reader.memory ? reader.memory : reader.buffer.data();
      line = std::string_view(base + reader.begin, reader.end - reader.begin);
      bool any = reader.end > reader.begin;
      reader.begin = reader.end;
      if (!any) line = std::string_view();
      return any;
    }
    // After refill the undelivered bytes start at 0; keep scanning where the
    // previous search stopped.
    scanFrom = reader.begin + pending;
  }
}

}  // namespace platform
