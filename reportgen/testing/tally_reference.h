// Counting outcomes one at a time by comparing url texts: the plain rule
// that tallyImages (image_tallies.h) must give the same lists as.
#ifndef REPORTGEN_TESTING_TALLY_REFERENCE_H
#define REPORTGEN_TESTING_TALLY_REFERENCE_H

#include <cstdint>
#include <string_view>

#include "reportgen/catalog/image_catalog.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// Binary search in a list in ascending url order: index of the entry whose
// url equals `url`, or -1.
int32_t findImage(const ImageTallies& images, const ImageCatalog& catalog, std::string_view url);

// Counts one outcome of the image with link `link` in category `category`,
// its target value among the others: creates the category at the end of
// the list, or the image at its place in url order, when new.
void addImageOutcome(TallyList& tallies, const ImageCatalog& catalog, LinkId link, int32_t category,
                     bool correct, float targetValue = 0.0f);

}  // namespace reportgen

#endif
