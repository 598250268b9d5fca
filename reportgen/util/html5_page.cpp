#include "reportgen/util/html5_page.h"

#include <charconv>
#include <cmath>

#include "platform/clock.h"
#include "reportgen/util/html_escape.h"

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
  platform::writeLine(page, "body { font-family: sans-serif; margin: 1.5em; }");
  platform::writeLine(page, "table { border-collapse: collapse; margin: 0.5em 0 1.5em; }");
  platform::writeLine(page,
                      "th, td { border: 1px solid #999; padding: 0.3em 0.6em; text-align: right; "
                      "vertical-align: top; }");
  platform::writeLine(page, "th { background: #eee; cursor: pointer; }");
  platform::writeLine(page, "td.name, th.name { text-align: left; }");
  platform::writeLine(page, "td.best { font-weight: bold; background: #dfd; }");
  platform::writeLine(page, "figure { display: inline-block; margin: 0.2em; text-align: center; }");
  platform::writeLine(page, "figcaption { font-size: 0.8em; }");
  platform::writeLine(
      page,
      ".legend span { display: inline-block; padding: 0.2em 0.8em; border: 1px solid #999; }");
  platform::writeLine(page, "</style>");
  platform::writeLine(page, "</head>");
  platform::writeLine(page, "<body>");
  std::string stamp = platform::localAsctime();
  if (!stamp.empty() && stamp.back() == '\n') stamp.pop_back();
  platform::writeLine(page, "<p class=\"generated\">Generated: " + stamp + "</p>");
}

void writeHtml5End(platform::FileWriter& page) {
  // Clicking a header sorts the rows of its table by that column, by the
  // cells' data-value (numbers numerically, cells without a value last);
  // a second click reverses the order.
  platform::writeLine(page, "<script>");
  platform::writeLine(page,
                      "document.querySelectorAll('table.sortable th').forEach(function (th) {");
  platform::writeLine(page, "  th.addEventListener('click', function () {");
  platform::writeLine(page,
                      "    var body = th.closest('table').tBodies[0], column = th.cellIndex;");
  platform::writeLine(page, "    var up = th.getAttribute('data-order') !== 'up';");
  platform::writeLine(page, "    th.setAttribute('data-order', up ? 'up' : 'down');");
  platform::writeLine(page,
                      "    var key = function (row) { var c = row.cells[column]; var v = c ? "
                      "c.getAttribute('data-value') : null;");
  platform::writeLine(
      page,
      "      var n = parseFloat(v); return isNaN(n) ? (v === null || v === '' ? null : v) : n; };");
  platform::writeLine(page, "    var rows = Array.prototype.slice.call(body.rows);");
  platform::writeLine(page, "    rows.sort(function (a, b) { var x = key(a), y = key(b);");
  platform::writeLine(page,
                      "      if (x === null || y === null) return (x === null) - (y === null);");
  platform::writeLine(page,
                      "      var r = (typeof x === 'number' && typeof y === 'number') ? x - y : "
                      "String(x).localeCompare(String(y));");
  platform::writeLine(page, "      return up ? r : -r; });");
  platform::writeLine(page, "    rows.forEach(function (row) { body.appendChild(row); });");
  platform::writeLine(page, "  });");
  platform::writeLine(page, "});");
  platform::writeLine(page, "</script>");
  platform::writeLine(page, "</body>");
  platform::writeLine(page, "</html>");
}

}  // namespace reportgen
