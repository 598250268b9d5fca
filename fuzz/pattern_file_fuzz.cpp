// Fuzzes what the report reads from pattern files: the image list and the
// output-unit count, from the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/jobs.h"
#include "platform/line_reader.h"
#include "reportgen/input/pattern_file.h"
#include "reportgen/testing/image_names_test_support.h"
#include "reportgen/testing/pattern_file_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The readers on one thread: jobs run in turn, and no input pays for
  // starting helper threads.
  static const bool inTurn = (platform::setJobHelpers(0), true);
  (void)inTurn;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::LineReader reader;
  platform::openMemoryLineReader(reader, bytes);
  reportgen::ImageCatalog catalog = reportgen::makeImageCatalog("u/");
  reportgen::ImageList images;
  reportgen::ImageListReport report = reportgen::readImageList(reader, catalog, images);
  if (static_cast<int64_t>(images.size()) != report.names) std::abort();
  if (report.unquoted > report.names) std::abort();
  for (reportgen::ImageId name : images) {
    if (name < 0 || static_cast<size_t>(name) >= reportgen::imageCount(catalog)) std::abort();
    if (reportgen::imageNameText(catalog, name).size() > size) std::abort();
    const reportgen::LinkId link = reportgen::linkOf(catalog, name);
    if (link < 0 || static_cast<size_t>(link) >= reportgen::linkCount(catalog)) std::abort();
    if (reportgen::findLink(catalog, reportgen::linkText(catalog, link)) != link) std::abort();
  }

  platform::openMemoryLineReader(reader, bytes);
  reportgen::OutputUnitCount count = reportgen::readOutputUnitCount(reader);
  if (!count.found && count.count != 0) std::abort();
  return 0;
}
