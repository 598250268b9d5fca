#include "page_images.h"

#include "html_escape.h"
#include "platform/prefetch.h"

namespace reportgen {

size_t leadingFailureRun(const CategoryTally& category) {
  size_t run = 0;
  while (run < category.images.size() && category.images[run].failures != 0) ++run;
  return run;
}

std::string_view displayName(std::string_view url) {
  const size_t slash = url.rfind('/');
  return slash == std::string_view::npos ? url : url.substr(slash + 1);
}

void prefetchUrl(const ImageTally& image) {
  if (image.url.empty()) return;
  platform::prefetchForReading(image.url.data());
  platform::prefetchForReading(image.url.data() + image.url.size() - 1);
}

void writeThumbnail(platform::FileWriter& page, std::string_view url, std::string_view opening,
                    std::string_view closing, std::string& escaped) {
  using platform::writeLine;
  using platform::writeText;
  escaped.clear();
  appendEscapedHtml(escaped, url);
  writeText(page, opening);
  writeText(page, "<a href=\"");
  writeText(page, escaped);
  writeLine(page, "\"");
  writeText(page, "title=\"");
  writeText(page, escaped);
  writeLine(page, "\"  target=\"_blank\">");
  writeText(page, "<img src=\"");
  writeText(page, escaped);
  writeLine(page, "\" border=\"0\"");
  writeText(page, "alt=\"");
  writeText(page, escaped);
  writeText(page, "\" vspace=\"0\" width=\"128\" height=\"128\"/></a>");
  writeLine(page, closing);
}

}  // namespace reportgen
