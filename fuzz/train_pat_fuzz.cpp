// Fuzzes the annotated pattern file reader of the fold writer.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foldwright/pattern_set.h"
#include "platform/line_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::LineReader reader;
  platform::openMemoryLineReader(reader, bytes);
  foldwright::PatternSet set(3);
  std::vector<std::string> notes;
  foldwright::readPatternLines(set, reader, notes);
  // A record takes at least one line, and no text can be longer than the input.
  if (set.patterns.size() > size + 1) std::abort();
  for (const foldwright::PatternRecord& r : set.patterns) {
    if (r.number.size() > size || r.imageReference.size() > size) std::abort();
    if (r.inputValues.size() > size || r.outputValues.size() > size) std::abort();
  }
  if (set.inputUnitsText.size() > size || set.outputUnitsText.size() > size) std::abort();
  return 0;
}
