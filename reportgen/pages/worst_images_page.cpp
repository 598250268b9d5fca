// The worst-image pages: for every category side by side, its images that
// failed at least once, worst first, with failure rate and thumbnail.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "reportgen/pages/page_images.h"
#include "reportgen/pages/page_writers.h"
#include "reportgen/util/html_escape.h"
#include "reportgen/util/number_format.h"
#include "reportgen/util/report_file.h"

namespace reportgen {

namespace {

// `escaped` is scratch space: the link is escaped once for its four uses.
void writeImageCell(platform::FileWriter& page, const ImageTally& image, std::string_view url,
                    float percentage, std::string& escaped) {
  using platform::writeLine;
  using platform::writeText;
  writeText(page, "<td width=\"500px\"><h6>Image: ");
  writeEscapedHtml(page, displayName(url));
  writeLine(page, "<br>");
  writeLine(page, "Fails: " + formatShort(percentage) + "% (" + formatInt(image.failures) + "/" +
                      formatInt(image.appearances) + ")");
  writeLine(page, "</h6></td><td>");
  writeThumbnail(page, url, "", "<br>", escaped);
  writeLine(page, "</td>");
}

}  // namespace

uint64_t worstImagesPageBytes(const TallyList& tallies, const ImageCatalog& catalog,
                              int32_t rowLimit) {
  // A cell shows the link five times (the name among them) in 200 bytes of
  // its own; an empty cell takes 20.
  const uint64_t thumbnails = static_cast<uint64_t>(worstPageThumbnails(tallies, rowLimit));
  size_t longestRun = 0;
  for (const CategoryTally& category : tallies)
    longestRun = std::max(longestRun, leadingFailureRun(category));
  const uint64_t rows =
      std::min<uint64_t>(longestRun, static_cast<uint64_t>(std::max(rowLimit, 0)));
  const uint64_t cells = rows * tallies.size();
  return 400 + 60 * tallies.size() + thumbnails * (5 * meanLinkBytes(catalog) + 200) +
         (cells - std::min(cells, thumbnails)) * 20;
}

bool writeWorstImagesPage(const std::string& path, const TallyList& tallies,
                          const ImageCatalog& catalog, int32_t rowLimit) {
  warnOfLargePage(path, worstImagesPageBytes(tallies, catalog, rowLimit),
                  std::to_string(worstPageThumbnails(tallies, rowLimit)) + " thumbnails");
  platform::FileWriter page;
  if (!openReportFile(page, path)) return false;
  writePageHeader(page);

  // As many rows as the longest leading failure run, but never more than
  // the limit; a limit of 0 or below leaves only the heading row.
  size_t longestRun = 0;
  for (const CategoryTally& category : tallies) {
    const size_t run = leadingFailureRun(category);
    if (run > longestRun) longestRun = run;
  }
  int64_t rows = static_cast<int64_t>(longestRun);
  if (rowLimit < rows) rows = rowLimit;

  using platform::writeLine;
  using platform::writeText;
  writeLine(page, "<br><br><div align=\"center\">");
  writeLine(page, "<h1>Results(Worst Images):</h1>");
  writeText(page, "<table cellpadding=\"10%\" border=1 >");
  writeLine(page, "<tr>");
  for (size_t k = 0; k < tallies.size(); ++k) {
    writeLine(page, "<td>Images from category " + formatInt(static_cast<int64_t>(k) + 1) +
                        " wrong detected");
    writeLine(page, "</td><td></td>");
  }
  writeLine(page, "</tr>");
  std::string escaped;
  for (int64_t r = 0; r < rows; ++r) {
    writeLine(page, "<tr>");
    const size_t index = static_cast<size_t>(r);
    for (const CategoryTally& category : tallies) {
      float percentage = 0.0f;
      if (index < category.images.size()) {
        const ImageTally& image = category.images[index];
        prefetchUrlAhead(catalog, category.images, index, 8);
        percentage = percentageOf(image.failures, image.appearances);
      }
      // Only a failed image gets a cell (a 0 of 0 share is no failure either).
      if (percentage > 0.0f) {
        const ImageTally& image = category.images[index];
        writeImageCell(page, image, linkText(catalog, image.link), percentage, escaped);
      } else {
        writeLine(page, "<td></td><td></td>");
      }
    }
    writeLine(page, "</tr>");
  }
  writeLine(page, "</table>");
  writeLine(page, "</body>");
  return closeReportFile(page, path);
}

}  // namespace reportgen
