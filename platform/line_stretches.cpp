#include "platform/line_stretches.h"

#include "platform/jobs.h"

namespace platform {

std::vector<uint64_t> lineStretches(uint64_t size, uint64_t leastBytes, uint64_t most) {
  uint64_t count = leastBytes == 0 ? most : size / leastBytes;
  if (count > most) count = most;
  if (count < 2 || jobHelpers() == 0) return {0};
  std::vector<uint64_t> starts;
  for (uint64_t k = 0; k < count; ++k) starts.push_back(size / count * k);
  return starts;
}

namespace {

// A reader opened on the byte before `from` goes past the rest of the line
// that byte belongs to: the next line is the first to begin at or after
// `from` (just a line end when `from` is a line's start).
void skipToLineStart(LineReader& reader, uint64_t from) {
  std::string_view skipped;
  if (from > 0) readLine(reader, skipped);
}

}  // namespace

bool openLineReaderAtLine(LineReader& reader, const std::string& path, uint64_t from) {
  if (!openLineReaderAt(reader, path, from == 0 ? 0 : from - 1)) return false;
  skipToLineStart(reader, from);
  return true;
}

void openMemoryLineReaderAtLine(LineReader& reader, std::string_view data, uint64_t from) {
  openMemoryLineReader(reader, data, static_cast<size_t>(from == 0 ? 0 : from - 1));
  skipToLineStart(reader, from);
}

}  // namespace platform
