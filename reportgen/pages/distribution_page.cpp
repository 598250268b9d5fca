// The chart page of one architecture: how many images reached each failure
// percentage, as data for a line chart drawn by the browser (hidden table)
// and as a visible table with the accumulated share of images.
#include <cstddef>

#include "platform/console.h"
#include "platform/files.h"
#include "reportgen/pages/page_writers.h"
#include "reportgen/util/number_format.h"
#include "reportgen/util/report_file.h"

namespace reportgen {

namespace {

// The head and opening of the page, up to the hidden table's body.
const char* const kPageStart[] = {
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
    "<html lang=\"en\">",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
    "<title>Distribution Graphic</title>",
    "   <script src=\"../../dat/js/Base_002.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/Iter.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/Format.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/DOM.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/Color.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/Base.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/Layout.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/Canvas.js\" type=\"text/javascript\"></script>",
    "   <script src=\"../../dat/js/SweetCanvas.js\" type=\"text/javascript\"></script>",
    "   <script charset=\"utf-8\" id=\"injection_graph_func\" "
    "src=\"../../dat/js/injection_graph_func.js\"></script>",
    "   <script id=\"_nameHighlight_injection\"></script>",
    "   <link class=\"skype_name_highlight_style\" href=\"../../dat/js/injection_nh_graph.css\" "
    "type=\"text/css\" rel=\"stylesheet\" charset=\"utf-8\" id=\"_injection_graph_nh_css\">",
    "   <link href=\"../../dat/js/skypeplugin_dropdownmenu.css\" type=\"text/css\" "
    "rel=\"stylesheet\" charset=\"utf-8\" id=\"_skypeplugin_dropdownmenu_css\">",
    "   <style type=\"text/css\" charset=\"utf-8\">",
    "   </style></head><body>",
    "   <br><br>",
    "   <div id=\"body\"><div style=\"margin: 0pt auto; width: 500px;\"><div "
    "style=\"position: relative; width: 500px;\">",
    "\t     <canvas id=\"chart\" width=\"500\" height=\"300\"></canvas><br>",
    "    <table style=\"display: none;\" id=\"values\" class=\"data\">",
    "    <thead>",
    // 0xBA is the masculine ordinal of ISO-8859-1, the page's character set.
    "       <tr><td>N\xBA Errors</td><td> Error Percentage</td></tr>",
    "    </thead>",
    "    <tbody>",
};

// Between the hidden and the visible table's rows.
const char* const kBetweenTables[] = {
    "    <br/></tbody>",
    "    </table>",
    "    <table id=\"values2\" class=\"data\">",
    "    <thead>",
    ("       <tr><td><b>N\xBA Errors</b></td><td><b>Error Percentage</b></td>"
     "<td><b>Acumulated</b></td></tr>"),
    "    </thead>",
    "    <tbody>",
};

const char* const kAfterVisibleRows[] = {
    "    </tbody>",
    "    </table>",
    "    <script type=\"text/javascript\">",
};

const char* const kPageEnd[] = {
    "        var layout = new Layout(\"line\", options);",
    "        layout.addDatasetFromTable(\"dataset1\", $(\"values\"), xcol = 0, ycol = 1);",
    "        layout.evaluate();",
    "        var chart = new SweetCanvasRenderer($(\"chart\"), layout);",
    "        chart.render();",
    "    </script>",
    "    </div>",
    "</div>",
    "</body>",
};

template <size_t N>
void writeLines(platform::FileWriter& page, const char* const (&lines)[N]) {
  for (const char* line : lines) platform::writeLine(page, line);
}

}  // namespace

bool writeDistributionPage(const std::vector<int32_t>& percentages,
                           const std::vector<int32_t>& imageCounts, const std::string& folderPath) {
  const std::string path = folderPath + "\\distribution.html";
  platform::printLine("salida grafico: " + path);
  platform::FileWriter page;
  if (!openReportFile(page, path)) return false;

  // The lists are parallel; an entry without its partner is not shown.
  const size_t entries =
      percentages.size() < imageCounts.size() ? percentages.size() : imageCounts.size();
  // 64-bit sums: the same figures as 32-bit ones wherever those do not
  // overflow, and no undefined behaviour where they would.
  int64_t total = 0;
  for (size_t i = 0; i < entries; ++i) total += imageCounts[i];

  using platform::writeLine;
  writeLines(page, kPageStart);
  int64_t before = 0;
  for (size_t i = 0; i < entries; ++i) {
    const std::string percentage = formatInt(percentages[i]);
    writeLine(page, "    <tr><td>" + formatInt(before) + "</td><td>" + percentage + "</td></tr>");
    before += imageCounts[i];
    writeLine(page, "    <tr><td>" + formatInt(before) + "</td><td>" + percentage + "</td></tr>");
  }
  writeLines(page, kBetweenTables);

  // The running share is kept in single precision, as it is printed; the
  // share of the images that failed at least once is its value at the last
  // entry with a percentage above 0.
  float accumulated = 0.0f;
  float wrongShare = 0.0f;
  int64_t wrongImages = 0;
  for (size_t i = 0; i < entries; ++i) {
    const double share =
        static_cast<double>(imageCounts[i]) * 100000.0 / (static_cast<double>(total) * 1000.0);
    accumulated = static_cast<float>(static_cast<double>(accumulated) + share);
    if (percentages[i] != 0) {
      wrongImages += imageCounts[i];
      wrongShare = accumulated;
    }
    writeLine(page, "    <tr><td>" + formatInt(imageCounts[i]) + "</td><td>" +
                        formatInt(percentages[i]) + "</td><td>" + formatStreamDefault(accumulated) +
                        "</td></tr>");
  }
  writeLines(page, kAfterVisibleRows);
  writeLine(page, "        var options = {\"xTicks\": [{v:" + formatInt(wrongImages) +
                      ", label:\"" + formatStreamDefault(wrongShare) + " % wrong\"}, {v:" +
                      formatInt(total) + ", label:\"" + formatInt(total) + " images\"}]};");
  writeLines(page, kPageEnd);
  platform::writeText(page, "</html>");
  return closeReportFile(page, path);
}

}  // namespace reportgen
