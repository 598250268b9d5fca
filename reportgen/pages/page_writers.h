// The report pages. Each writer opens, writes and closes its own file
// (binary, CR LF line ends). A page that cannot be written is reported on
// standard error with its path; the writer then returns false and the run
// goes on, so the caller can end with a failure status. Image urls and
// names are HTML-escaped wherever a page shows them; a share of 0 of 0
// patterns is written as "n/a".
#ifndef REPORTGEN_PAGE_WRITERS_H
#define REPORTGEN_PAGE_WRITERS_H

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "reportgen/catalog/image_catalog.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// The common head of the statistics, worst-image and category pages.
void writePageHeader(platform::FileWriter& page);

// Creates .\html and .\html\<folderName>, then writes
// .\html\<folderName>\statistics.html from the confusion matrix. With
// no runs the patterns-per-run column reads "n/a".
bool writeStatisticsPage(const std::string& folderName, const ConfusionMatrix& matrix,
                         int32_t runs);

// The images of every category that failed at least once, worst first,
// side by side, up to rowLimit rows; their urls from the catalog.
bool writeWorstImagesPage(const std::string& path, const TallyList& tallies,
                          const ImageCatalog& catalog, int32_t rowLimit);

// The images of the category at `position` that never failed, eight to a
// row; an empty file when nothing is to show.
bool writeCategoryPage(const TallyList& tallies, const ImageCatalog& catalog,
                       const std::string& path, int32_t position);

// About how many bytes each of those pages will take, for the word on a
// page beyond 100 MB before it is written (report_file.h): the statistics
// page a cell for each pair of classes, the others a thumbnail for each
// image they show, of the links' mean length.
uint64_t statisticsPageBytes(const ConfusionMatrix& matrix);
uint64_t worstImagesPageBytes(const TallyList& tallies, const ImageCatalog& catalog,
                              int32_t rowLimit);
uint64_t categoryPageBytes(const TallyList& tallies, const ImageCatalog& catalog, int32_t position);

// Prints "salida grafico: <path>" and writes <folderPath>\distribution.html.
bool writeDistributionPage(const std::vector<int32_t>& percentages,
                           const std::vector<int32_t>& imageCounts, const std::string& folderPath);

}  // namespace reportgen

#endif
