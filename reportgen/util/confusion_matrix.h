// The confusion matrix of one architecture and file kind as the project's
// pages show it (the overview for the best architecture, every confusion
// page for its own): the classes by name on both axes, each cell's count
// with its share of the row beside it, the cells shaded by that share, and
// every count that is not 0 a link to exactly its patterns in the explorer.
#ifndef REPORTGEN_CONFUSION_MATRIX_H
#define REPORTGEN_CONFUSION_MATRIX_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "reportgen/util/explorer_links.h"

namespace reportgen {

// Counts pooled over the runs of one kind. Row = target class, column =
// output class, both by index.
struct ConfusionTable {
  std::vector<std::string> labels;           // by class index: "0 zero", "class 7"
  std::vector<std::vector<int64_t>> counts;  // [target][output]
  std::vector<int64_t> noWinner;             // [target]: no output value above 0
  std::vector<int64_t> beyond;               // [target]: an output beyond the classes
};

// Beyond this many classes a matrix is no longer read as a picture: the
// pages list the confused pairs instead and say why.
constexpr size_t kMostMatrixClasses = 50;

// The matrix as a table with `id`; `patterns` (its architecture and kind)
// is the view each cell's link narrows to the cell's target and output,
// from a page `toHtml` away from .\html.
void writeConfusionMatrix(platform::FileWriter& page, const ConfusionTable& table,
                          const PatternView& patterns, std::string_view toHtml,
                          const std::string& id);

// The line that stands where a matrix of more classes would: why there is
// none, and where the confusions are instead.
void writeNoMatrixLine(platform::FileWriter& page, size_t classes);

}  // namespace reportgen

#endif
