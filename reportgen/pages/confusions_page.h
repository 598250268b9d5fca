// .\html\Architecture_<n>\confusions.html: what the errors of one
// architecture were taken for — the confused class pairs, most frequent
// first, each with the images taken for that class most often.
#ifndef REPORTGEN_CONFUSIONS_PAGE_H
#define REPORTGEN_CONFUSIONS_PAGE_H

#include <string>
#include <vector>

#include "reportgen/input/class_names.h"
#include "reportgen/tally/experiment_summary.h"

namespace reportgen {

// Writes the page (HTML5, UTF-8), each class named by its index and its
// name where `names` has one. Reports a failure on standard error and
// returns false when the page cannot be written.
bool writeConfusionsPage(const std::string& path, int32_t architecture,
                         const std::vector<ConfusedPair>& pairs, const ClassNames& names);

}  // namespace reportgen

#endif
