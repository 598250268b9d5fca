// A pattern file's image list read and numbered in one call from any
// reader, memory included, as the tests and the fuzzer read it.
#ifndef REPORTGEN_PATTERN_FILE_TEST_SUPPORT_H
#define REPORTGEN_PATTERN_FILE_TEST_SUPPORT_H

#include "platform/line_reader.h"
#include "reportgen/catalog/image_catalog.h"
#include "reportgen/input/pattern_file.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// scanImageNamesFrom, then numberImageNames: the names of the reader's
// source appended to the list, numbered in `catalog`, with `remembered` as
// numberImageNames takes it.
ImageListReport readImageList(platform::LineReader& reader, ImageCatalog& catalog, ImageList& list,
                              RememberedNames* remembered = nullptr);

}  // namespace reportgen

#endif
