// Writing a list of pattern records as an annotated pattern file: the
// eight header lines, then one four-line block per record, each opened by
// a line end, and no line end after the last output values.
#ifndef FOLDWRIGHT_PATTERN_FILE_WRITER_H
#define FOLDWRIGHT_PATTERN_FILE_WRITER_H

#include <string>
#include <string_view>

#include "pattern_set.h"
#include "platform/files.h"

namespace foldwright {

// Writes the whole byte sequence of a file holding the listed records of
// the set into an open writer, with `dateText` (24 characters, asctime
// form without its newline) on the "generated at " line. Line ends are
// those of the writer. False once a write has failed.
bool writePatternRecords(platform::FileWriter& writer, const PatternSet& set,
                         const RecordList& list, std::string_view dateText);

// Writes the list as "<folder><prefix><fold>.pat" (folder empty for
// the working folder, else ending in a separator), dated now in local
// time and with the set's line ends. An empty list writes nothing and
// leaves an older file of that name as it was. When the file cannot be
// created, written or closed it reports "Foldwright: cannot write <name>:
// <reason>" on standard error and returns false.
bool writePatternFile(const PatternSet& set, const RecordList& list, std::string_view prefix,
                      int fold, const std::string& folder = "");

}  // namespace foldwright

#endif
