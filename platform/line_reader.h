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
bool readLine(LineReader& reader, std::string_view& line);

}  // namespace platform

#endif
