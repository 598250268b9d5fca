/*
 * Lays out the result file: a header, then per pattern a mark, a teaching list and an output list.
 * makeOneHotLists builds both lists of zeros once, and writeList writes one in three pieces around
 * a replaced digit. writeValuesBlock shares the teaching list but takes its output list from
 * appendOutputList, since real values vary in length. Both builders put line ends into their
 * texts, so they must be given the writer's LineEnd.
 */
#include "result_layout.h"

#include <charconv>

#include "output_values.h"

namespace snnsfiles {

using platform::writeLine;
using platform::writeText;

namespace {

// The simulator breaks a value list after every 10th value.
constexpr int32_t kValuesPerLine = 10;

std::string decimal(int64_t value) { return std::to_string(value); }

// One list with a 1 at `place` (none when the class lies outside).
bool writeList(platform::FileWriter& writer, const std::string& list,
               const std::vector<size_t>& places, int32_t value) {
  // With zero units places is empty, so every class lands here.
  if (value < 0 || static_cast<size_t>(value) >= places.size()) return writeText(writer, list);
  const std::string_view text(list);
  const size_t at = places[static_cast<size_t>(value)];
  writeText(writer, text.substr(0, at));
  writeText(writer, "1");
  return writeText(writer, text.substr(at + 1));
}

}  // namespace

bool writeResultHeader(platform::FileWriter& writer, int64_t patternCount, int32_t inputUnits,
                       int32_t outputUnits, std::string_view dateText) {
  writeLine(writer, "SNNS result file V1.4-3D");
  writeText(writer, "generated at ");
  writeLine(writer, dateText);
  platform::writeLineEnd(writer);
  writeLine(writer, "No. of patterns     : " + decimal(patternCount));
  writeLine(writer, "No. of input units  : " + decimal(inputUnits));
  writeLine(writer, "No. of output units : " + decimal(outputUnits));
  writeLine(writer, "startpattern        : 1");
  writeLine(writer, "endpattern          : " + decimal(patternCount));
  return writeLine(writer, "teaching output included");
}

OneHotLists makeOneHotLists(int32_t units, platform::LineEnd lineEnd) {
  const std::string end = lineEnd == platform::LineEnd::CrLf ? "\r\n" : "\n";
  OneHotLists lists;
  lists.units = units < 0 ? 0 : units;
  for (int32_t k = 0; k < lists.units; ++k) {
    // Taken before the digit is added, so it is the digit's own offset. Line ends count too: value
    // 10 stands at 21 with CR LF and at 20 with LF.
    lists.places.push_back(lists.teaching.size());
    lists.teaching += '0';
    lists.teaching += (k + 1) % kValuesPerLine == 0 ? end : " ";
  }
  // Copied before the teaching list gets its closing line end: with 3 units both lists end in a
  // blank and one line end, with 10 the teaching list ends in one line end and the output list in
  // two.
  lists.output = lists.teaching + end;
  if (lists.units % kValuesPerLine != 0) lists.teaching += end;
  return lists;
}

namespace {

void writeMark(platform::FileWriter& writer, int64_t pattern) {
  char mark[32];
  mark[0] = '#';
  // The two bytes held back take ".1"; an int64_t needs at most 20 characters, so the number fits.
  char* const end = std::to_chars(mark + 1, mark + sizeof mark - 2, pattern).ptr;
  end[0] = '.';
  end[1] = '1';
  writeText(writer, std::string_view(mark, static_cast<size_t>(end + 2 - mark)));
  platform::writeLineEnd(writer);
}

}  // namespace

bool writeOneHotBlock(platform::FileWriter& writer, const OneHotLists& lists, int64_t pattern,
                      int32_t target, int32_t output) {
  writeMark(writer, pattern);
  writeList(writer, lists.teaching, lists.places, target);
  return writeList(writer, lists.output, lists.places, output);
}

// Appends without clearing, so a string reused for the next pattern must be emptied first.
void appendOutputList(std::string& list, const double* values, int32_t units,
                      platform::LineEnd lineEnd) {
  const std::string_view end = lineEnd == platform::LineEnd::CrLf ? "\r\n" : "\n";
  for (int32_t k = 0; k < units; ++k) {
    appendOutputValue(list, values[k]);
    if ((k + 1) % kValuesPerLine == 0)
      list += end;
    else
      list += ' ';
  }
  list += end;
}

bool writeValuesBlock(platform::FileWriter& writer, const OneHotLists& lists, int64_t pattern,
                      int32_t target, std::string_view outputList) {
  writeMark(writer, pattern);
  writeList(writer, lists.teaching, lists.places, target);
  return writeText(writer, outputList);
}

}  // namespace snnsfiles
