// Opening and closing every file the report writes (pages, CSV files, the
// explorer's data), with the failure reported on standard error; and the
// files built into the program that it writes as they are.
#ifndef REPORTGEN_REPORT_FILE_H
#define REPORTGEN_REPORT_FILE_H

#include <cstddef>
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

// Creates or truncates the file (CR LF line ends). When it cannot be
// created, prints "reportgen: cannot write <path>: <reason>" on standard
// error and returns false.
bool openReportFile(platform::FileWriter& file, const std::string& path);

// Closes the file; a write or close that failed is reported as above and
// gives false.
bool closeReportFile(platform::FileWriter& file, const std::string& path);

// The lines of the file `name` of `files` (built into the program from a
// checkout's CR LF or LF lines alike), each ended as the file's lines end;
// nothing when `files` holds no file of that name.
void writeBuiltInLines(platform::FileWriter& file, const EmbeddedFile* files, size_t count,
                       std::string_view name);

}  // namespace reportgen

#endif
