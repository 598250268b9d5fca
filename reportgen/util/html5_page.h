// The frame of the pages this tool adds beyond the classic report (the
// overview and the confusion pages): HTML5, UTF-8, a small inline style
// sheet, and an inline script that sorts a table by a clicked column. The
// pages read the same without the script.
#ifndef REPORTGEN_HTML5_PAGE_H
#define REPORTGEN_HTML5_PAGE_H

#include <string>
#include <string_view>

#include "platform/files.h"

namespace reportgen {

void writeHtml5Head(platform::FileWriter& page, std::string_view title);

// The sorting script and the end of the document.
void writeHtml5End(platform::FileWriter& page);

}  // namespace reportgen

#endif
