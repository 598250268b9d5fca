// The pages over all architectures together, written after the last one.
#ifndef REPORTGEN_GLOBAL_PAGES_H
#define REPORTGEN_GLOBAL_PAGES_H

#include <vector>

#include "platform/jobs.h"
#include "reportgen/catalog/image_catalog.h"
#include "reportgen/tally/experiment_summary.h"
#include "reportgen/util/report_settings.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// Ranks every global category, then gives the jobs that print the end
// phase's lines (a note on a row limit with path characters, one
// "Realizando ordenacion burbuja..." per category, "Generando Peores total
// y parcial.") and write .\html\worst<rows>.html, .\html\worstAll.html
// (no category's rows cut) and .\html\goodCategory<k>.html for every
// category. With `ranked` (a run's only architecture, whose ranked lists
// hold exactly what the global ones do) the pages come from those lists and
// the global ones are not ranked again. The lists and the catalog must
// outlive the jobs.
std::vector<platform::Job> globalPageJobs(TallyList& globalTallies, const TallyList* ranked,
                                          const ImageCatalog& catalog,
                                          const ReportSettings& settings);

// Where those pages are, for the overview's links, from the ranked lists
// they are written from.
GlobalPages describeGlobalPages(const TallyList& ranked, const ReportSettings& settings);

}  // namespace reportgen

#endif
