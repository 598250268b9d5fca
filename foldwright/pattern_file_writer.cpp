#include "pattern_file_writer.h"

#include "platform/clock.h"
#include "platform/console.h"

namespace foldwright {

namespace {

// Fold files of hundreds of megabytes go out in few, large writes.
constexpr size_t kWriteBuffer = 4u << 20;

}  // namespace

bool writePatternRecords(platform::FileWriter& writer, const PatternSet& set,
                         const RecordList& list, std::string_view dateText) {
  using platform::writeLine;
  using platform::writeLineEnd;
  using platform::writeText;
  writeLine(writer, "SNNS pattern definition file V3.2");
  writeText(writer, "generated at ");
  writeLine(writer, dateText);
  writeLineEnd(writer);
  writeLineEnd(writer);
  writeText(writer, "No. of patterns : ");
  writeLine(writer, std::to_string(list.size()));
  writeText(writer, "No. of input units :");
  writeLine(writer, set.inputUnitsText);
  writeText(writer, "No. of output units :");
  writeLine(writer, set.outputUnitsText);
  for (size_t position : list) {
    const PatternRecord& record = set.patterns[position];
    // The line end opening each record gives the empty line 8 before the
    // first block and ends the previous block's output values otherwise.
    writeLineEnd(writer);
    writeText(writer, "# Patron de entrada ");
    writeText(writer, record.number);
    writeText(writer, ", Imagen:");
    writeLine(writer, record.imageReference);
    writeLine(writer, record.inputValues);
    writeText(writer, "# Patron de salida ");
    writeText(writer, record.number);
    writeLine(writer, ":");
    if (!writeText(writer, record.outputValues)) return false;
  }
  return writer.error == 0;
}

bool writePatternFile(const PatternSet& set, const RecordList& list, std::string_view prefix,
                      int fold, const std::string& directory) {
  if (list.empty()) return true;
  const std::string name = std::string(prefix) + std::to_string(fold) + ".pat";
  std::string date = platform::localAsctime();
  if (!date.empty() && date.back() == '\n') date.pop_back();

  platform::FileWriter writer;
  if (platform::createFileWriter(writer, directory + name, set.lineEnd, kWriteBuffer))
    writePatternRecords(writer, set, list, date);
  if (platform::closeFileWriter(writer)) return true;
  platform::printErrorLine("Foldwright: cannot write " + name + ": " +
                           platform::errorText(writer.error));
  return false;
}

}  // namespace foldwright
