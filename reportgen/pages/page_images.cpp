/*
 * Splits a ranked category at the end of its leading failures and writes the thumbnail markup for
 * one image. The count from leadingFailureRun is the dividing point: the worst-image total takes
 * images before it, the category page total those from it on. Both need the failed images to lead
 * the list already, since nothing here sorts it.
 */
#include "reportgen/pages/page_images.h"

#include <algorithm>

#include "platform/builtins.h"
#include "reportgen/util/html_escape.h"

namespace reportgen {

size_t leadingFailureRun(const CategoryTally& category) {
  size_t run = 0;
  while (run < category.images.size() && category.images[run].failures != 0) ++run;
  return run;
}

// Failures of 3, 1, 0, 0 give a run of 2 out of 4, so images are shown; a run of 0 or of the whole
// list shows none.
bool categoryPageShowsImages(const CategoryTally& category) {
  const size_t run = leadingFailureRun(category);
  return run > 0 && run < category.images.size();
}

int64_t worstPageThumbnails(const TallyList& tallies, int32_t rowLimit) {
  int64_t thumbnails = 0;
  // A negative rowLimit counts as 0; with a limit of 5, runs of 7 and 2 add up to 5 + 2 = 7.
  for (const CategoryTally& category : tallies)
    thumbnails += std::min<int64_t>(static_cast<int64_t>(leadingFailureRun(category)),
                                    std::max<int32_t>(rowLimit, 0));
  return thumbnails;
}

int64_t categoryPageThumbnails(const CategoryTally& category) {
  return categoryPageShowsImages(category)
             ? static_cast<int64_t>(category.images.size() - leadingFailureRun(category))
             : 0;
}

std::string_view displayName(std::string_view url) {
  const size_t slash = url.rfind('/');
  return slash == std::string_view::npos ? url : url.substr(slash + 1);
}

void prefetchUrlAhead(const ImageCatalog& catalog, const ImageTallies& images, size_t at,
                      size_t distance) {
  if (at + distance < images.size()) prefetchLinkText(catalog, images[at + distance].link);
  if (at + distance / 2 >= images.size()) return;
  const std::string_view url = linkText(catalog, images[at + distance / 2].link);
  // An empty text has no last byte to ask for: size() - 1 would wrap round.
  if (url.empty()) return;
  platform::prefetchForReading(url.data());
  platform::prefetchForReading(url.data() + url.size() - 1);
}

void writeThumbnail(platform::FileWriter& page, std::string_view url, std::string_view opening,
                    std::string_view closing, std::string& escaped) {
  escaped.clear();
  appendEscapedHtml(escaped, url);
  platform::writeText(page, opening);
  platform::writeText(page, "<a href=\"");
  platform::writeText(page, escaped);
  platform::writeLine(page, "\"");
  platform::writeText(page, "title=\"");
  platform::writeText(page, escaped);
  platform::writeLine(page, "\"  target=\"_blank\">");
  platform::writeText(page, "<img src=\"");
  platform::writeText(page, escaped);
  platform::writeLine(page, "\" border=\"0\"");
  platform::writeText(page, "alt=\"");
  platform::writeText(page, escaped);
  platform::writeText(page, "\" vspace=\"0\" width=\"128\" height=\"128\"/></a>");
  platform::writeText(page, closing);
  platform::writeLineEnd(page);
}

uint64_t meanLinkBytes(const ImageCatalog& catalog) {
  const uint64_t links = linkCount(catalog);
  // Adding links - 1 rounds the division up: 3 bytes in 2 links give (3 + 1) / 2 = 2.
  return links == 0 ? 0 : (linkTextBytes(catalog) + links - 1) / links;
}

}  // namespace reportgen
