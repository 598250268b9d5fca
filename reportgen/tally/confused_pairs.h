// Which categories the errors of one architecture were taken for, and by
// which images: gathered from its outcomes for the confusion page.
#ifndef REPORTGEN_CONFUSED_PAIRS_H
#define REPORTGEN_CONFUSED_PAIRS_H

#include <string>
#include <vector>

#include "reportgen/catalog/image_catalog.h"
#include "reportgen/tally/experiment_summary.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// The confused (target, output) pairs of the outcomes in `ranges`, most
// frequent first (then by target and output, "no winner" last), each with
// the share of the target's patterns among them and up to
// kMaxConfusedImages images taken for that output most often (then in url
// order). Image links are the catalog's, as on the other pages.
std::vector<ConfusedPair> collectConfusedPairs(const PatternOutcomes& outcomes,
                                               const OutcomeRanges& ranges,
                                               const ImageCatalog& catalog);

}  // namespace reportgen

#endif
