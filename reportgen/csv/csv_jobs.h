// When the CSV files beside the overview are written: images.csv as the
// architectures come, an architecture's rows by a job beside its pages, and
// the rest at the end of the run, in .\html where the global pages go.
#ifndef REPORTGEN_CSV_JOBS_H
#define REPORTGEN_CSV_JOBS_H

#include <cstdint>
#include <vector>

#include "platform/jobs.h"
#include "reportgen/catalog/image_catalog.h"
#include "reportgen/csv/report_csv.h"
#include "reportgen/figures/architecture_comparison.h"
#include "reportgen/tally/experiment_summary.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// Creates .\html\images.csv with its header once .\html exists (the first
// statistics page makes it), and tries that only once: false (reported)
// when it could not be created.
bool openImagesCsvWhereHtmlIs(ImagesCsv& csv);

// When images.csv is open, appends to `jobs` the job that writes the rows
// of an architecture's ranked tallies, with its image facts, into it. The
// tallies, the facts, the catalog and the names must outlive the job.
void addImageRowsJob(ImagesCsv& csv, int32_t architecture, const std::string& name,
                     const TallyList& tallies, const ImageFactsList& facts,
                     const ImageCatalog& catalog, const ClassNames& names,
                     std::vector<platform::Job>& jobs);

// Where .\html is (nowhere else), appends the jobs of the end of the run:
// the last rows of images.csv (`lastRows`: the last architecture's, then
// all together) and its closing, then runs.csv, architectures.csv,
// comparisons.csv, ranks.csv, confusions.csv, classes.csv, calibration.csv and
// label_issues.csv. False when
// images.csv could not be created. What the jobs read must outlive them.
bool addEndCsvJobs(ImagesCsv& images, std::vector<ImageScope> lastRows,
                   const ExperimentSummary& summary, const std::vector<KindComparison>& comparisons,
                   int32_t runs, const ImageCatalog& catalog, std::vector<platform::Job>& jobs);

}  // namespace reportgen

#endif
