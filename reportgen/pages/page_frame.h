// What every report page shares: opening and closing its file with the
// failure report on standard error, and the frame (document head and
// Generated line) at the top of the statistics, worst-image and category
// pages.
#ifndef REPORTGEN_PAGE_FRAME_H
#define REPORTGEN_PAGE_FRAME_H

#include <string>

#include "platform/files.h"
#include "reportgen/pages/page_writers.h"

namespace reportgen {

// Creates or truncates the page file (CR LF line ends). When it cannot be
// created, prints "reportgen: cannot write <path>: <reason>" on standard
// error and returns false.
bool openPage(platform::FileWriter& page, const std::string& path);

// Closes the page; a write or close that failed is reported as above and
// gives false.
bool closePage(platform::FileWriter& page, const std::string& path);

}  // namespace reportgen

#endif
