// Opening and closing every file the report writes (pages, CSV files, the
// explorer's data), with the failure reported on standard error.
#ifndef REPORTGEN_REPORT_FILE_H
#define REPORTGEN_REPORT_FILE_H

#include <string>

#include "platform/files.h"

namespace reportgen {

// Creates or truncates the file (CR LF line ends). When it cannot be
// created, prints "reportgen: cannot write <path>: <reason>" on standard
// error and returns false.
bool openReportFile(platform::FileWriter& file, const std::string& path);

// Closes the file; a write or close that failed is reported as above and
// gives false.
bool closeReportFile(platform::FileWriter& file, const std::string& path);

}  // namespace reportgen

#endif
