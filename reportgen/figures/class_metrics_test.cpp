#include "reportgen/figures/class_metrics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace reportgen {
namespace {

// A figure known by hand; NaN for undefined.
void expectFigure(double got, double want, const char* what) {
  if (std::isnan(want))
    EXPECT_TRUE(std::isnan(got)) << what << " is " << got << ", want n/a";
  else
    EXPECT_NEAR(got, want, 1e-12) << what;
}

struct Cell {
  int32_t target;
  int32_t output;  // -1: no winner
  int64_t count;
};

// An architecture of `classes` classes whose kind-0 run-1 result file held
// `cells`.
ArchitectureSummary archOf(size_t classes, const std::vector<Cell>& cells) {
  ArchitectureSummary arch;
  arch.kinds = {{"test", {}}};
  arch.categoryPatterns.assign(classes, 0);
  for (const Cell& c : cells) arch.confusions.push_back({0, 1, c.target, c.output, c.count});
  return arch;
}

struct PerClass {
  int64_t support, predicted, correct;
  double precision, recall, f1;
};

struct TableCase {
  const char* name;
  size_t classes;
  std::vector<Cell> cells;
  std::vector<PerClass> perClass;
  double accuracy, macroP, macroR, macroF1, weightedP, weightedF1, kappa;
};

TEST(ClassMetrics, FiguresOfTablesKnownByHand) {
  const double na = NAN;
  const std::vector<TableCase> cases = {
      // Class 2 is never predicted: precision n/a, not 0; it counts as 0 in
      // the macro average. kappa: p_o = 5/8, p_e = (4*4 + 2*4) / 64.
      {"never predicted",
       3,
       {{0, 0, 3}, {0, 1, 1}, {1, 1, 2}, {2, 0, 1}, {2, 1, 1}},
       {{4, 4, 3, 0.75, 0.75, 0.75}, {2, 4, 2, 0.5, 1, 2.0 / 3}, {2, 0, 0, na, 0, 0}},
       5.0 / 8,
       1.25 / 3,
       1.75 / 3,
       (0.75 + 2.0 / 3) / 3,
       (3 + 1.0) / 8,
       (3 + 4.0 / 3) / 8,
       0.4},
      // Class 2 has no patterns but takes one: recall n/a, precision 0.
      // Class 3 has neither and stays out of the averages.
      {"class without patterns",
       4,
       {{0, 0, 2}, {0, 2, 1}, {1, 1, 2}},
       {{3, 2, 2, 1, 2.0 / 3, 0.8}, {2, 2, 2, 1, 1, 1}, {0, 1, 0, 0, na, 0}, {0, 0, 0, na, na, na}},
       0.8,
       2.0 / 3,
       5.0 / 9,
       0.6,
       1,
       0.88,
       2.0 / 3},
      // No winner anywhere (5 lies beyond the two classes: no winner too).
      {"all without a winner",
       2,
       {{0, -1, 3}, {1, -1, 1}, {1, 5, 1}},
       {{3, 0, 0, na, 0, 0}, {2, 0, 0, na, 0, 0}},
       0,
       0,
       0,
       0,
       0,
       0,
       0},
      // A winner for only some: the no-winner patterns are in the support.
      {"some without a winner",
       2,
       {{0, 0, 2}, {0, -1, 2}, {1, 1, 4}},
       {{4, 2, 2, 1, 0.5, 2.0 / 3}, {4, 4, 4, 1, 1, 1}},
       0.75,
       1,
       0.75,
       (2.0 / 3 + 1) / 2,
       1,
       (2.0 / 3 + 1) / 2,
       // p_o = 6/8, p_e = (4*2 + 4*4) / 64
       (0.75 - 24.0 / 64) / (1 - 24.0 / 64)},
      {"perfect agreement",
       3,
       {{0, 0, 2}, {1, 1, 3}, {2, 2, 5}},
       {{2, 2, 2, 1, 1, 1}, {3, 3, 3, 1, 1, 1}, {5, 5, 5, 1, 1, 1}},
       1,
       1,
       1,
       1,
       1,
       1,
       1},
      // One class, always right: chance agreement is already perfect.
      {"one class",
       2,
       {{1, 1, 4}},
       {{0, 0, 0, na, na, na}, {4, 4, 4, 1, 1, 1}},
       1,
       1,
       1,
       1,
       1,
       1,
       na},
      {"no patterns",
       2,
       {},
       {{0, 0, 0, na, na, na}, {0, 0, 0, na, na, na}},
       na,
       na,
       na,
       na,
       na,
       na,
       na},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ClassTable table = classTableOf(archOf(c.classes, c.cells), 0, 0);
    ASSERT_EQ(table.classes.size(), c.perClass.size());
    for (size_t k = 0; k < c.perClass.size(); ++k) {
      SCOPED_TRACE("class " + std::to_string(k));
      const PerClass& want = c.perClass[k];
      const ClassScores s = scoreClass(table.classes[k]);
      EXPECT_EQ(s.counts.support, want.support);
      EXPECT_EQ(s.counts.predicted, want.predicted);
      EXPECT_EQ(s.counts.correct, want.correct);
      expectFigure(s.precision, want.precision, "precision");
      expectFigure(s.recall, want.recall, "recall");
      expectFigure(s.f1, want.f1, "F1");
    }
    const TableScores t = scoreTable(table);
    expectFigure(t.accuracy, c.accuracy, "accuracy");
    expectFigure(t.macroPrecision, c.macroP, "macro precision");
    expectFigure(t.macroRecall, c.macroR, "macro recall");
    expectFigure(t.macroF1, c.macroF1, "macro F1");
    expectFigure(t.weightedPrecision, c.weightedP, "weighted precision");
    expectFigure(t.weightedRecall, c.accuracy, "weighted recall");
    expectFigure(t.weightedF1, c.weightedF1, "weighted F1");
    expectFigure(t.kappa, c.kappa, "kappa");
  }
}

TEST(ClassMetrics, IntervalsAreWilsonsOfPrecisionAndRecall) {
  // 3 of 4 predictions right, 3 of 5 patterns found.
  const ClassScores s = scoreClass({5, 4, 3});
  const Interval p = wilsonInterval(3, 4);
  const Interval r = wilsonInterval(3, 5);
  EXPECT_EQ(s.precisionInterval.low, p.low);
  EXPECT_EQ(s.precisionInterval.high, p.high);
  EXPECT_EQ(s.recallInterval.low, r.low);
  EXPECT_EQ(s.recallInterval.high, r.high);
  EXPECT_LT(s.precisionInterval.low, s.precision);
  EXPECT_GT(s.precisionInterval.high, s.precision);
  // Never predicted: no interval of the precision.
  const ClassScores never = scoreClass({5, 0, 0});
  EXPECT_TRUE(std::isnan(never.precisionInterval.low));
  EXPECT_EQ(never.recallInterval.low, 0.0);
  const TableScores t = scoreTable({{{5, 4, 3}, {3, 4, 2}}, 8});
  const Interval a = wilsonInterval(5, 8);
  EXPECT_EQ(t.accuracyInterval.low, a.low);
  EXPECT_EQ(t.accuracyInterval.high, a.high);
}

TEST(ClassMetrics, KindPoolsItsRunsAndScoresEachRun) {
  ArchitectureSummary arch;
  arch.kinds = {{"train", {}}, {"test", {}}};
  arch.categoryPatterns = {0, 0};
  // Test run 1: 3 of 4 right; run 3: 1 of 4 right, one without a winner.
  // Train (kind 0) is all wrong and must not count.
  arch.confusions = {{0, 1, 0, 1, 9},  {1, 1, 0, 0, 2}, {1, 1, 0, 1, 1}, {1, 1, 1, 1, 1},
                     {1, 3, 0, -1, 1}, {1, 3, 0, 1, 1}, {1, 3, 1, 1, 1}, {1, 3, 1, 0, 1}};
  const KindClassMetrics m = kindClassMetrics(arch, 1);
  ASSERT_EQ(m.classes.size(), 2u);
  // Pooled: class 0 has 5 patterns, 2 right; 3 predictions of it.
  EXPECT_EQ(m.classes[0].counts.support, 5);
  EXPECT_EQ(m.classes[0].counts.predicted, 3);
  EXPECT_EQ(m.classes[0].counts.correct, 2);
  EXPECT_EQ(m.classes[1].counts.support, 3);
  EXPECT_EQ(m.classes[1].counts.predicted, 4);
  EXPECT_EQ(m.classes[1].counts.correct, 2);
  EXPECT_EQ(m.pooled.patterns, 8);
  EXPECT_EQ(m.pooled.correct, 4);
  ASSERT_EQ(m.runs.size(), 2u);
  EXPECT_EQ(m.runs[0].run, 1);
  EXPECT_EQ(m.runs[1].run, 3);
  EXPECT_DOUBLE_EQ(m.runs[0].scores.accuracy, 0.75);
  EXPECT_DOUBLE_EQ(m.runs[1].scores.accuracy, 0.25);
  EXPECT_EQ(m.accuracy.runs, 2);
  EXPECT_DOUBLE_EQ(m.accuracy.mean, 0.5);
  EXPECT_DOUBLE_EQ(m.accuracy.sd, std::sqrt(0.125));
  // Run 1: class 0 P 1, R 2/3, F1 0.8; class 1 P 0.5, R 1, F1 2/3.
  EXPECT_DOUBLE_EQ(m.runs[0].scores.macroF1, (0.8 + 2.0 / 3) / 2);
  // Run 3: class 0 P 0, R 0, F1 0; class 1 P 0.5, R 0.5, F1 0.5.
  EXPECT_DOUBLE_EQ(m.runs[1].scores.macroF1, 0.25);
  EXPECT_DOUBLE_EQ(m.macroF1.mean, ((0.8 + 2.0 / 3) / 2 + 0.25) / 2);
  EXPECT_EQ(m.kappa.runs, 2);
  // Run 1: p_o 3/4, p_e (3*2 + 1*2) / 16 = 1/2: kappa 1/2.
  EXPECT_DOUBLE_EQ(m.runs[0].scores.kappa, 0.5);
  EXPECT_EQ(classTableOf(arch, 1, 3).patterns, 4);
  EXPECT_EQ(classTableOf(arch, 0, 0).patterns, 9);
}

}  // namespace
}  // namespace reportgen
