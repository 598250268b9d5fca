// The worst-image pages: for every category side by side, its images that
// failed at least once, worst first, with failure rate and thumbnail.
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

bool writeWorstImagesPage(const std::string& path, const TallyList& tallies,
                          const ImageCatalog& catalog, int32_t rowLimit) {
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
