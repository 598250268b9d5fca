// Every number of the overview as CSV files beside it (RFC 4180, CR LF,
// header row), for pandas, R or a spreadsheet. Column names are fixed:
// scripts rely on them.
#ifndef REPORTGEN_REPORT_CSV_H
#define REPORTGEN_REPORT_CSV_H

#include <string>
#include <vector>

#include "platform/files.h"
#include "reportgen/catalog/image_catalog.h"
#include "reportgen/figures/architecture_comparison.h"
#include "reportgen/input/class_names.h"
#include "reportgen/tally/experiment_summary.h"
#include "reportgen/tally/image_facts.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// runs.csv: architecture, kind, run (1 to runs), patterns, wrong, no_winner,
// error_rate, then the run's accuracy, macro precision, recall and F1,
// weighted F1 and Cohen's kappa (figures/class_metrics.h), then its top-2, 3
// and 5 accuracy, ECE, MCE, Brier score and log loss
// (figures/score_figures.h).
bool writeRunsCsv(const std::string& path, const ExperimentSummary& summary, int32_t runs);

// architectures.csv: per architecture and kind the pooled error rate with
// its 95 % interval, the spread over runs, whether it is the best, then the
// pooled accuracy, macro precision, recall and F1, weighted F1 and kappa,
// then the pooled figures beyond the winner as runs.csv has them.
bool writeArchitecturesCsv(const std::string& path, const ExperimentSummary& summary,
                           const std::vector<KindComparison>& comparisons);

// comparisons.csv: per kind, every other architecture with patterns against
// the best: the exact paired test, then the tests over the runs
// (run_comparison.h), empty where they give no value.
bool writeComparisonsCsv(const std::string& path, const ExperimentSummary& summary,
                         const std::vector<KindComparison>& comparisons);

// ranks.csv: per kind, every architecture with patterns of it, its mean
// rank over the runs in which all of them have patterns, and Friedman's
// test of the kind (the same on each of its rows; empty when untested).
bool writeRanksCsv(const std::string& path, const ExperimentSummary& summary,
                   const std::vector<KindComparison>& comparisons);

// confusions.csv: per architecture, kind, run and (target, output) class
// pair with patterns, their count, and the two classes' names; classes from
// 0, no winner empty, a class without a name an empty name.
bool writeConfusionsCsv(const std::string& path, const ExperimentSummary& summary);

// calibration.csv: per architecture and kind whose calibration is defined,
// the 15 bins of its reliability diagram pooled over the runs (bin from 0,
// its edges, the winners in it, those right and their mean winning value,
// empty for an empty bin), and the architecture's name.
bool writeCalibrationCsv(const std::string& path, const ExperimentSummary& summary);

// label_issues.csv: per scope (each architecture, then "all"), the images
// whose given class confident learning doubts, in rank order: the image's
// first name and link, its given class and the suggested one with their
// names, its mean held-out score of the given class (self_confidence), the
// normalised margin, its rank from 1 and the scope's name. A scope whose
// issues were not looked for has no rows.
bool writeLabelIssuesCsv(const std::string& path, const ExperimentSummary& summary,
                         const ImageCatalog& catalog);

// classes.csv: per architecture, kind and class (every class of the
// matrix, from 0) its name, patterns, predictions and correct ones, the
// precision and recall with their 95 % intervals and F1, pooled over the
// runs; undefined figures empty.
bool writeClassesCsv(const std::string& path, const ExperimentSummary& summary);

// images.csv, written as the run goes: the image tallies of every
// architecture, then of all together ("all"); within each, the images in
// the order they were first read (an image in several categories, by
// category). Each row ends with the image's facts (image_facts.h): the
// output class it was mistaken for most often and how often, and the mean
// and the largest winning value of its wrong outcomes; then the mean and
// the smallest target value of all its outcomes.
struct ImagesCsv {
  platform::FileWriter file;
  std::string path;
  bool open = false;
  bool failed = false;
  std::vector<ImageId> firstNameOfLink;  // by link: the first name that gave it
  size_t namesSeen = 0;
};

// Creates the file with its header; false (reported) when it cannot be.
bool openImagesCsv(ImagesCsv& csv, const std::string& path);

// The rows of some tally lists, one list after the other: one row per
// image, with its scope ("3", "all") and its category's class index and
// name (empty without one). Several lists at once are formatted side by
// side.
struct ImageScope {
  std::string scope;
  std::string name;  // scope_name: the architecture's name, "all" for all together
  const TallyList* tallies;
  const ImageFactsList* facts = nullptr;  // what the wrong outcomes were taken for
};
bool appendImageRows(ImagesCsv& csv, const std::vector<ImageScope>& scopes,
                     const ImageCatalog& catalog, const ClassNames& names);

bool closeImagesCsv(ImagesCsv& csv);

}  // namespace reportgen

#endif
