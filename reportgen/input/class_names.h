// The names of the classes, from an optional .\pat\classes.txt: UTF-8, one
// name a line, the first line naming class 0, the next class 1 and so on.
// Pages and CSV files of the report's own name a class by its index and,
// where known, its name ("7 seven"); without a name "class 7". The classic
// pages never show names.
#ifndef REPORTGEN_CLASS_NAMES_H
#define REPORTGEN_CLASS_NAMES_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "snnsfiles/tree_layout.h"

namespace reportgen {

// By class index; an empty text is a class without a name.
struct ClassNames {
  std::vector<std::string> names;
};

// Where the report looks for the names.
inline const std::string kClassNamesPath = std::string(".\\") + snnsfiles::kClassNamesFile;

// The names of `text`, the bytes of a names file: a byte order mark at the
// very start is dropped, lines end in LF, CR LF or a CR alone
// (snnsfiles/names_text.h), blanks and tabs around a name are dropped.
// Only the first `classCount` lines name classes; the number of further
// lines that hold a name goes to `unused`.
ClassNames parseClassNames(std::string_view text, int32_t classCount, size_t& unused);

// Reads the bytes of a names file (this one, or res\architectures.txt)
// into `text`. Missing when it is not there (no word) or cannot be opened
// (named on standard error); Refused when it is beyond the bounds of a
// names file (16 MiB, a line of 64 KiB; snnsfiles/names_text.h), named on
// standard error with the line and the bound: the report then stops
// before it writes anything. A file read only in part is named and read
// as far as it goes.
enum class NamesFile { Missing, Read, Refused };
NamesFile readNamesFile(const std::string& path, std::string& text);

// Reads the names file at `path` for `classCount` classes into `names`. A
// file that is not there gives no names and no word; one that cannot be
// read, or that names more classes than there are, is named on standard
// error. False when it is refused (readNamesFile).
bool readClassNames(const std::string& path, int32_t classCount, ClassNames& names);

// The name of class `index`; empty when it has none (or the index is out
// of range, as -1 for a pattern without a winner).
std::string_view className(const ClassNames& names, int32_t index);

// "7 seven" with a name, "class 7" without: how the project's own pages
// name a class, a name beyond 1000 bytes cut (util/shown_name.h).
std::string classLabel(const ClassNames& names, int32_t index);

}  // namespace reportgen

#endif
