#include "csv_pieces.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "platform/jobs.h"

namespace predimport {

namespace {

// Below this, one read; above, parts of the file are read side by side,
// each through a file opened for it (a page cache copy of tens of
// megabytes takes several milliseconds per thread).
constexpr size_t kPartRead = size_t{1} << 20;

// Reads `size` bytes of the file from `offset` into `into`: the number of
// bytes read, or -1 on an error.
int64_t readPart(const std::string& path, uint64_t offset, char* into, size_t size) {
  std::FILE* part = platform::openFileForReading(path);
  if (!part) return -1;
  int64_t got = -1;
  if (platform::seekFile(part, offset)) {
    got = static_cast<int64_t>(std::fread(into, 1, size, part));
    if (std::ferror(part)) got = -1;
  }
  std::fclose(part);
  return got;
}

// Fills `room` bytes at `into` from a regular file of known size, in parts
// side by side. False on an error.
bool readParts(CsvFile& file, char* into, size_t room, size_t& got) {
  const uint64_t left = file.size > file.offset ? file.size - file.offset : 0;
  const size_t want = static_cast<size_t>(std::min<uint64_t>(room, left));
  const size_t parts = std::max<size_t>(1, std::min<size_t>(want / kPartRead, 8));
  std::vector<int64_t> gots(parts, 0);
  std::vector<platform::Job> jobs;
  for (size_t k = 0; k < parts; ++k) {
    const size_t from = want / parts * k;
    const size_t size = k + 1 == parts ? want - from : want / parts;
    jobs.push_back({[&file, &gots, into, from, size, k] {
                      gots[k] = readPart(file.path, file.offset + from, into + from, size);
                      return true;
                    },
                    ""});
  }
  platform::runJobs(std::move(jobs));
  got = 0;
  for (size_t k = 0; k < parts; ++k) {
    if (gots[k] < 0) return false;
    got += static_cast<size_t>(gots[k]);
    // A file that shrank meanwhile ends where the first part came short.
    const size_t size = k + 1 == parts ? want - want / parts * k : want / parts;
    if (static_cast<size_t>(gots[k]) < size) break;
  }
  file.offset += got;
  return true;
}

size_t countQuotes(const char* data, size_t size) {
  size_t count = 0;
  const char* const end = data + size;
  for (const char* at = data; (at = static_cast<const char*>(std::memchr(at, '"', end - at))); ++at)
    ++count;
  return count;
}

}  // namespace

bool openCsvFile(CsvFile& file, const std::string& path) {
  closeCsvFile(file);
  file = CsvFile();
  file.file = platform::openFileForReading(path);
  file.path = path;
  if (file.file) file.size = platform::fileSize(path);
  return file.file != nullptr;
}

void openCsvMemory(CsvFile& file, std::string_view data) {
  closeCsvFile(file);
  file = CsvFile();
  file.memory = data.data();
  file.memoryLeft = data.size();
}

void closeCsvFile(CsvFile& file) {
  if (file.file) std::fclose(file.file);
  file.file = nullptr;
}

StretchPlan planStretches(const char* data, size_t size, bool inputEnds, size_t count) {
  StretchPlan plan;
  if (count == 0) count = 1;
  // The quotes before each of `count` equal parts, counted side by side.
  std::vector<size_t> bounds(count + 1);
  for (size_t k = 0; k <= count; ++k) bounds[k] = size / count * k + std::min(k, size % count);
  std::vector<size_t> quotes(count, 0);
  std::vector<platform::Job> jobs;
  for (size_t k = 0; k < count; ++k)
    jobs.push_back({[&, k] {
                      quotes[k] = countQuotes(data + bounds[k], bounds[k + 1] - bounds[k]);
                      return true;
                    },
                    ""});
  platform::runJobs(std::move(jobs));

  // The end: after the last line end with an even number of quotes before it.
  size_t parity = 0;
  for (size_t q : quotes) parity ^= q & 1;
  plan.end = size;
  if (!inputEnds) {
    plan.end = 0;
    for (size_t at = size; at > 0; --at) {
      const char c = data[at - 1];
      if (c == '"') {
        parity ^= 1;
      } else if (c == '\n' && parity == 0) {
        plan.end = at;
        break;
      }
    }
  }
  // Each further stretch starts after the first record end in its part.
  plan.starts.push_back(0);
  parity = quotes[0] & 1;
  for (size_t k = 1; k < count; ++k) {
    size_t at = bounds[k];
    size_t inside = parity;
    for (; at < plan.end; ++at) {
      if (data[at] == '"')
        inside ^= 1;
      else if (data[at] == '\n' && inside == 0)
        break;
    }
    if (at + 1 < plan.end && at + 1 > plan.starts.back()) plan.starts.push_back(at + 1);
    parity ^= quotes[k] & 1;
  }
  return plan;
}

bool readMore(CsvFile& file) {
  platform::LargeVector<char>& buffer = file.buffer;
  if (file.used > 0) {
    // Bytes handed out before the mark was looked for: the input's start
    // is gone, and a mark now at the buffer's front is no byte order mark.
    file.started = true;
    std::memmove(buffer.data(), buffer.data() + file.used, file.filled - file.used);
    file.filled -= file.used;
    file.used = 0;
  }
  if (file.atEnd) return true;
  if (buffer.size() < file.readSize) buffer.resize(file.readSize);
  if (file.filled > buffer.size() / 2) buffer.resize(2 * buffer.size());
  const size_t room = buffer.size() - file.filled;
  size_t got = 0;
  if (file.file && file.size > 0) {
    // A regular file: its size tells where it ends.
    if (!readParts(file, buffer.data() + file.filled, room, got)) file.readError = true;
    file.atEnd = got < room;
  } else if (file.file) {
    got = std::fread(buffer.data() + file.filled, 1, room, file.file);
    if (got < room) {
      file.readError = std::ferror(file.file) != 0;
      file.atEnd = true;
    }
  } else {
    got = std::min(room, file.memoryLeft);
    std::memcpy(buffer.data() + file.filled, file.memory, got);
    file.memory += got;
    file.memoryLeft -= got;
    file.atEnd = file.memoryLeft == 0;
  }
  file.filled += got;
  if (!file.started && (file.filled >= 3 || file.atEnd)) {
    file.started = true;
    if (file.filled >= 3 && std::memcmp(buffer.data(), "\xEF\xBB\xBF", 3) == 0) {
      std::memmove(buffer.data(), buffer.data() + 3, file.filled - 3);
      file.filled -= 3;
    }
  }
  return !file.readError;
}

}  // namespace predimport
