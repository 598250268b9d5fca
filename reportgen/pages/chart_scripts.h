// The chart scripts and style sheets that distribution.html loads from
// ../../dat/js/, built into the program from chart/dat/js/ (by
// cmake/EmbedFiles.cmake), so that a report draws its charts with nothing
// copied beside it.
#ifndef REPORTGEN_CHART_SCRIPTS_H
#define REPORTGEN_CHART_SCRIPTS_H

#include <cstddef>
#include <string>

#include "reportgen/util/report_file.h"

namespace reportgen {

// Every file of chart/dat/js/, by name.
extern const EmbeddedFile kChartScripts[];
extern const size_t kChartScriptsCount;

// The files distribution.html loads, in the order it loads them.
constexpr const char* kChartFilesLoaded[] = {"Base_002.js",
                                             "Iter.js",
                                             "Format.js",
                                             "DOM.js",
                                             "Color.js",
                                             "Base.js",
                                             "Layout.js",
                                             "Canvas.js",
                                             "SweetCanvas.js",
                                             "injection_graph_func.js",
                                             "injection_nh_graph.css",
                                             "skypeplugin_dropdownmenu.css"};

// The built-in file of that name; null when there is none.
const EmbeddedFile* findChartScript(const std::string& name);

// Writes every built-in chart script that `root`\dat\js lacks into it, byte
// for byte, making `root`\dat and `root`\dat\js when they are missing
// (`root` as the program spells paths: "." for the working folder).
// Whatever is already at a script's path, a file (even one that differs)
// or a folder, stays as it is. Prints nothing: a script that could not be
// written shows in the hint about missing chart scripts. Returns how many
// were written.
size_t writeMissingChartScripts(const std::string& root);

}  // namespace reportgen

#endif
