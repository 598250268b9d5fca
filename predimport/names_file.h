// The names file of --names: one class name a line, the first line naming
// class 0, the next class 1 and so on; UTF-8 (a byte order mark at the
// start is dropped), lines ended by LF, CR LF or a CR alone, blanks and
// tabs around a name dropped, at most 16 MiB with lines of at most 64 KiB
// (snnsfiles/names_text.h). Empty lines after the last name are no
// classes.
//
// Refused, by line: an empty line before a name (it would move every
// later class by one), a name given twice, a name that is a decimal number
// (in the CSV such a label is a class index, so the name could never be
// told from one), more names than a report can hold; and a file without
// any name.
#ifndef PREDIMPORT_NAMES_FILE_H
#define PREDIMPORT_NAMES_FILE_H

#include <string>
#include <string_view>
#include <vector>

namespace predimport {

// The names of `text`, the bytes of the file `file` (for messages). False
// with `failure`, the stderr line without the program's name, when the
// file is refused.
bool parseNames(std::string_view text, const std::string& file, std::vector<std::string>& names,
                std::string& failure);

// The same for the file at `path`; one that cannot be read is refused too.
bool readNamesFile(const std::string& path, std::vector<std::string>& names, std::string& failure);

}  // namespace predimport

#endif
