// Per-image counters grouped by category: how often each image was
// classified, and how often wrongly.
#ifndef REPORTGEN_IMAGE_TALLIES_H
#define REPORTGEN_IMAGE_TALLIES_H

#include "reportgen/catalog/image_catalog.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// Counts every outcome into both lists (the global ones second, with the
// same link, category and correctness; none without them) and prints "Generar detalles: "
// and one progress number per outcome. A new category goes to the end of
// the list, a new image to its place in the url order of its category, an
// image known there counts once more: the lists end as counting one
// outcome after the other would leave them, at n log n cost. Every
// outcome's image must be registered in `catalog`, which keeps the url
// order of its links for the next call.
void tallyImages(TallyList* globalTallies, TallyList& architectureTallies,
                 const PatternOutcomes& outcomes, ImageCatalog& catalog);

}  // namespace reportgen

#endif
