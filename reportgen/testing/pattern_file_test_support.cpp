/*
 * Scans names out of the reader, then numbers them in the catalog, one ScannedNames carrying names
 * and report through both steps.
 */
#include "reportgen/testing/pattern_file_test_support.h"

namespace reportgen {

ImageListReport readImageList(platform::LineReader& reader, ImageCatalog& catalog, ImageList& list,
                              RememberedNames* remembered) {
  ScannedNames scanned;
  scanned.report.opened = reader.opened;
  scanImageNamesFrom(reader, scanned);
  numberImageNames(scanned, catalog, list, remembered);
  return scanned.report;
}

}  // namespace reportgen
