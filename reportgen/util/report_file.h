// Opening and closing every file the report writes (pages, CSV files, the
// explorer's data, the chart scripts), with the failure reported on
// standard error; and the files built into the program that it writes as
// they are. Every file is replaced whole or not at all: it is written as
// `<name>.partial~` beside the old one and takes its place only once it is
// complete (platform::createReplacingWriter), so a full disk or a killed
// run leaves each file either as it was or as it is now, never cut short.
#ifndef REPORTGEN_REPORT_FILE_H
#define REPORTGEN_REPORT_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace reportgen {

// One file built into the program by cmake/EmbedFiles.cmake (a chart
// script, a file of the explorer's page): its name and its bytes, as they
// are in the source tree.
struct EmbeddedFile {
  const char* name;
  const unsigned char* bytes;
  size_t size;
};

// Starts the file's replacement (CR LF line ends). When it cannot be
// created, prints "reportgen: cannot write <path>: <reason>" on standard
// error and returns false.
bool openReportFile(platform::FileWriter& file, const std::string& path);

// Closes the file, which then replaces the old one; a write, close or
// rename that failed is reported as above and gives false, and the old
// file stays.
bool closeReportFile(platform::FileWriter& file, const std::string& path);

// The lines of the file `name` of `files` (built into the program from a
// checkout's CR LF or LF lines alike), each ended as the file's lines end;
// nothing when `files` holds no file of that name.
void writeBuiltInLines(platform::FileWriter& file, const EmbeddedFile* files, size_t count,
                       std::string_view name);

// Pages beyond this many bytes are said on standard error before they are
// written: a browser takes minutes over such a page, or gives up on it.
constexpr uint64_t kLargePageBytes = 100000000;

// The line that says so for a page of about `estimate` bytes ("" when it is
// not beyond `threshold`): "reportgen: <path> will be about 1.2 GB (<why>);
// browsers may not open a page that large".
std::string largePageWarning(const std::string& path, uint64_t estimate, const std::string& why,
                             uint64_t threshold = kLargePageBytes);

// Prints that line on standard error, where there is one.
void warnOfLargePage(const std::string& path, uint64_t estimate, const std::string& why);

// From now on a file that cannot be written in `folder` (".\html") fails
// without a line of its own: the run has said once why nothing can be
// written there. Set before any job runs; "" says every failure again.
void setUnwritableFolder(const std::string& folder);

}  // namespace reportgen

#endif
