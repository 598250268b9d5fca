#include "reportgen/util/html5_page.h"

#include <charconv>
#include <cmath>

#include "platform/clock.h"
#include "reportgen/util/html_escape.h"
#include "reportgen/util/report_file.h"

namespace reportgen {

void writeHtml5Head(platform::FileWriter& page, std::string_view title) {
  platform::writeLine(page, "<!DOCTYPE html>");
  platform::writeLine(page, "<html lang=\"en\">");
  platform::writeLine(page, "<head>");
  platform::writeLine(page, "<meta charset=\"utf-8\">");
  platform::writeText(page, "<title>");
  writeEscapedHtml(page, title);
  platform::writeLine(page, "</title>");
  platform::writeLine(page, "<style>");
  writeBuiltInLines(page, kHtml5PageFiles, kHtml5PageFilesCount, "html5.css");
  platform::writeLine(page, "</style>");
  platform::writeLine(page, "</head>");
  platform::writeLine(page, "<body>");
  std::string stamp = platform::localAsctime();
  if (!stamp.empty() && stamp.back() == '\n') stamp.pop_back();
  platform::writeLine(page, "<p class=\"generated\">Generated: " + stamp + "</p>");
}

void writeHtml5End(platform::FileWriter& page) {
  // util/page/sort_table.js: clicking a header sorts the rows of its
  // table by that column, by the cells' data-value (numbers numerically,
  // cells without a value last); a second click reverses the order.
  platform::writeLine(page, "<script>");
  writeBuiltInLines(page, kHtml5PageFiles, kHtml5PageFilesCount, "sort_table.js");
  platform::writeLine(page, "</script>");
  platform::writeLine(page, "</body>");
  platform::writeLine(page, "</html>");
}

}  // namespace reportgen
