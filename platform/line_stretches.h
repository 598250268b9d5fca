// A large file read by jobs side by side (platform/jobs.h), each job one
// stretch of it: stretch k takes the lines that begin at or after its
// start and before the next stretch's start. A line never lies in two
// stretches, and the stretches read in turn give the lines of one reading,
// in order, wherever the starts fall (inside a line, on a CR LF).
#ifndef PLATFORM_LINE_STRETCHES_H
#define PLATFORM_LINE_STRETCHES_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_reader.h"

namespace platform {

// The starts of the stretches of a source of `size` bytes, ascending, the
// first 0: as many stretches of `leastBytes` or more as fit, at most
// `most`, spread evenly. A single stretch ({0}) when the source is smaller
// than two of them, or when jobs run in turn (jobHelpers() == 0), where
// stretches would only cost.
std::vector<uint64_t> lineStretches(uint64_t size, uint64_t leastBytes, uint64_t most);

// Opens a reader on the file's first line that begins at or after `from`
// (from 0: the whole file). False when the file cannot be opened; a failed
// seek leaves the reader with its readError set, as openLineReaderAt does.
bool openLineReaderAtLine(LineReader& reader, const std::string& path, uint64_t from);

// The same for bytes in memory.
void openMemoryLineReaderAtLine(LineReader& reader, std::string_view data, uint64_t from);

}  // namespace platform

#endif
