// Fuzzes the line reader: the lines it delivers, joined with the line ends
// it dropped, must give back the input exactly; and skipping to the lines
// that hold a text must give what reading every line and keeping those
// gives, ending in the same state.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/line_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  platform::LineReader reader;
  platform::openMemoryLineReader(reader, input);
  std::string rebuilt;
  std::string_view line;
  size_t pos = 0;
  while (platform::readLine(reader, line)) {
    rebuilt.append(line.data(), line.size());
    pos += line.size();
    if (pos < input.size() && input[pos] == '\r' && pos + 1 < input.size() &&
        input[pos + 1] == '\n') {
      rebuilt += "\r\n";
      pos += 2;
    } else if (pos < input.size() && input[pos] == '\n') {
      rebuilt += "\n";
      pos += 1;
    } else if (!reader.atEnd) {
      std::abort();  // a line that neither ends in a line end nor at the end
    }
  }
  if (rebuilt != input) std::abort();

  // The needle is taken from the input's first bytes (up to the first LF,
  // at most 4 bytes, a CR among them), so the fuzzer can steer it.
  size_t needleSize = 0;
  while (needleSize < 4 && needleSize < input.size() && input[needleSize] != '\n') ++needleSize;
  const std::string needle = input.substr(0, needleSize);
  platform::LineReader every;
  platform::LineReader holding;
  platform::openMemoryLineReader(every, input);
  platform::openMemoryLineReader(holding, input);
  for (;;) {
    std::string_view expected;
    bool gotExpected = false;
    while (!every.atEnd) {
      if (!platform::readLine(every, expected)) break;
      if (expected.find(needle) != std::string_view::npos) {
        gotExpected = true;
        break;
      }
    }
    std::string_view got;
    const bool gotLine = !holding.atEnd && platform::readLineHolding(holding, needle, got);
    if (gotLine != gotExpected || every.atEnd != holding.atEnd || every.begin != holding.begin)
      std::abort();
    if (!gotLine) break;
    if (got != expected) std::abort();
  }
  return 0;
}
