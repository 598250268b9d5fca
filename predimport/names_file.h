// The names files: the classes' of --names and the architectures' of
// --architectures.
//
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
//
// The names file of --architectures, in the form of the tree's
// res\architectures.txt: one architecture a line, "<number> <name>", the
// number a positive whole number (decimal digits), blanks or tabs between
// the two; UTF-8 (a byte order mark at the start is dropped), lines ended
// by LF, CR LF or a CR alone, at most 16 MiB with lines of 64 KiB, blanks
// and tabs around a line dropped. An empty line
// names nothing: each line carries its number. Not every architecture
// needs a name.
//
// Refused, by line and column (from 1): a line
// that does not start with a positive whole number, a number without a
// name after it, a name that is a decimal number (the CSV's label would be
// an architecture number), a number or a name given twice; and a file
// without any line.
#ifndef PREDIMPORT_NAMES_FILE_H
#define PREDIMPORT_NAMES_FILE_H

#include <cstdint>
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

// One line of the architectures' names file.
struct ArchitectureName {
  int32_t number = 0;
  std::string name;
};

// The architectures' names of `text`, the bytes of the file `file`, in
// ascending order of their numbers. False with `failure`, the stderr line
// without the program's name, when the file is refused.
bool parseArchitectureNames(std::string_view text, const std::string& file,
                            std::vector<ArchitectureName>& names, std::string& failure);

// The same for the file at `path`; one that cannot be read is refused too.
bool readArchitectureNamesFile(const std::string& path, std::vector<ArchitectureName>& names,
                               std::string& failure);

}  // namespace predimport

#endif
