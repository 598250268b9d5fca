// Fuzzes what the report reads from pattern files: the image list and the
// output-unit count, from the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/line_reader.h"
#include "reportgen/pattern_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::LineReader reader;
  platform::openMemoryLineReader(reader, bytes);
  reportgen::ImageList images;
  reportgen::ImageListReport report = reportgen::readImageList(reader, images);
  if (static_cast<int64_t>(images.size()) != report.names) std::abort();
  if (report.unquoted > report.names) std::abort();
  for (const reportgen::ImageName& name : images)
    if (!name || name->size() > size) std::abort();

  platform::openMemoryLineReader(reader, bytes);
  reportgen::OutputUnitCount count = reportgen::readOutputUnitCount(reader);
  if (!count.found && count.count != 0) std::abort();
  return 0;
}
