#include "reportgen/explorer/explorer_page.h"

#include "platform/files.h"
#include "reportgen/pages/html_escape.h"
#include "reportgen/pages/page_frame.h"

namespace reportgen {

namespace {

// The pieces' lines, each ended as the file's lines end.
void writePieces(platform::FileWriter& page, const std::vector<std::string_view>& pieces) {
  for (std::string_view piece : pieces) {
    while (!piece.empty()) {
      const size_t end = piece.find('\n');
      platform::writeLine(page, piece.substr(0, end));
      if (end == std::string_view::npos) break;
      piece.remove_prefix(end + 1);
    }
  }
}

}  // namespace

bool writeExplorerPage(const std::string& path, const std::vector<std::string>& scripts) {
  platform::FileWriter page;
  if (!openPage(page, path)) return false;
  writePieces(page, explorerPageHead());
  for (const std::string& script : scripts)
    platform::writeLine(page, "<script src=\"" + escapeHtml(script) + "\" charset=\"utf-8\"></script>");
  writePieces(page, explorerPageBody());
  platform::writeLine(page, "<script>");
  writePieces(page, explorerPageScript());
  platform::writeLine(page, "</script>");
  platform::writeLine(page, "</body>");
  platform::writeLine(page, "</html>");
  return closePage(page, path);
}

}  // namespace reportgen
