// The standard-error lines for an input file the report could not read:
// one that cannot be opened (it reads as empty) or whose reading stopped
// before its end (what was read is used).
#ifndef REPORTGEN_INPUT_PROBLEMS_H
#define REPORTGEN_INPUT_PROBLEMS_H

#include <string>

namespace reportgen {

// `openError` is the platform error code of a failed open.
void reportInputProblems(const std::string& path, bool opened, int openError, bool readError);

}  // namespace reportgen

#endif
