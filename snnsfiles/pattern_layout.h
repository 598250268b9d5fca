// The annotated pattern file as it is written: a header of eight lines,
// then one four-line block per pattern, each block opened by a line end,
// so that the file ends right after the last output values, with no line
// end. Line ends are those of the writer.
#ifndef SNNSFILES_PATTERN_LAYOUT_H
#define SNNSFILES_PATTERN_LAYOUT_H

#include <cstddef>
#include <string_view>

#include "platform/files.h"

namespace snnsfiles {

// Header lines 1 to 7: the version line, "generated at " with `dateText`
// (24 characters, asctime form without its newline), two empty lines, the
// pattern count and the two units texts, each written right after its
// colon (normally a blank and a count). Line 8, the empty line, is the
// line end that opens the first block. False once a write has failed.
bool writePatternHeader(platform::FileWriter& writer, size_t patternCount,
                        std::string_view inputUnitsText, std::string_view outputUnitsText,
                        std::string_view dateText);

// One block: a line end, then "# Patron de entrada <number>, Imagen:" and
// the image reference (the image name in double quotes, as the readers
// take it), the input values, "# Patron de salida <number>:" and the
// output values without a line end. False once a write has failed.
bool writePatternBlock(platform::FileWriter& writer, std::string_view number,
                       std::string_view imageReference, std::string_view inputValues,
                       std::string_view outputValues);

}  // namespace snnsfiles

#endif
