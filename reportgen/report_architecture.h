// The pages of one network architecture, and its share of the global
// tallies.
#ifndef REPORTGEN_REPORT_ARCHITECTURE_H
#define REPORTGEN_REPORT_ARCHITECTURE_H

#include <cstdint>
#include <string>

#include "platform/jobs.h"
#include "reportgen/catalog/image_catalog.h"
#include "reportgen/command_line.h"
#include "reportgen/read_architecture.h"
#include "reportgen/tally/experiment_summary.h"
#include "reportgen/tally/image_facts.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// One architecture on its way to its pages: what was read, its ranked
// tallies and the jobs that write its pages from them (which refer to both,
// so the record stays in place until they have run).
struct ArchitectureReport {
  ArchitectureInput input;
  TallyList tallies;
  ImageFactsList facts;  // of images.csv's rows
  std::vector<platform::Job> pages;
};

// Writes the statistics page of one architecture into
// .\html\Architecture_<n> (which it creates), counts its outcomes into its
// own tallies and, unless it is the run's only architecture, into the
// global ones (which stay in url order), ranks its
// own, fills in the image counts of its summary, and leaves in
// `report.pages` the jobs that write its worst-image, distribution, category
// and confusion pages, printing what writing them in turn prints; the
// confusion page names the classes by `names`, which must outlive the jobs.
// Returns false when the statistics page could not be written.
bool reportArchitecture(TallyList& globalTallies, ImageCatalog& catalog, ArchitectureReport& report,
                        const ReportSettings& settings, const ClassNames& names);

}  // namespace reportgen

#endif
