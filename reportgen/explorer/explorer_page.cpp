#include "reportgen/explorer/explorer_page.h"

#include <cstring>
#include <string_view>

#include "platform/files.h"
#include "reportgen/util/html_escape.h"
#include "reportgen/util/report_file.h"

namespace reportgen {

namespace {

std::string_view pageFile(const char* name) {
  for (size_t k = 0; k < kExplorerPageFilesCount; ++k) {
    const EmbeddedFile& file = kExplorerPageFiles[k];
    if (std::strcmp(file.name, name) == 0)
      return std::string_view(reinterpret_cast<const char*>(file.bytes), file.size);
  }
  return std::string_view();
}

// The file's lines, each ended as the page's lines end (a checkout's CR LF
// or LF alike).
void writeLines(platform::FileWriter& page, std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    platform::writeLine(page, line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

bool writeExplorerPage(const std::string& path, const std::vector<std::string>& scripts) {
  platform::FileWriter page;
  if (!openReportFile(page, path)) return false;
  writeLines(page, pageFile("explore_head.html"));
  for (const std::string& script : scripts)
    platform::writeLine(page,
                        "<script src=\"" + escapeHtml(script) + "\" charset=\"utf-8\"></script>");
  writeLines(page, pageFile("explore_body.html"));
  platform::writeLine(page, "<script>");
  writeLines(page, pageFile("explore.js"));
  platform::writeLine(page, "</script>");
  platform::writeLine(page, "</body>");
  platform::writeLine(page, "</html>");
  return closeReportFile(page, path);
}

}  // namespace reportgen
