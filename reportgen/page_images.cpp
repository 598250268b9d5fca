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
  // The escaped url, then the whole cell after it, handed to the page at
  // once: a page holds hundreds of thousands of these.
  escaped.clear();
  appendEscapedHtml(escaped, url);
  const size_t n = escaped.size();
  const std::string_view lineEnd = page.lineEnd == platform::LineEnd::CrLf ? "\r\n" : "\n";
  // Room for everything first, so the url copies read from a place that
  // does not move.
  escaped.reserve(5 * n + opening.size() + closing.size() + 160);
  const char* const link = escaped.data();
  auto add = [&escaped](std::string_view text) { escaped.append(text.data(), text.size()); };
  add(opening);
  add("<a href=\"");
  escaped.append(link, n);
  add("\"");
  add(lineEnd);
  add("title=\"");
  escaped.append(link, n);
  add("\"  target=\"_blank\">");
  add(lineEnd);
  add("<img src=\"");
  escaped.append(link, n);
  add("\" border=\"0\"");
  add(lineEnd);
  add("alt=\"");
  escaped.append(link, n);
  add("\" vspace=\"0\" width=\"128\" height=\"128\"/></a>");
  add(closing);
  add(lineEnd);
  platform::writeText(page, std::string_view(escaped).substr(n));
}

}  // namespace reportgen
