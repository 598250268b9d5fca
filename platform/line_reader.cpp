#include "line_reader.h"

#include <algorithm>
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

namespace {

const char* bytesOf(const LineReader& reader) {
  return reader.memory ? reader.memory : reader.buffer.data();
}

constexpr size_t kNone = static_cast<size_t>(-1);

// The position of the last '\n' in [from, to), or kNone.
size_t lastLineEnd(const char* base, size_t from, size_t to) {
  while (to > from) {
    if (base[--to] == '\n') return to;
  }
  return kNone;
}

}  // namespace

bool readLineHolding(LineReader& reader, std::string_view needle, std::string_view& line) {
  bool meetsLineEnds = needle.empty();
  for (char c : needle) meetsLineEnds |= c == '\r' || c == '\n';
  if (meetsLineEnds) {
    // Such a needle could meet the line end itself (or always matches):
    // the lines are taken one by one then.
    while (readLine(reader, line)) {
      if (line.find(needle) != std::string_view::npos) return true;
      if (reader.atEnd) break;
    }
    line = std::string_view();
    return false;
  }
  // [begin, end) starts a line. No needle starts in [begin, searchFrom) and
  // ends before `end`; [begin, scannedTo) holds no '\n' (all but the last
  // line of what was searched are dropped); when a needle was found but not
  // its line end, [hit, newlineFrom) holds no '\n' either. Each byte is so
  // looked at a bounded number of times, however long its line.
  size_t searchFrom = reader.begin;
  size_t scannedTo = reader.begin;
  size_t newlineFrom = 0;
  for (;;) {
    const char* base = bytesOf(reader);
    const std::string_view unsearched(base + searchFrom, reader.end - searchFrom);
    const size_t found = unsearched.find(needle);
    if (found != std::string_view::npos) {
      const size_t hit = searchFrom + found;
      const size_t from = std::max(hit + needle.size(), newlineFrom);
      const void* lineEnd = std::memchr(base + from, '\n', reader.end - from);
      const size_t before = lastLineEnd(base, std::max(reader.begin, scannedTo), hit);
      const size_t start = before == kNone ? reader.begin : before + 1;
      if (lineEnd) {
        const size_t nl = static_cast<size_t>(static_cast<const char*>(lineEnd) - base);
        size_t length = nl - start;
        if (length > 0 && base[nl - 1] == '\r') --length;
        line = std::string_view(base + start, length);
        reader.begin = nl + 1;
        return true;
      }
      // The line goes on past the bytes at hand: only it is kept, more is
      // fetched, and the same needle is found again at its new place.
      reader.begin = start;
      const size_t shift = reader.begin;
      const size_t searchedTo = reader.end;
      if (reader.memory || !refill(reader)) {
        reader.atEnd = true;
        line = std::string_view(bytesOf(reader) + reader.begin, reader.end - reader.begin);
        reader.begin = reader.end;
        return true;
      }
      searchFrom = hit - shift;
      scannedTo = hit - shift;
      newlineFrom = searchedTo - shift;
      continue;
    }
    // No needle here: every complete line goes, the partial last one stays,
    // and a needle may still begin in its last needle.size() - 1 bytes.
    const size_t last = lastLineEnd(base, std::max(reader.begin, scannedTo), reader.end);
    if (last != kNone) reader.begin = last + 1;
    const size_t keep = needle.size() - 1;
    const size_t next = std::max(reader.begin, reader.end > keep ? reader.end - keep : 0);
    const size_t shift = reader.begin;
    const size_t searchedTo = reader.end;
    if (reader.memory || !refill(reader)) {
      // The rest, if any, is a last line without the needle.
      reader.atEnd = true;
      reader.begin = reader.end;
      line = std::string_view();
      return false;
    }
    searchFrom = next - shift;
    scannedTo = searchedTo - shift;
    newlineFrom = 0;
  }
}

}  // namespace platform
