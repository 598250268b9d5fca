// What every report page shares: opening and closing its file with the
// failure report on standard error, and the frame (document head and
// Generated line) at the top of the statistics, worst-image and category
// pages.
#ifndef REPORTGEN_PAGE_FRAME_H
#define REPORTGEN_PAGE_FRAME_H

#include <string>

#include "page_writers.h"
#include "platform/files.h"

namespace reportgen {

// Creates or truncates the page file (CR LF line ends). When it cannot be
// created, prints "reportgen: cannot write <path>: <reason>" on standard
// error and returns false.
bool openPage(platform::FileWriter& page, const std::string& path);

// Closes the page; a write or close that failed is reported as above and
// gives false.
bool closePage(platform::FileWriter& page, const std::string& path);

// The outcome of copyPage.
enum class PageCopy {
  Copied,          // the page is written
  Failed,          // the page could not be written; reported as above
  SourceUnusable,  // nothing reported: the caller writes the page itself
};

// Writes the page at `path` as the page at `sourcePath` with a head (and
// Generated line) of its own: for a page that shows the same lists as one
// this run has written already. A source that cannot be read, that does
// not start with a page head, or that is the page itself (reached through
// a link) is unusable; the page may then hold part of a copy, which
// writing it afresh replaces.
PageCopy copyPage(const std::string& sourcePath, const std::string& path);

}  // namespace reportgen

#endif
