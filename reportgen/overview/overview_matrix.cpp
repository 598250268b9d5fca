// The overview's confusion matrix: that of the best architecture on the
// first held-out kind (test, else vali), the picture a reader of
// scikit-learn's ConfusionMatrixDisplay looks for first. Every matrix is on
// the architectures' confusion pages.
#include "reportgen/overview/overview_sections.h"
#include "reportgen/util/confusion_matrix.h"
#include "reportgen/util/html_escape.h"

namespace reportgen {

void writeBestMatrixSection(platform::FileWriter& page, const ExperimentSummary& summary,
                            const std::vector<KindComparison>& comparisons) {
  using platform::writeLine;
  for (const KindComparison& kind : comparisons) {
    if (kind.kind != "test" && kind.kind != "vali") continue;
    if (kind.best >= kind.rates.size()) continue;
    const ArchitectureSummary& best = summary.architectures[kind.best];
    size_t k = 0;
    while (k < best.kinds.size() && best.kinds[k].kind != kind.kind) ++k;
    if (k == best.kinds.size()) continue;
    writeLine(page, "<h2 id=\"best-matrix\">Confusion matrix of the best architecture, " +
                        escapeHtml(architectureTitle(best)) + ", on " + escapeHtml(kind.kind) +
                        "</h2>");
    const ConfusionTable table = confusionTableOf(best, k, summary.classNames);
    if (table.labels.size() > kMostMatrixClasses) {
      writeNoMatrixLine(page, table.labels.size());
      return;
    }
    writeLine(page,
              "<p>Rows are the target classes, columns what they were taken for, over all "
              "runs; each count's share of its row is under it, the diagonal is right, and "
              "every count opens its patterns in the explorer. The confusion page of every "
              "architecture has its matrices for each file kind.</p>");
    PatternView patterns;
    patterns.architecture = best.architecture;
    patterns.kind = kind.kind;
    writeConfusionMatrix(page, table, patterns, "", "best-matrix-" + kind.kind);
    return;
  }
}

}  // namespace reportgen
