// The statistics page of one architecture: the confusion table with the
// patterns per run and the success rate of every target class, the overall
// error rate and the links to the two worst-image pages.
#include <cstddef>

#include "platform/files.h"
#include "reportgen/pages/page_writers.h"
#include "reportgen/util/number_format.h"
#include "reportgen/util/report_file.h"

namespace reportgen {

namespace {

uint64_t digitsOf(int64_t value) {
  uint64_t digits = value < 0 ? 2 : 1;
  for (uint64_t rest = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
       rest >= 10; rest /= 10)
    ++digits;
  return digits;
}

}  // namespace

uint64_t statisticsPageBytes(const ConfusionMatrix& matrix) {
  // Each cell is "<td>" count "</td>" CR LF; a row adds its number, its
  // patterns and its success, a heading cell 20 bytes and its number; the
  // frame, the table's head and the links below it about 590 bytes.
  uint64_t bytes = 590;
  const size_t n = matrix.size();
  for (size_t i = 0; i < n; ++i) {
    bytes += 80 + 2 * digitsOf(static_cast<int64_t>(i) + 1);
    for (int32_t cell : matrix[i]) bytes += 11 + digitsOf(cell);
  }
  return bytes;
}

bool writeStatisticsPage(const std::string& folderName, const ConfusionMatrix& matrix,
                         int32_t runs) {
  // An existing folder is the normal case, so the results do not matter;
  // a real failure shows when the page itself cannot be created.
  platform::createFolder(".\\html");
  const std::string folder = ".\\html\\" + folderName;
  platform::createFolder(folder);
  const std::string path = folder + "\\statistics.html";

  const size_t classes = matrix.size();
  warnOfLargePage(path, statisticsPageBytes(matrix),
                  std::to_string(classes) + " classes, a table cell for each of their " +
                      std::to_string(static_cast<uint64_t>(classes) * classes) + " pairs");
  platform::FileWriter page;
  if (!openReportFile(page, path)) return false;
  writePageHeader(page);

  using platform::writeLine;
  using platform::writeText;
  const size_t n = matrix.size();
  writeLine(page, "<br><br><div align=\"center\"><h1>Results:</h1>");
  writeText(page, "<table cellpadding=\"10%\" border=1 >");
  writeText(page, "<tr><td></td>");
  for (size_t j = 0; j < n; ++j) {
    writeLine(page, "<td>");
    writeLine(page, "<b>" + formatInt(static_cast<int64_t>(j)) + "</b>");
    writeLine(page, "</td>");
  }
  writeLine(page, "<td>Patern</td><td>Success</td>");
  writeLine(page, "</tr>");

  // Sums in 64 bits: the same figures as 32-bit sums wherever those do not
  // overflow, and no undefined behaviour for matrices of billions of counts.
  int64_t grandTotal = 0;
  int64_t offDiagonal = 0;
  for (size_t i = 0; i < n; ++i) {
    const std::vector<int32_t>& row = matrix[i];
    writeLine(page, "<tr><td><b>" + formatInt(static_cast<int64_t>(i) + 1) + "</b></td>");
    int64_t rowTotal = 0;
    int32_t diagonal = 0;
    for (size_t j = 0; j < n; ++j) {
      const int32_t cell = row[j];
      writeLine(page, "<td>" + formatInt(cell) + "</td>");
      rowTotal += cell;
      grandTotal += cell;
      if (i == j)
        diagonal = cell;
      else
        offDiagonal += cell;
    }
    const std::string average = runs == 0 ? std::string(kNotAvailable) : formatInt(rowTotal / runs);
    writeLine(page, "<td>" + average + "</td>");
    writeLine(page, "<td>" + formatShort(percentageOf(diagonal, rowTotal)) + "%</td>");
    writeLine(page, "</tr>");
  }
  writeLine(page, "</table>");
  writeLine(page, "Error: " + formatShort(percentageOf(offDiagonal, grandTotal)) + "%<br>");
  writeLine(
      page,
      "<a href=\"errors_partial.html\" title=\"Show Partial Errors\">Show Partial Errors</a>");
  writeLine(page, " - ");
  writeLine(page, "<a href=\"errors_all.html\" title=\"Show All Errors\">Show All Errors</a>");
  writeLine(page, "</div>");
  writeText(page, "</body>");
  return closeReportFile(page, path);
}

}  // namespace reportgen
