#include "report_architecture.h"

#include <utility>

#include "confused_pairs.h"
#include "confusions_page.h"
#include "image_tallies.h"
#include "page_writers.h"
#include "platform/console.h"
#include "platform/tasks.h"
#include "ranking.h"

namespace reportgen {

std::string architectureDirectoryName(int32_t architecture) {
  return "Architecture_" + std::to_string(architecture);
}

uint32_t longestImageList(const TallyList& tallies, uint32_t limit) {
  for (const CategoryTally& category : tallies) {
    const uint32_t size = static_cast<uint32_t>(category.images.size());
    if (limit < size) limit = size;
  }
  return limit;
}

int32_t allRowsLimit(const TallyList& globalTallies, uint32_t partialRowLimit) {
  return static_cast<int32_t>(longestImageList(globalTallies, partialRowLimit));
}

ErrorHistogram buildHistogram(const TallyList& tallies) {
  ErrorHistogram histogram;
  platform::printLine("Creando Indices");
  for (const CategoryTally& category : tallies) {
    for (const ImageTally& image : category.images) {
      const int64_t percentage = failurePercentage(image);
      if (percentage < 0 || percentage > 100) {
        platform::printLine("ERROR:");
        continue;
      }
      addToHistogram(static_cast<int32_t>(percentage), histogram.percentages,
                     histogram.imageCounts);
    }
  }
  platform::printLine("Indices creados");
  for (size_t k = 0; k < histogram.percentages.size(); ++k) {
    platform::printLine(std::to_string(histogram.percentages[k]) + " -- " +
                        std::to_string(histogram.imageCounts[k]));
  }
  return histogram;
}

void countImages(const TallyList& tallies, ArchitectureSummary& summary) {
  summary.images = summary.imagesNeverFailed = summary.imagesAlwaysFailed = 0;
  for (const CategoryTally& category : tallies) {
    for (const ImageTally& image : category.images) {
      ++summary.images;
      if (image.failures == 0) ++summary.imagesNeverFailed;
      if (image.failures == image.appearances) ++summary.imagesAlwaysFailed;
    }
  }
}

bool reportArchitecture(TallyList& globalTallies, ImageCatalog& catalog,
                        const ConfusionMatrix& matrix, const PatternOutcomes& outcomes,
                        uint32_t partialRowLimit, int32_t architecture, int32_t runs,
                        ArchitectureSummary* summary, TallyList* ranked,
                        const std::function<void(const TallyList&)>& alsoWrite) {
  bool written = true;
  const std::string directoryName = architectureDirectoryName(architecture);
  const std::string directoryPath = ".\\html\\" + directoryName;
  written &= writeStatisticsPage(directoryName, matrix, runs);

  // With `ranked`, the lists are made there, where they stay in place for
  // the pages still to be written from them.
  TallyList own;
  TallyList& tallies = ranked ? *ranked : own;
  if (ranked)
    tallyImages(tallies, outcomes, catalog);
  else
    tallyImages(globalTallies, tallies, outcomes, catalog);
  const TallyList& global = ranked ? tallies : globalTallies;

  platform::printLine("Realizando ordenacion Bubble.");
  for (CategoryTally& category : tallies) sortByFailureRate(category.images);

  platform::printLine("Generando documentos HTML.");
  // The page writers take the limit as a signed count; the bits are passed
  // on unchanged. The long pages are written by helper threads while the
  // rest goes on; the tallies stay unchanged until they are all written.
  written &= writeWorstImagesPage(directoryPath + "\\errors_partial.html", tallies,
                                  static_cast<int32_t>(partialRowLimit));
  const int32_t allRows = allRowsLimit(global, partialRowLimit);
  const std::string allPath = directoryPath + "\\errors_all.html";
  platform::startTask(
      [&tallies, allPath, allRows] { return writeWorstImagesPage(allPath, tallies, allRows); },
      allPath);

  if (alsoWrite) alsoWrite(tallies);

  const ErrorHistogram histogram = buildHistogram(tallies);
  platform::printLine("Generando graficos ");
  written &= writeDistributionPage(histogram.percentages, histogram.imageCounts, directoryPath);

  for (size_t l = 0; l < tallies.size(); ++l) {
    const std::string path = directoryPath + "\\goodCategory" + std::to_string(l + 1) + ".html";
    platform::printLine(path);
    platform::startTask(
        [&tallies, path, l] { return writeCategoryPage(tallies, path, static_cast<int32_t>(l)); });
  }

  if (summary) {
    countImages(tallies, *summary);
    // Like every page, the confusion page goes only where the statistics
    // page could make the architecture's directory.
    if (platform::isDirectory(directoryPath)) {
      written &= writeConfusionsPage(directoryPath + "\\confusions.html", architecture,
                                     collectConfusedPairs(outcomes, catalog));
    }
  }
  written &= platform::finishTasks();
  return written;
}

}  // namespace reportgen
