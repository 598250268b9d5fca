// The sections of .\html\index.html, each written by a file of its own:
// the error rates and comparisons per file kind, the images and pages of
// each architecture, and the categories (their success and their numbers).
#ifndef REPORTGEN_OVERVIEW_SECTIONS_H
#define REPORTGEN_OVERVIEW_SECTIONS_H

#include <string>
#include <vector>

#include "platform/files.h"
#include "reportgen/figures/architecture_comparison.h"
#include "reportgen/tally/experiment_summary.h"

namespace reportgen {

// What the report is of: the command line, the working folder, the runs,
// architectures and file kinds, the image URL, the program and the time.
void writeAboutSection(platform::FileWriter& page, const ReportDescription& about);

// Per kind: the error rates with their intervals and spread over runs, the
// interval chart and the paired comparison with the best.
void writeRateSections(platform::FileWriter& page, const ExperimentSummary& summary,
                       const std::vector<KindComparison>& comparisons);

// The confusion matrix of the best architecture on the first held-out kind
// there is (test, else vali); nothing without a held-out kind.
void writeBestMatrixSection(platform::FileWriter& page, const ExperimentSummary& summary,
                            const std::vector<KindComparison>& comparisons);

// The success of every class per architecture, and which category number
// each class has on the statistics, worst-image and category pages.
void writeCategorySections(platform::FileWriter& page, const ExperimentSummary& summary);

// The success shading of a cell: white at 100 %, a deepening red towards
// 0 %, grey when not finite (no patterns).
std::string shade(double success);

// Per kind: precision, recall and F1 of every class per architecture
// (overview_class_metrics.cpp).
void writeClassMetricsSections(platform::FileWriter& page, const ExperimentSummary& summary);

// The line under a kind's rates table: each architecture's accuracy with
// its interval, macro F1 and Cohen's kappa, and their spread over the runs.
void writeAgreementLine(platform::FileWriter& page, const ExperimentSummary& summary, size_t kind);

// Per kind: each architecture's top-k accuracy, calibration errors, Brier
// score and log loss, and its reliability diagram (overview_scores.cpp).
void writeScoreSections(platform::FileWriter& page, const ExperimentSummary& summary);

// Per held-out kind: the class pairs most confused over all architectures,
// with each architecture's count (overview_scores.cpp).
void writeMostConfusedSections(platform::FileWriter& page, const ExperimentSummary& summary);

// Per scope (each architecture, then all together): the images confident
// learning flags as possibly mislabelled, by given and suggested class and
// the top-ranked ones, or why it did not look (overview_label_issues.cpp).
void writeLabelIssueSections(platform::FileWriter& page, const ExperimentSummary& summary);

// A cell value for sorting: the number with two decimals, "" when not finite.
std::string sortValue(double value);

// The end of a chart's axis of rates at or above `topPercent`: 1, 2 or 5
// times a power of ten, in percent (overview_rates.cpp).
double roundAxisEnd(double topPercent);

// Per kind, after the paired comparison with the best: each architecture
// against the best over the runs, by the corrected resampled t-test and the
// Bayesian correlated t-test (overview_run_tests.cpp).
void writeRunTestSection(platform::FileWriter& page, const ExperimentSummary& summary,
                         const KindComparison& kind, size_t k);

// The verdict of the corrected t-test of one comparison, with the reason
// where there is no test (already HTML).
std::string runVerdictCell(const RunComparison& overRuns);

// Per kind: every architecture's error rate in every run, a line per run
// (overview_run_chart.cpp).
void writeRunChart(platform::FileWriter& page, const ExperimentSummary& summary,
                   const KindComparison& kind, size_t k);

// Per kind: the mean ranks over the runs, Friedman's test and the
// critical-difference diagram (overview_ranks.cpp).
void writeRankSection(platform::FileWriter& page, const ExperimentSummary& summary,
                      const KindComparison& kind);

}  // namespace reportgen

#endif
