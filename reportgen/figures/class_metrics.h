// Per-class precision, recall and F1, their averages and Cohen's kappa, from
// the (target, output) counts of the result files. A pattern without a
// winner (or whose winner lies beyond the classes) counts in its class's
// patterns as not correct and is no prediction of any class; for kappa it
// is an output category of its own that matches no target. The figures are
// those of scikit-learn's precision_recall_fscore_support and
// cohen_kappa_score on the same patterns, the no-winner output being a
// label outside the classes, except that an undefined figure is NaN here
// where scikit-learn substitutes 0 (see ClassScores).
#ifndef REPORTGEN_CLASS_METRICS_H
#define REPORTGEN_CLASS_METRICS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reportgen/figures/comparison.h"
#include "reportgen/tally/experiment_summary.h"

namespace reportgen {

// The counts of one class in some result files.
struct ClassCounts {
  int64_t support = 0;    // patterns of the class
  int64_t predicted = 0;  // patterns given to the class
  int64_t correct = 0;    // both
};

// The counts of every class (by class index) of some result files, and all
// their patterns with a target class, those without a winner included.
struct ClassTable {
  std::vector<ClassCounts> classes;
  int64_t patterns = 0;
};

// Fractions; NaN where undefined.
struct ClassScores {
  ClassCounts counts;
  double precision = 0;  // correct / predicted; NaN for a class never predicted
  Interval precisionInterval;
  double recall = 0;  // correct / support; NaN for a class without patterns
  Interval recallInterval;
  // 2 correct / (support + predicted), the harmonic mean of precision and
  // recall where both are defined and 0 where only one is (0 of something);
  // NaN for a class with neither patterns nor predictions.
  double f1 = 0;
};

ClassScores scoreClass(const ClassCounts& counts);

// The figures of a whole table. The averages run over the classes that
// have patterns or predictions (scikit-learn's labels when none are given,
// without the no-winner output), a figure that is undefined for a class
// counting as 0 there (scikit-learn's zero_division=0); the weighted ones
// weigh each class by its patterns. All NaN without patterns; kappa also
// when chance agreement is already perfect (one class, always predicted).
struct TableScores {
  int64_t patterns = 0;
  int64_t correct = 0;
  double accuracy = 0;
  Interval accuracyInterval;  // 95 % Wilson
  double macroPrecision = 0;
  double macroRecall = 0;
  double macroF1 = 0;
  double weightedPrecision = 0;
  double weightedRecall = 0;  // equals the accuracy
  double weightedF1 = 0;
  double kappa = 0;
};

TableScores scoreTable(const ClassTable& table);

// One run of one kind.
struct RunScores {
  int32_t run = 0;
  TableScores scores;
};

// One architecture and file kind: per class pooled over the runs, the
// pooled figures, those of each run that has patterns (in run order) and
// their spread.
struct KindClassMetrics {
  std::vector<ClassScores> classes;  // by class index
  TableScores pooled;
  std::vector<RunScores> runs;
  FigureSpread accuracy;
  FigureSpread macroF1;
  FigureSpread kappa;
};

// The number of classes of an architecture: those of its confusion matrix.
size_t classCountOf(const ArchitectureSummary& arch);

// The class table of the architecture's result files of kind `kind`
// (index into its kinds), of run `run` or, with run 0, of every run.
ClassTable classTableOf(const ArchitectureSummary& arch, size_t kind, int32_t run);

KindClassMetrics kindClassMetrics(const ArchitectureSummary& arch, size_t kind);

}  // namespace reportgen

#endif
