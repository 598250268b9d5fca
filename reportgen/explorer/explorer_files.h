// When and where the explorer's files are written (see explorer_data.h):
// each architecture's data by a job beside its pages, the images, the
// pattern lists, the summary and the page itself at the end of the run,
// all in .\html where the overview goes.
#ifndef REPORTGEN_EXPLORER_FILES_H
#define REPORTGEN_EXPLORER_FILES_H

#include <cstdint>
#include <string>
#include <vector>

#include "platform/jobs.h"
#include "reportgen/catalog/image_catalog.h"
#include "reportgen/explorer/explorer_data.h"
#include "reportgen/tally/experiment_summary.h"

namespace reportgen {

// What the explorer keeps over the run.
struct ExplorerRecord {
  std::vector<ExplorerFile> patterns;  // the pattern lists of every run and kind, once
  bool patternsKept = false;
  std::vector<int32_t> architectures;  // whose data file is written, in order
};

// The folder of the data files, and the page.
constexpr const char* kExplorerFolder = ".\\html\\explore";
constexpr const char* kExplorerPage = ".\\html\\explore.html";

// Takes the pattern lists of the first architecture read: every
// architecture reads the same pattern files.
void keepPatternLists(ExplorerRecord& record, std::vector<ExplorerFile>& files);

// Where .\html is, makes .\html\explore and appends to `jobs` the job that
// writes the architecture's data from its files, which must outlive it.
void addArchitectureDataJob(ExplorerRecord& record, int32_t architecture,
                            const std::vector<ExplorerFile>& files,
                            std::vector<platform::Job>& jobs);

// Where .\html is, appends the jobs of the images, the pattern lists, the
// summary (kinds, architectures, class labels) and explore.html. The
// record, the summary and the catalog must outlive them; nothing may be
// added to the catalog until they have run.
void addExplorerEndJobs(ExplorerRecord& record, const ExperimentSummary& summary,
                        ImageCatalog& catalog, std::vector<platform::Job>& jobs);

// summary.js's one line: the kinds (indexes of the data files' kind
// fields), the architectures whose data is written, their names by the
// same place ("" without one) and every class's label as the project's
// pages give it ("0 zero", "class 7").
std::string explorerSummaryLine(const ExperimentSummary& summary,
                                const std::vector<int32_t>& architectures);

// label_issues.js's one line: the widths of its image and class codes,
// then per scope (each architecture of the summary, then "all") its state
// ("found", "noheldout", "noscores", "onehot", "toolarge") and its
// flagged images in rank order, each as its image (the link's place in url
// order, `ranks`), its given class and its suggested class.
std::string explorerLabelIssuesLine(const ExperimentSummary& summary,
                                    const platform::LargeVector<int32_t>& ranks);

// The file of an architecture's data, relative to explore.html.
std::string architectureDataFile(int32_t architecture);

}  // namespace reportgen

#endif
