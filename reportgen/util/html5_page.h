// The frame of the pages this tool adds beyond the classic report (the
// overview and the confusion pages): HTML5, UTF-8, a small inline style
// sheet, and an inline script that sorts a table by a clicked column. The
// pages read the same without the script.
#ifndef REPORTGEN_HTML5_PAGE_H
#define REPORTGEN_HTML5_PAGE_H

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "reportgen/util/report_file.h"

namespace reportgen {

// The files of util/page/, by name: the style sheet (html5.css) and the
// sorting script (sort_table.js), built into the program by
// cmake/EmbedFiles.cmake. They hold exactly the lines the pages carry, so
// no comment of their own: that would be in every page.
extern const EmbeddedFile kHtml5PageFiles[];
extern const size_t kHtml5PageFilesCount;

void writeHtml5Head(platform::FileWriter& page, std::string_view title);

// The sorting script and the end of the document.
void writeHtml5End(platform::FileWriter& page);

}  // namespace reportgen

#endif
