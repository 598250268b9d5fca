// The category pages: the images of one category that never failed, as a
// grid of linked thumbnails, eight to a row.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "reportgen/pages/page_images.h"
#include "reportgen/pages/page_writers.h"
#include "reportgen/util/number_format.h"
#include "reportgen/util/report_file.h"

namespace reportgen {

namespace {

constexpr size_t kImagesPerRow = 8;

// `escaped` is scratch space: the link is escaped once for its four uses.
void writeImageCell(platform::FileWriter& page, std::string_view url, std::string& escaped) {
  writeThumbnail(page, url, "<td>", "</td>", escaped);
}

}  // namespace

uint64_t categoryPageBytes(const TallyList& tallies, const ImageCatalog& catalog,
                           int32_t position) {
  if (position < 0 || static_cast<size_t>(position) >= tallies.size()) return 0;
  // A cell shows the link four times in 130 bytes of its own.
  const uint64_t thumbnails =
      static_cast<uint64_t>(categoryPageThumbnails(tallies[static_cast<size_t>(position)]));
  return thumbnails == 0 ? 0 : 400 + thumbnails * (4 * meanLinkBytes(catalog) + 130);
}

bool writeCategoryPage(const TallyList& tallies, const ImageCatalog& catalog,
                       const std::string& path, int32_t position) {
  const uint64_t estimate = categoryPageBytes(tallies, catalog, position);
  if (estimate > kLargePageBytes)
    warnOfLargePage(path, estimate,
                    std::to_string(categoryPageThumbnails(tallies[static_cast<size_t>(position)])) +
                        " thumbnails");
  // The file exists afterwards in every case, empty when nothing is to show.
  platform::FileWriter page;
  if (!openReportFile(page, path)) return false;
  // A position outside the list is treated as a category without images.
  static const CategoryTally kNoImages;
  const bool known = position >= 0 && static_cast<size_t>(position) < tallies.size();
  const CategoryTally& category = known ? tallies[static_cast<size_t>(position)] : kNoImages;
  const ImageTallies& images = category.images;
  const size_t failedRun = leadingFailureRun(category);
  if (failedRun == 0) return closeReportFile(page, path);

  writePageHeader(page);
  using platform::writeLine;
  using platform::writeText;
  writeLine(page,
            "<h1>Images from category " + formatInt(static_cast<int64_t>(position) + 1) + "</h1>");
  writeLine(page, "<br><table>");
  // Each grid row covers eight list positions, from the end of the leading
  // failure run on; it stops early at a failed image, the next row still
  // starts eight positions on.
  std::string escaped;
  for (size_t start = failedRun; start < images.size(); start += kImagesPerRow) {
    writeText(page, "<tr>");
    for (size_t k = start; k < start + kImagesPerRow && k < images.size(); ++k) {
      if (images[k].failures != 0) break;
      // The list is in ranked order, the url texts in reading order: the
      // texts a few cells ahead are asked for early.
      prefetchUrlAhead(catalog, images, k, 2 * kImagesPerRow);
      writeImageCell(page, linkText(catalog, images[k].link), escaped);
    }
    writeText(page, "</tr>");
  }
  writeText(page, "</body></html>");
  return closeReportFile(page, path);
}

}  // namespace reportgen
