/*
 * Writes the annotated pattern file as a run of small text writes. writePatternHeader goes first,
 * then writePatternBlock once per pattern in file order. Both return the result of their last
 * write alone, so reporting an earlier failure relies on the writer staying failed.
 */
#include "pattern_layout.h"

#include <string>

namespace snnsfiles {

using platform::writeLine;
using platform::writeLineEnd;
using platform::writeText;

bool writePatternHeader(platform::FileWriter& writer, size_t patternCount,
                        std::string_view inputUnitsText, std::string_view outputUnitsText,
                        std::string_view dateText) {
  writeLine(writer, "SNNS pattern definition file V3.2");
  writeText(writer, "generated at ");
  writeLine(writer, dateText);
  writeLineEnd(writer);
  writeLineEnd(writer);
  // The blank after the colon stands here because the count is a bare number; the two units texts
  // below bring their own.
  writeText(writer, "No. of patterns : ");
  writeLine(writer, std::to_string(patternCount));
  writeText(writer, "No. of input units :");
  writeLine(writer, inputUnitsText);
  writeText(writer, "No. of output units :");
  return writeLine(writer, outputUnitsText);
}

bool writePatternBlock(platform::FileWriter& writer, std::string_view number,
                       std::string_view imageReference, std::string_view inputValues,
                       std::string_view outputValues) {
  // The line end opening each block gives the empty line 8 before the
  // first block and ends the previous block's output values otherwise.
  writeLineEnd(writer);
  writeText(writer, "# Patron de entrada ");
  writeText(writer, number);
  writeText(writer, ", Imagen:");
  writeLine(writer, imageReference);
  writeLine(writer, inputValues);
  writeText(writer, "# Patron de salida ");
  writeText(writer, number);
  writeLine(writer, ":");
  return writeText(writer, outputValues);
}

}  // namespace snnsfiles
