// Confident learning over the run: each architecture's label issues found
// from its held-out score matrix as soon as it is read (and the matrix let
// go), its means added to the matrix of all architectures together, whose
// issues are found at the end. At most one matrix per scope is held.
#ifndef REPORTGEN_REPORT_LABEL_ISSUES_H
#define REPORTGEN_REPORT_LABEL_ISSUES_H

#include <cstdint>

#include "reportgen/read_architecture.h"
#include "reportgen/tally/experiment_summary.h"
#include "reportgen/tally/score_matrix.h"

namespace reportgen {

// The matrix of all architectures together over the run: made for a run of
// several architectures only, as a run's only architecture is all of them.
struct AllScores {
  ScoreMatrix matrix;
  bool made = false;
  bool heldOutSelected = false;
  bool someTooLarge = false;  // an architecture's matrix was: all's would lack its rows
  int64_t leftOut = 0;
};

// Finds the architecture's label issues into its summary, adds its means
// to all's unless `onlyArchitecture`, and lets its matrix go.
// The catalog gives the names of the images the overview lists.
void findArchitectureLabelIssues(ArchitectureInput& input, bool onlyArchitecture,
                                 const ImageCatalog& catalog, AllScores& all);

// All's label issues into the summary: the only architecture's own, or
// those of the mean of the architectures' means; all's matrix let go.
void findAllLabelIssues(AllScores& all, bool onlyArchitecture, const ImageCatalog& catalog,
                        ExperimentSummary& summary);

// The one line on standard error that names the scopes whose label issues
// were not looked for because their matrix would be too large; nothing
// when there is none.
void printLabelIssuesSkipped(const ExperimentSummary& summary);

}  // namespace reportgen

#endif
