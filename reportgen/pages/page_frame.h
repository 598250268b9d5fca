// What every report page shares: opening and closing its file with the
// failure report on standard error, the lines of a file built into the
// program, and the frame (document head and Generated line) at the top of
// the statistics, worst-image and category pages.
#ifndef REPORTGEN_PAGE_FRAME_H
#define REPORTGEN_PAGE_FRAME_H

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "reportgen/pages/chart_scripts.h"
#include "reportgen/pages/page_writers.h"

namespace reportgen {

// Creates or truncates the page file (CR LF line ends). When it cannot be
// created, prints "reportgen: cannot write <path>: <reason>" on standard
// error and returns false.
bool openPage(platform::FileWriter& page, const std::string& path);

// Closes the page; a write or close that failed is reported as above and
// gives false.
bool closePage(platform::FileWriter& page, const std::string& path);

// The lines of the file `name` of `files` (built into the program from a
// checkout's CR LF or LF lines alike), each ended as the page's lines end;
// nothing when `files` holds no file of that name.
void writeBuiltInLines(platform::FileWriter& page, const EmbeddedFile* files, size_t count,
                       std::string_view name);

}  // namespace reportgen

#endif
