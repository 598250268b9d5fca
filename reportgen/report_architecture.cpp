#include "reportgen/report_architecture.h"

#include <utility>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "reportgen/pages/confusions_page.h"
#include "reportgen/pages/page_images.h"
#include "reportgen/pages/page_writers.h"
#include "reportgen/tally/confused_pairs.h"
#include "reportgen/tally/image_tallies.h"
#include "reportgen/tally/ranking.h"
#include "snnsfiles/tree_layout.h"

namespace reportgen {

namespace {

// The architecture's images ranked worst first within each category, and
// what the overview counts of them.
void rankAndCountImages(TallyList& tallies, ArchitectureInput& input) {
  platform::printLine("Realizando ordenacion Bubble.");
  for (CategoryTally& category : tallies) sortByFailureRate(category.images);
  countImages(tallies, input.summary);
  countClasses(input.summary, input.matrix.size());
  for (const CategoryTally& category : tallies) {
    input.summary.categoryOrder.push_back(category.category - 1);
    input.summary.categoryPageShowsImages.push_back(categoryPageShowsImages(category));
    input.summary.categoryPageThumbnails.push_back(categoryPageThumbnails(category));
  }
}

// The confusion page's job: per file kind, the held-out ones first, its
// confused pairs and its confusion table.
void addConfusionsPageJob(const ArchitectureInput& input, const ImageCatalog& links,
                          const ClassNames& names, const std::string& folderPath,
                          std::vector<platform::Job>& pages) {
  const std::string confusionsPath = folderPath + "\\confusions.html";
  pages.push_back({[&input, &links, confusionsPath, &names] {
                     std::vector<std::string> kindNames;
                     for (const KindRuns& kind : input.summary.kinds)
                       kindNames.push_back(kind.kind);
                     std::vector<KindConfusions> kinds;
                     for (const size_t k : kindsHeldOutFirst(kindNames))
                       kinds.push_back(
                           {kindNames[k],
                            collectConfusedPairs(input.outcomes, input.outcomesOfKind[k], links),
                            confusionTableOf(input.summary, k, names)});
                     return writeConfusionsPage(confusionsPath, input.summary, kinds, names);
                   },
                   confusionsPath});
}

}  // namespace

bool reportArchitecture(TallyList& globalTallies, ImageCatalog& catalog, ArchitectureReport& report,
                        const ReportSettings& settings, const ClassNames& names) {
  ArchitectureInput& input = report.input;
  platform::printLine("Generando HTML para la arquitectura " + std::to_string(input.architecture));
  platform::printLine("Esta operacion puede tardar varios minutos. Espere...");
  const std::string folderName = snnsfiles::architectureFolder(input.architecture);
  const std::string folderPath = ".\\html\\" + folderName;
  // First, as it makes the architecture's folder.
  const bool written = writeStatisticsPage(folderName, input.matrix, settings.runs);

  TallyList& tallies = report.tallies;
  // A run's only architecture keeps no global tallies: its own ranked
  // lists are the global pages' lists and images.csv's "all" (report_run.cpp),
  // and a copy of its tallies would be read by nothing.
  const bool onlyArchitecture = settings.first == settings.last;
  tallyImages(onlyArchitecture ? nullptr : &globalTallies, tallies, input.outcomes, catalog);

  rankAndCountImages(tallies, input);

  platform::printLine("Generando documentos HTML.");
  // The page writers take the limits as signed counts; the bits of the
  // unsigned comparison are passed on unchanged.
  const uint32_t partialRowLimit = static_cast<uint32_t>(settings.partialRowLimit);
  const int32_t partialRows = settings.partialRowLimit;
  const int32_t allRows = allRowsLimit(onlyArchitecture ? tallies : globalTallies, partialRowLimit);
  input.summary.partialPageThumbnails = worstPageThumbnails(tallies, partialRows);
  input.summary.allPageThumbnails = worstPageThumbnails(tallies, allRows);
  const std::string partialPath = folderPath + "\\errors_partial.html";
  const std::string allPath = folderPath + "\\errors_all.html";
  const std::string distributionPath = folderPath + "\\distribution.html";
  std::vector<platform::Job>& pages = report.pages;
  const ImageCatalog& links = catalog;
  pages.push_back({[&tallies, &links, partialPath, partialRows] {
                     return writeWorstImagesPage(partialPath, tallies, links, partialRows);
                   },
                   partialPath});
  pages.push_back({[&tallies, &links, allPath, allRows] {
                     return writeWorstImagesPage(allPath, tallies, links, allRows);
                   },
                   allPath});
  pages.push_back({[&tallies, folderPath] {
                     const ErrorHistogram histogram = buildHistogram(tallies);
                     platform::printLine("Generando graficos ");
                     return writeDistributionPage(histogram.percentages, histogram.imageCounts,
                                                  folderPath);
                   },
                   distributionPath});
  for (size_t l = 0; l < tallies.size(); ++l) {
    const std::string path = folderPath + "\\goodCategory" + std::to_string(l + 1) + ".html";
    pages.push_back({[&tallies, &links, path, l] {
                       platform::printLine(path);
                       return writeCategoryPage(tallies, links, path, static_cast<int32_t>(l));
                     },
                     path});
  }
  // Like every page, the confusion page goes only where the statistics
  // page could make the architecture's folder.
  if (platform::isFolder(folderPath)) addConfusionsPageJob(input, links, names, folderPath, pages);
  return written;
}

}  // namespace reportgen
