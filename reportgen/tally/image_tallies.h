// Per-image counters grouped by category: how often each image was
// classified, and how often wrongly.
#ifndef REPORTGEN_IMAGE_TALLIES_H
#define REPORTGEN_IMAGE_TALLIES_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reportgen/catalog/image_catalog.h"
#include "reportgen/report_types.h"

namespace reportgen {

// The link text of an image: backslashes become slashes, blanks are
// removed, everything up to and including the first colon is dropped, and
// the rest follows the PatternURL directly.
std::string imageUrl(std::string_view imageName, std::string_view patternUrl);

// The same, appended to `link` (which keeps its capacity between calls).
void appendImageUrl(std::string& link, std::string_view imageName, std::string_view patternUrl);

// Byte-wise (unsigned) order of link texts, shorter first on a tie.
bool urlBefore(std::string_view a, std::string_view b);

// Binary search in a list in ascending url order: index of the entry whose
// url equals `link`, or -1.
int32_t findImage(const ImageTallies& images, std::string_view link);

// Counts one outcome of the image `link` in category `category`: creates
// the category at the end of the list, or the image at its place in url
// order, when new. A new entry keeps the view `link`, so its text must
// outlive the list.
void addImageOutcome(TallyList& tallies, std::string_view link, int32_t category, bool correct);

// Counts every outcome into both lists (the global ones second, with the
// same link, category and correctness) and prints "Generar detalles: "
// and one progress number per outcome. The lists end exactly as repeated
// addImageOutcome calls with the catalog's links leave them, at n log n
// cost. Every outcome's image must be registered in `catalog`, which
// keeps the url order of its links for the next call.
void tallyImages(TallyList& globalTallies, TallyList& architectureTallies,
                 const PatternOutcomes& outcomes, ImageCatalog& catalog);

// The same for one list alone.
void tallyImages(TallyList& tallies, const PatternOutcomes& outcomes, ImageCatalog& catalog);

}  // namespace reportgen

#endif
