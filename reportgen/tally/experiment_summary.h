// What the experiment overview and the confusion pages show beyond the
// per-architecture pages: counts per result file, per category and per
// confused class pair, gathered while the architectures are reported.
#ifndef REPORTGEN_EXPERIMENT_SUMMARY_H
#define REPORTGEN_EXPERIMENT_SUMMARY_H

#include <cstdint>
#include <string>
#include <vector>

#include "reportgen/input/class_names.h"
#include "reportgen/tally/scope_label_issues.h"
#include "reportgen/tally/score_counts.h"
#include "reportgen/util/confusion_matrix.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// One result file: the blocks with a target class, how many of them were
// wrong (a block without a winner is wrong) and how many had no winner, and
// what the figures beyond the winner need of them.
struct RunCounts {
  int32_t run = 0;
  int64_t blocks = 0;
  int64_t wrong = 0;
  int64_t noWinner = 0;
  ScoreCounts scores = {};
};

// How often one result file's blocks of target class `target` were decoded
// as `output` (-1: no winner; it may lie outside the matrix).
struct FileConfusion {
  size_t kind = 0;  // index into the summary's kinds
  int32_t run = 0;
  int32_t target = 0;
  int32_t output = 0;
  int64_t count = 0;
};

// The result files of one file kind ("train", "test", "vali") of one
// architecture, in run order.
struct KindRuns {
  std::string kind;
  std::vector<RunCounts> runs;
};

struct ArchitectureSummary {
  int32_t architecture = 0;
  std::string name;                       // from res/architectures.txt; "" when unnamed
  std::vector<KindRuns> kinds;            // the selected kinds, in order
  std::vector<int64_t> categoryPatterns;  // per class index: patterns, no winner included
  std::vector<int64_t> categoryCorrect;   // per class index: classified as their class
  std::vector<FileConfusion> confusions;  // by kind, run, target, output; counts above 0
  std::vector<int32_t> categoryOrder;     // class index of each category as the pages number them
  std::vector<bool> categoryPageShowsImages;    // by category, in page order: its page is not empty
  std::vector<int64_t> categoryPageThumbnails;  // by category, in page order
  int64_t partialPageThumbnails = 0;            // errors_partial.html
  int64_t allPageThumbnails = 0;                // errors_all.html
  int64_t images = 0;                           // distinct images (per category)
  int64_t imagesNeverFailed = 0;
  int64_t imagesAlwaysFailed = 0;
  ScopeLabelIssues labelIssues;  // from its held-out scores
};

// The indexes of `kinds` in the order the project's own pages show them:
// the held-out kinds first, test, vali, then train, which measures the fit
// to the training data rather than how well a model generalises.
std::vector<size_t> kindsHeldOutFirst(const std::vector<std::string>& kinds);

// How the project's own pages name an architecture, not yet HTML-escaped:
// the label "3 svc" where it has a name and "3" where it has none, for
// cells and charts; the title "3 svc" or "Architecture 3", for headings
// and running text. A name beyond 1000 bytes is cut (util/shown_name.h).
std::string architectureLabel(const ArchitectureSummary& arch);
std::string architectureTitle(const ArchitectureSummary& arch);

// Where the global pages of the run are, for the overview's links.
struct GlobalPages {
  std::string worstPartialName;               // "worst" + fifth argument + ".html"
  int32_t categoryPages = 0;                  // goodCategory1.html ... N
  std::vector<int32_t> categoryOrder;         // class index of each global category, in page order
  std::vector<bool> categoryPageShowsImages;  // by global category, in page order
  std::vector<int64_t> categoryPageThumbnails;  // by global category, in page order
  int64_t partialPageThumbnails = 0;            // worst<rows>.html
  int64_t allPageThumbnails = 0;                // worstAll.html
};

// What the report is of, as the overview's first lines say it: the call
// and where it ran.
struct ReportDescription {
  std::vector<std::string> arguments;  // the eight, as given
  std::string folder;                  // the working folder, absolute; "" when unknown
  int32_t runs = 0;                    // as read
  int64_t first = 0, last = 0;         // architectures, as read
  std::vector<std::string> kinds;      // the selected file kinds
  std::string patternUrl;
  std::string program;  // "reportgen <version>"
};

// The patterns of one run's pattern files as their headers count them
// (readPatternCount), -1 where a file cannot be read or gives no count:
// what the tests over the runs weigh the runs' test sets against their
// training sets with.
struct RunPatterns {
  int32_t run = 0;
  int64_t train = -1;          // .\pat\train<run>.pat, selected or not
  std::vector<int64_t> kinds;  // per selected kind: .\pat\<kind><run>.pat
};

struct ExperimentSummary {
  std::vector<ArchitectureSummary> architectures;
  std::vector<RunPatterns> runPatterns;  // runs 1 to the last one read, in order
  GlobalPages globalPages;
  ClassNames classNames;  // from .\pat\classes.txt, where there is one
  ReportDescription about;
  ScopeLabelIssues allLabelIssues;  // from the architectures' mean held-out scores
};

// Fills in the patterns and the correct answers per class of `classes`
// from the summary's confusions: every block with a target class counts,
// those without a winner (and with an output beyond the classes) as wrong,
// as in every other number of the report's own.
void countClasses(ArchitectureSummary& summary, size_t classes);

// The mean and the sample standard deviation of a figure over the runs
// where it is defined (NaN values are left out): the mean NaN without such
// a run, the deviation NaN with fewer than two.
struct FigureSpread {
  double mean = 0;
  double sd = 0;
  int32_t runs = 0;
};

FigureSpread figureSpread(const std::vector<double>& values);

// Statistics of the per-run error rates of one kind of one architecture.
struct ErrorRateSpread {
  int64_t blocks = 0;  // pooled over the runs
  int64_t wrong = 0;
  double pooledRate = 0;  // percent (see spreadOf); NaN without blocks
  FigureSpread overRuns;  // of the rates of the runs that have blocks
  int32_t bestRun = 0;    // lowest error rate (first of equals); 0 if none
  double bestRate = 0;
  int32_t worstRun = 0;  // highest error rate (first of equals); 0 if none
  double worstRate = 0;
};

// Rates in percent, or as fractions with a scale of 1.
ErrorRateSpread errorRateSpread(const KindRuns& kind, double scale = 100.0);

// One confused class pair of an architecture: patterns of target class
// `target` that were taken for `output` (-1: no output value above 0).
struct ConfusedImage {
  std::string url;
  int32_t count = 0;
};

struct ConfusedPair {
  int32_t target = 0;
  int32_t output = 0;
  int64_t count = 0;
  int64_t targetPatterns = 0;         // all patterns of the target class
  std::vector<ConfusedImage> images;  // most often first, at most kMaxImages
};

constexpr size_t kMaxConfusedImages = 8;

// The confusion matrix of one kind (an index into arch.kinds), its counts
// pooled over the runs, the classes labelled by index and name.
ConfusionTable confusionTableOf(const ArchitectureSummary& arch, size_t kind,
                                const ClassNames& names);

// Counts the images of ranked tallies that never failed and that failed
// in every appearance.
void countImages(const TallyList& tallies, ArchitectureSummary& summary);

}  // namespace reportgen

#endif
