// A large CSV file read in pieces of some megabytes, each cut where a
// record ends, and each piece cut again into stretches that start where
// records start, so that the stretches can be read side by side. A line end
// ends a record exactly when an even number of double quotes comes before
// it in the piece (csv_reader.h), which is all the cutting looks at.
#ifndef PREDIMPORT_CSV_PIECES_H
#define PREDIMPORT_CSV_PIECES_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/large_memory.h"

namespace predimport {

struct CsvFile {
  std::FILE* file = nullptr;  // null for a memory source
  std::string path;
  uint64_t size = 0;                   // of a regular file, whose parts are then read side by side
  uint64_t offset = 0;                 // bytes of the file read so far
  platform::LargeVector<char> buffer;  // the piece, then bytes read beyond it
  size_t filled = 0;                   // bytes in the buffer
  size_t used = 0;                     // bytes of the last piece, handed out
  // Bytes asked for per read (tests make it small): pieces of a few
  // megabytes let the memory of one piece's rows serve the next.
  size_t readSize = size_t{16} << 20;
  bool atEnd = false;  // the whole input is in the buffer
  bool readError = false;
  bool started = false;          // the byte order mark has been looked for
  const char* memory = nullptr;  // a memory source and what is left of it
  size_t memoryLeft = 0;
};

// Opens a file (backslash paths are translated where the system needs it).
// False when it cannot be opened.
bool openCsvFile(CsvFile& file, const std::string& path);

// Reads from memory that stays valid while the file is read (tests).
void openCsvMemory(CsvFile& file, std::string_view data);

void closeCsvFile(CsvFile& file);

// How a piece is read: the stretches start at `starts` (ascending, the
// first at 0), the last ends at `end`, the end of the piece.
struct StretchPlan {
  std::vector<size_t> starts;
  size_t end = 0;
};

// Plans `size` bytes as up to `count` stretches of about equal size. When
// the input does not end with them, the piece ends after the last record
// that they hold complete; `end` is 0 when they hold none. The double
// quotes are counted side by side (platform/jobs.h).
StretchPlan planStretches(const char* data, size_t size, bool inputEnds, size_t count);

// Moves what the last piece left (the bytes after `used`) to the front of
// the buffer and reads more behind it; the buffer grows when what was left
// is more than half of it. A UTF-8 byte order mark at the start of the
// input is dropped. False on a read error.
bool readMore(CsvFile& file);

}  // namespace predimport

#endif
