// .\html\Architecture_<n>\confusions.html: what the errors of one
// architecture were taken for, one section per file kind, the held-out
// kinds first: its confusion matrix, and the confused class pairs, most
// frequent first, each with the images taken for that class most often.
#ifndef REPORTGEN_CONFUSIONS_PAGE_H
#define REPORTGEN_CONFUSIONS_PAGE_H

#include <string>
#include <vector>

#include "reportgen/input/class_names.h"
#include "reportgen/tally/experiment_summary.h"
#include "reportgen/util/confusion_matrix.h"

namespace reportgen {

// One file kind's section: its confused pairs and its matrix, both pooled
// over the runs.
struct KindConfusions {
  std::string kind;
  std::vector<ConfusedPair> pairs;
  ConfusionTable table;
};

// Writes the page (HTML5, UTF-8) for `arch` (named as the project's pages
// name it), a section per element of `kinds` in that order, each class
// named by its index and its name where `names` has one. Reports a failure
// on standard error and returns false when the page cannot be written.
bool writeConfusionsPage(const std::string& path, const ArchitectureSummary& arch,
                         const std::vector<KindConfusions>& kinds, const ClassNames& names);

}  // namespace reportgen

#endif
