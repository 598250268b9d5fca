/*
 * Puts the page together in a fixed order: built-in head, one script element per data file,
 * built-in body, then one inline script joined from the built-in parts, so the browser has run the
 * data files by the time the page's own code starts.
 */
#include "reportgen/explorer/explorer_page.h"

#include "platform/files.h"
#include "reportgen/util/html_escape.h"
#include "reportgen/util/report_file.h"

namespace reportgen {

namespace {

void writePart(platform::FileWriter& page, const char* name) {
  writeBuiltInLines(page, kExplorerPageFiles, kExplorerPageFilesCount, name);
}

}  // namespace

bool writeExplorerPage(const std::string& path, const std::vector<std::string>& scripts) {
  platform::FileWriter page;
  if (!openReportFile(page, path)) return false;
  writePart(page, "explore_head.html");
  // The paths are escaped because they stand inside a quoted attribute.
  for (const std::string& script : scripts)
    platform::writeLine(page,
                        "<script src=\"" + escapeHtml(script) + "\" charset=\"utf-8\"></script>");
  writePart(page, "explore_body.html");
  platform::writeLine(page, "<script>");
  for (const char* script : kExplorerScripts) writePart(page, script);
  platform::writeLine(page, "</script>");
  platform::writeLine(page, "</body>");
  platform::writeLine(page, "</html>");
  return closeReportFile(page, path);
}

}  // namespace reportgen
