// Sequential line reading with a large buffer. Accepts LF and CR LF line
// ends, drops them, and delivers a last line that has none. Reads either a
// file or a block of memory (the latter lets tests and fuzzers drive the
// same parsing code without touching the disk).
#ifndef PLATFORM_LINE_READER_H
#define PLATFORM_LINE_READER_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "numbers.h"

namespace platform {

struct LineReader {
  std::FILE* file = nullptr;     // null for a memory source or a failed open
  std::vector<char> buffer;      // file data not yet delivered
  size_t begin = 0;              // first undelivered byte in buffer
  size_t end = 0;                // one past the last valid byte in buffer
  uint64_t bufferOffset = 0;     // where in the source buffer[0] (or memory[0]) lies
  const char* memory = nullptr;  // memory source, when file is null
  size_t memorySize = 0;
  bool opened = false;      // the source could be opened
  bool sourceDone = false;  // no more bytes will arrive from the source
  bool atEnd = false;       // a read ran into the end of the input
  bool readError = false;   // the source reported an error (not end)
};

// Opens a file for reading (backslash paths are translated where the
// system needs it). On failure the reader behaves as an empty input and
// `opened` is false.
bool openLineReader(LineReader& reader, const std::string& path);

// The same, reading from byte `offset` of the file on (the first line
// read is whatever follows that byte).
bool openLineReaderAt(LineReader& reader, const std::string& path, uint64_t offset);

// Reads from memory, from byte `from` on; the bytes must stay valid while
// the reader is used.
void openMemoryLineReader(LineReader& reader, std::string_view data, size_t from = 0);

// The place in the source of a byte of the last line read (a view the
// reader delivered, still valid).
inline uint64_t sourceOffset(const LineReader& reader, const char* at) {
  const char* base = reader.memory ? reader.memory : reader.buffer.data();
  return reader.bufferOffset + static_cast<uint64_t>(at - base);
}

void closeLineReader(LineReader& reader);

// Reads the next line into `line` (valid until the next call). Behaves like
// std::getline on a stream: returns false, with an empty line, when nothing
// at all could be read; sets `atEnd` when the read reached the end of input
// before a line end (so a last line without a line end sets it, while a
// last line with one leaves it clear until the next read).
inline bool readLine(LineReader& reader, std::string_view& line);

// readLine's general path: any line length, refills, the end of the input.
bool readLineScanning(LineReader& reader, std::string_view& line);

// Skips to the next line that holds `needle` and delivers it like readLine.
// Leaves the reader exactly as calling readLine until such a line came, or
// until readLine returned false or set atEnd, would leave it; returns false
// when no further line holds the needle. The lines in between are not cut
// out one by one (unless the needle holds a CR or LF), which matters where
// most lines are long lists of values.
bool readLineHolding(LineReader& reader, std::string_view needle, std::string_view& line);

namespace detail {

// The place of the lowest byte of `marks` that holds 0x80 (marks != 0).
inline size_t firstMarkedByte(uint64_t marks) {
#if defined(__GNUC__) || defined(__clang__)
  return static_cast<size_t>(__builtin_ctzll(marks)) / 8;
#else
  size_t place = 0;
  while ((marks & 0x80) == 0) {
    marks >>= 8;
    ++place;
  }
  return place;
#endif
}

}  // namespace detail

// Most lines are short: their end is looked for a word at a time right here,
// in the caller, before the general search.
inline bool readLine(LineReader& reader, std::string_view& line) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  const char* const start = (reader.memory ? reader.memory : reader.buffer.data()) + reader.begin;
  const size_t available = reader.end - reader.begin;
  for (size_t at = 0; at + 8 <= available && at < 64; at += 8) {
    const uint64_t x = littleEndianWord(start + at) ^ (kOnes * '\n');
    // 0x80 in every byte of x that is zero, and possibly in bytes above the
    // first: only the lowest mark counts.
    const uint64_t marks = (x - kOnes) & ~x & (kOnes * 0x80);
    if (marks != 0) {
      const size_t nl = at + detail::firstMarkedByte(marks);
      size_t length = nl;
      if (length > 0 && start[nl - 1] == '\r') --length;
      line = std::string_view(start, length);
      reader.begin += nl + 1;
      return true;
    }
  }
  return readLineScanning(reader, line);
}

}  // namespace platform

#endif
