/*
 * Turns the (target, output, count) entries of an architecture into per-class scores and
 * whole-table figures. Entries are first summed into a ClassTable through addConfusion, then
 * scoreClass and scoreTable derive the figures from the finished counts without changing them. A
 * table must be given its classes before entries are added, since addConfusion ignores targets
 * beyond its size. kindClassMetrics fills a pooled table and one table per run in a single pass,
 * so both rest on the same entries.
 */
#include "reportgen/figures/class_metrics.h"

#include <cmath>
#include <map>

namespace reportgen {

namespace {

double ratio(int64_t part, int64_t whole) {
  return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : NAN;
}

// Used only in the sums of the averages: a single NaN added there would make the whole average
// NaN.
double orZero(double value) { return std::isnan(value) ? 0.0 : value; }

// An entry with a target outside the table changes nothing, not even the pattern total. With two
// classes, target 1 and output 5 adds to the total and to the support of class 1, but to no
// prediction.
void addConfusion(ClassTable& table, const FileConfusion& c) {
  if (c.target < 0 || static_cast<size_t>(c.target) >= table.classes.size()) return;
  table.patterns += c.count;
  table.classes[static_cast<size_t>(c.target)].support += c.count;
  // No winner, or a winner beyond the classes: a prediction of no class.
  if (c.output < 0 || static_cast<size_t>(c.output) >= table.classes.size()) return;
  table.classes[static_cast<size_t>(c.output)].predicted += c.count;
  if (c.output == c.target) table.classes[static_cast<size_t>(c.target)].correct += c.count;
}

}  // namespace

ClassScores scoreClass(const ClassCounts& counts) {
  ClassScores s;
  s.counts = counts;
  s.precision = ratio(counts.correct, counts.predicted);
  s.precisionInterval = wilsonInterval(counts.correct, counts.predicted);
  s.recall = ratio(counts.correct, counts.support);
  s.recallInterval = wilsonInterval(counts.correct, counts.support);
  // Taken from the counts, not from precision and recall, so it stays defined when one of them is
  // NaN: support 2 and no predictions give 0 / 2 = 0.
  s.f1 = ratio(2 * counts.correct, counts.support + counts.predicted);
  return s;
}

TableScores scoreTable(const ClassTable& table) {
  TableScores s;
  s.patterns = table.patterns;
  int64_t labels = 0;
  double sumP = 0, sumR = 0, sumF = 0, weightedP = 0, weightedR = 0, weightedF = 0;
  // Chance agreement: the sum over classes of patterns times predictions
  // (the no-winner category has no patterns, so it adds nothing). In
  // doubles: exact up to 2^53, and only ever a ratio beyond.
  double chance = 0;
  for (const ClassCounts& counts : table.classes) {
    s.correct += counts.correct;
    chance += static_cast<double>(counts.support) * static_cast<double>(counts.predicted);
    // An unused class would raise the divisor of the macro averages: with four classes, one of
    // them unused, the sums are divided by 3.
    if (counts.support == 0 && counts.predicted == 0) continue;
    const ClassScores c = scoreClass(counts);
    ++labels;
    sumP += orZero(c.precision);
    sumR += orZero(c.recall);
    sumF += orZero(c.f1);
    const double weight = static_cast<double>(counts.support);
    weightedP += weight * orZero(c.precision);
    weightedR += weight * orZero(c.recall);
    weightedF += weight * orZero(c.f1);
  }
  // Must come before the divisions by n and labels, which may both be 0 here.
  if (table.patterns <= 0) {
    s.accuracy = s.macroPrecision = s.macroRecall = s.macroF1 = NAN;
    s.weightedPrecision = s.weightedRecall = s.weightedF1 = s.kappa = NAN;
    s.accuracyInterval = {NAN, NAN};
    return s;
  }
  const double n = static_cast<double>(table.patterns);
  s.accuracy = ratio(s.correct, table.patterns);
  s.accuracyInterval = wilsonInterval(s.correct, table.patterns);
  // Patterns exist, so some class has them: labels > 0.
  s.macroPrecision = sumP / static_cast<double>(labels);
  s.macroRecall = sumR / static_cast<double>(labels);
  s.macroF1 = sumF / static_cast<double>(labels);
  s.weightedPrecision = weightedP / n;
  s.weightedRecall = weightedR / n;
  s.weightedF1 = weightedF / n;
  // kappa = (p_o - p_e) / (1 - p_e) with p_o = correct / n and
  // p_e = chance / n^2, multiplied through by n^2.
  const double below = n * n - chance;
  // With 8 patterns, 5 correct and chance 4*4 + 2*4 + 2*0 = 24, this is (40 - 24) / (64 - 24) =
  // 0.4. One class holding all patterns and predictions makes the divisor 0.
  s.kappa = below > 0 ? (n * static_cast<double>(s.correct) - chance) / below : NAN;
  return s;
}

// Targets widen the count but outputs do not: two categories and a target of 3 give four classes,
// while an output of 3 alone leaves two.
size_t classCountOf(const ArchitectureSummary& arch) {
  size_t classes = arch.categoryPatterns.size();
  for (const FileConfusion& c : arch.confusions)
    if (c.target >= 0 && static_cast<size_t>(c.target) >= classes)
      classes = static_cast<size_t>(c.target) + 1;
  return classes;
}

ClassTable classTableOf(const ArchitectureSummary& arch, size_t kind, int32_t run) {
  ClassTable table;
  // Sized from all kinds and runs, so class indexes agree between the tables of one architecture.
  table.classes.resize(classCountOf(arch));
  for (const FileConfusion& c : arch.confusions)
    if (c.kind == kind && (run == 0 || c.run == run)) addConfusion(table, c);
  return table;
}

KindClassMetrics kindClassMetrics(const ArchitectureSummary& arch, size_t kind) {
  KindClassMetrics m;
  const size_t classes = classCountOf(arch);
  ClassTable pooled;
  pooled.classes.resize(classes);
  // Ordered by run number, which puts m.runs in run order however the entries are arranged.
  std::map<int32_t, ClassTable> runs;
  for (const FileConfusion& c : arch.confusions) {
    if (c.kind != kind) continue;
    addConfusion(pooled, c);
    ClassTable& table = runs[c.run];
    // The lookup creates an empty table for a new run; without classes it would drop every entry.
    if (table.classes.empty()) table.classes.resize(classes);
    addConfusion(table, c);
  }
  m.classes.reserve(classes);
  for (const ClassCounts& counts : pooled.classes) m.classes.push_back(scoreClass(counts));
  m.pooled = scoreTable(pooled);
  std::vector<double> accuracy, macroF1, kappa;
  for (const auto& [run, table] : runs) {
    // Keeps the NaN figures of a run without counted patterns out of the spreads.
    if (table.patterns <= 0) continue;
    m.runs.push_back({run, scoreTable(table)});
    accuracy.push_back(m.runs.back().scores.accuracy);
    macroF1.push_back(m.runs.back().scores.macroF1);
    kappa.push_back(m.runs.back().scores.kappa);
  }
  m.accuracy = figureSpread(accuracy);
  m.macroF1 = figureSpread(macroF1);
  m.kappa = figureSpread(kappa);
  return m;
}

}  // namespace reportgen
