// The names of the architectures, from an optional .\res\architectures.txt:
// UTF-8, one line per named architecture, "<number> <name>" ("3 svc"). The
// project's own pages then name architecture 3 "3 svc" and the CSV files
// give the name beside the number; the classic pages never show names. A
// byte order mark at the start is dropped, lines end in LF, CR LF or a CR
// alone (snnsfiles/names_text.h), at most 16 MiB with lines of 64 KiB, blanks
// and tabs around the number and the name are dropped, empty lines are
// skipped.
#ifndef REPORTGEN_ARCHITECTURE_NAMES_H
#define REPORTGEN_ARCHITECTURE_NAMES_H

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "snnsfiles/tree_layout.h"

namespace reportgen {

// By architecture number.
struct ArchitectureNames {
  std::map<int64_t, std::string> names;
};

// Where the report looks for the names.
inline const std::string kArchitectureNamesPath =
    std::string(".\\") + snnsfiles::kArchitectureNamesFile;

// The names of `text`, the bytes of such a file. A line that does not start
// with a number (plain decimal digits), one without a name after it, and a
// number named a second time are left out, each with a line in `problems`
// ("line 3: ..."); the first name of a number stands.
ArchitectureNames parseArchitectureNames(std::string_view text, std::vector<std::string>& problems);

// Reads the file at `path` into `names`: a file that is not there gives no
// names and no word; one that cannot be read, and each of its problems,
// are named on standard error. False when it is beyond the bounds of a
// names file (readNamesFile, class_names.h): the report then stops.
bool readArchitectureNames(const std::string& path, ArchitectureNames& names);

// The name of the architecture; empty when it has none.
std::string architectureName(const ArchitectureNames& names, int64_t architecture);

}  // namespace reportgen

#endif
