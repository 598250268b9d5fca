/*
 * Turns the ranked category lists into jobs to be run later, and works out from the same lists
 * what the links to their pages need. Ranking is done while the jobs are being made, so the jobs
 * themselves only read the lists. Each job pairs a function that returns success with the path it
 * writes, which is empty for the one that only prints.
 */
#include "reportgen/pages/global_pages.h"

#include <string>
#include <vector>

#include "platform/console.h"
#include "reportgen/pages/page_images.h"
#include "reportgen/pages/page_writers.h"
#include "reportgen/tally/ranking.h"

namespace reportgen {

// The first job keeps a reference to the settings, so they too must outlive the jobs.
std::vector<platform::Job> globalPageJobs(TallyList& globalTallies, const TallyList* ranked,
                                          const ImageCatalog& catalog,
                                          const ReportSettings& settings) {
  if (!ranked)
    for (CategoryTally& category : globalTallies) sortByFailureRate(category.images);
  // Refers to the caller's list and not to a copy, so the jobs can still use it after this
  // function returns.
  const TallyList& lists = ranked ? *ranked : globalTallies;
  std::vector<platform::Job> jobs;
  const size_t categories = lists.size();
  jobs.push_back({[&settings, categories] {
                    // The names match for a plain limit: 20 gives worst20.html and no note.
                    if (settings.worstPageName != "worst" + settings.limitText + ".html") {
                      platform::printErrorLine(
                          "reportgen: the row limit \"" + settings.limitText +
                          "\" holds path characters; its page is written as .\\html\\" +
                          settings.worstPageName);
                    }
                    // Printed once per category even when the lists came in ranked and nothing was
                    // sorted here.
                    for (size_t k = 0; k < categories; ++k)
                      platform::printLine("Realizando ordenacion burbuja...");
                    platform::printLine("Generando Peores total y parcial.");
                    return true;
                  },
                  std::string()});
  // The longest list sets the limit, so none is cut: lists of 3 and 7 images give 7.
  const int32_t allRows = static_cast<int32_t>(longestImageList(lists, 0));
  const std::string worstPath = ".\\html\\" + settings.worstPageName;
  const std::string allPath = ".\\html\\worstAll.html";
  const int32_t rowLimit = settings.partialRowLimit;
  // With the row limit "All" the next two are one file: the jobs write it
  // in this order, the full page last.
  jobs.push_back({[&lists, &catalog, worstPath, rowLimit] {
                    return writeWorstImagesPage(worstPath, lists, catalog, rowLimit);
                  },
                  worstPath});
  jobs.push_back({[&lists, &catalog, allPath, allRows] {
                    return writeWorstImagesPage(allPath, lists, catalog, allRows);
                  },
                  allPath});
  // Pages are numbered from 1 but lists from 0, so list 0 goes to goodCategory1.html. The path and
  // k are captured by value because both are gone when the job runs.
  for (size_t k = 0; k < lists.size(); ++k) {
    const std::string path = ".\\html\\goodCategory" + std::to_string(k + 1) + ".html";
    jobs.push_back({[&lists, &catalog, path, k] {
                      return writeCategoryPage(lists, catalog, path, static_cast<int32_t>(k));
                    },
                    path});
  }
  return jobs;
}

// Call this only once the lists are ranked, or the thumbnails may not match the pages.
GlobalPages describeGlobalPages(const TallyList& ranked, const ReportSettings& settings) {
  GlobalPages pages;
  pages.worstPartialName = settings.worstPageName;
  pages.categoryPages = static_cast<int32_t>(ranked.size());
  for (const CategoryTally& category : ranked) {
    // The three vectors stay parallel, one element per page in list order; category 3 is stored as
    // 2.
    pages.categoryOrder.push_back(category.category - 1);
    pages.categoryPageShowsImages.push_back(categoryPageShowsImages(category));
    pages.categoryPageThumbnails.push_back(categoryPageThumbnails(category));
  }
  // The limits here must equal those given to the jobs above.
  pages.partialPageThumbnails = worstPageThumbnails(ranked, settings.partialRowLimit);
  pages.allPageThumbnails =
      worstPageThumbnails(ranked, static_cast<int32_t>(longestImageList(ranked, 0)));
  return pages;
}

}  // namespace reportgen
