// The pages of one network architecture, and its share of the global
// tallies.
#ifndef REPORTGEN_REPORT_ARCHITECTURE_H
#define REPORTGEN_REPORT_ARCHITECTURE_H

#include <cstdint>
#include <functional>
#include <string>

#include "experiment_summary.h"
#include "image_catalog.h"
#include "report_types.h"

namespace reportgen {

// The directory of an architecture's pages below .\html: "Architecture_<n>".
std::string architectureDirectoryName(int32_t architecture);

// The largest image list of any category, starting from `limit`
// (unsigned comparison, so a negative limit counts as a very large one).
uint32_t longestImageList(const TallyList& tallies, uint32_t limit);

// The row limit of an architecture's errors_all page: the longest global
// list, or the partial limit when that is longer (as a signed count, the
// bits unchanged).
int32_t allRowsLimit(const TallyList& globalTallies, uint32_t partialRowLimit);

// Builds the failure-rate histogram of ranked tallies and prints its lines
// ("Creando Indices", one "ERROR:" per percentage outside 0..100,
// "Indices creados", then "<percentage> -- <count>" per entry).
ErrorHistogram buildHistogram(const TallyList& tallies);

// Writes the statistics, worst-image, distribution and category pages of
// one architecture into .\html\Architecture_<n>, and adds its outcomes to
// the global tallies (which stay in url order). Returns false when any
// page could not be written; the remaining pages are written regardless.
// With a summary, also fills in its image counts and writes the confusion
// page, where the architecture's directory exists. With `ranked` (for a
// run's only architecture, whose tallies are the global ones; empty on
// entry), its outcomes are counted into `ranked` alone, ranked as its pages
// show them; the global tallies are left as they are. `alsoWrite`, when
// given, is called with the ranked lists once they are ranked, to start
// further pages from them alongside the architecture's own.
bool reportArchitecture(TallyList& globalTallies, ImageCatalog& catalog,
                        const ConfusionMatrix& matrix, const PatternOutcomes& outcomes,
                        uint32_t partialRowLimit, int32_t architecture, int32_t runs,
                        ArchitectureSummary* summary = nullptr, TallyList* ranked = nullptr,
                        const std::function<void(const TallyList&)>& alsoWrite = {});

// Counts the images of ranked tallies that never failed and that failed
// in every appearance.
void countImages(const TallyList& tallies, ArchitectureSummary& summary);

}  // namespace reportgen

#endif
