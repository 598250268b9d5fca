#include "reportgen/pages/page_images.h"

#include <cstring>

#include "platform/builtins.h"
#include "reportgen/pages/html_escape.h"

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

void prefetchUrlAhead(const ImageCatalog& catalog, const ImageTallies& images, size_t at,
                      size_t distance) {
  if (at + distance < images.size()) prefetchLinkText(catalog, images[at + distance].link);
  if (at + distance / 2 >= images.size()) return;
  const std::string_view url = linkText(catalog, images[at + distance / 2].link);
  if (url.empty()) return;
  platform::prefetchForReading(url.data());
  platform::prefetchForReading(url.data() + url.size() - 1);
}

void writeThumbnail(platform::FileWriter& page, std::string_view url, std::string_view opening,
                    std::string_view closing, std::string& escaped) {
  // The escaped url, then the whole cell after it, handed to the page at
  // once: a page holds hundreds of thousands of these.
  escaped.clear();
  appendEscapedHtml(escaped, url);
  const size_t n = escaped.size();
  const std::string_view lineEnd = page.lineEnd == platform::LineEnd::CrLf ? "\r\n" : "\n";
  // The fixed texts below take 106 bytes.
  escaped.resize(n + 4 * n + opening.size() + closing.size() + 4 * lineEnd.size() + 128);
  char* const first = &escaped[n];
  char* out = first;
  const char* const link = escaped.data();
  auto put = [&out](std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    out += text.size();
  };
  auto putLink = [&out, link, n] {
    std::memcpy(out, link, n);
    out += n;
  };
  put(opening);
  put("<a href=\"");
  putLink();
  put("\"");
  put(lineEnd);
  put("title=\"");
  putLink();
  put("\"  target=\"_blank\">");
  put(lineEnd);
  put("<img src=\"");
  putLink();
  put("\" border=\"0\"");
  put(lineEnd);
  put("alt=\"");
  putLink();
  put("\" vspace=\"0\" width=\"128\" height=\"128\"/></a>");
  put(closing);
  put(lineEnd);
  platform::writeText(page, std::string_view(first, static_cast<size_t>(out - first)));
}

}  // namespace reportgen
