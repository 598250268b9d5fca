// Fuzzes the line reader: the lines it delivers, joined with the line ends
// it dropped, must give back the input exactly.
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

  return 0;
}
