/*
 * Writes the records at the listed positions as one pattern file, taking their texts from the set
 * unchanged. The pattern count in the header is the length of the list, not of the set.
 */
#include "pattern_file_writer.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "snnsfiles/pattern_layout.h"

namespace foldwright {

namespace {

// Fold files of hundreds of megabytes go out in few, large writes.
constexpr size_t kWriteBuffer = 4u << 20;

}  // namespace

bool writePatternRecords(platform::FileWriter& writer, const PatternSet& set,
                         const RecordList& list, std::string_view dateText) {
  snnsfiles::writePatternHeader(writer, list.size(), set.inputUnitsText, set.outputUnitsText,
                                dateText);
  // Positions index set.patterns without a check, so a list must come from the same set.
  for (size_t position : list) {
    const PatternRecord& record = set.patterns[position];
    if (!snnsfiles::writePatternBlock(writer, record.number, record.imageReference,
                                      record.inputValues, record.outputValues))
      return false;
  }
  return writer.error == 0;
}

bool writePatternFile(const PatternSet& set, const RecordList& list, std::string_view prefix,
                      int fold, const std::string& folder) {
  if (list.empty()) return true;
  const std::string name = std::string(prefix) + std::to_string(fold) + ".pat";
  std::string date = platform::localAsctime();
  // The newline that ends asctime text would split the header's date line.
  if (!date.empty() && date.back() == '\n') date.pop_back();

  platform::FileWriter writer;
  if (platform::createFileWriter(writer, folder + name, set.lineEnd, kWriteBuffer))
    writePatternRecords(writer, set, list, date);
  // Closing also runs after a failed create or write, and its result alone decides success; the
  // result of writePatternRecords is not used here.
  if (platform::closeFileWriter(writer)) return true;
  platform::printErrorLine("Foldwright: cannot write " + name + ": " +
                           platform::errorText(writer.error));
  return false;
}

}  // namespace foldwright
