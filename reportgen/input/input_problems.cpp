/*
 * Prints at most one error line a call: a failed open comes first, and `readError` matters only
 * when the file was opened.
 */
#include "reportgen/input/input_problems.h"

#include "platform/console.h"
#include "platform/files.h"

namespace reportgen {

void reportInputProblems(const std::string& path, bool opened, int openError, bool readError) {
  if (!opened) {
    platform::printErrorLine("reportgen: cannot open " + path + ": " +
                             platform::errorText(openError));
  } else if (readError) {
    platform::printErrorLine("reportgen: cannot read all of " + path);
  }
}

}  // namespace reportgen
