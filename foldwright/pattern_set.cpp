#include "pattern_set.h"

#include <string_view>

#include "platform/console.h"

namespace foldwright {

namespace {

constexpr const char* kSourceName = "train.pat";

// The text after the first colon, or the whole line when it has none.
std::string_view afterFirstColon(std::string_view line) {
  size_t colon = line.find(':');
  return colon == std::string_view::npos ? line : line.substr(colon + 1);
}

// The number text of a block's first line: from 8 characters after the
// first "entrada" (the word and the blank behind it) up to the first comma,
// or to the end of the line when that comma lies before the start or is
// missing. False when the line has no such start; the number is then empty.
bool numberText(std::string_view line, std::string_view& number) {
  number = std::string_view();
  size_t word = line.find("entrada");
  if (word == std::string_view::npos) return false;
  size_t start = word + 8;
  if (start > line.size()) return false;
  size_t comma = line.find(',');
  if (comma == std::string_view::npos || comma < start)
    number = line.substr(start);
  else
    number = line.substr(start, comma - start);
  return true;
}

std::string lineNote(size_t lineNumber, const char* what) {
  return std::string(kSourceName) + " line " + std::to_string(lineNumber) + ": " + what;
}

}  // namespace

void readPatternLines(PatternSet& set, platform::LineReader& reader,
                      std::vector<std::string>& notes) {
  set.patterns.clear();
  set.lineEnd = platform::LineEnd::CrLf;
  std::string_view line;
  size_t lineNumber = 0;

  // Header lines 1 to 5 are ignored; the first one tells the line ends.
  for (int i = 1; i <= 5; ++i) {
    bool got = platform::readLine(reader, line);
    ++lineNumber;
    if (i == 1 && got && !reader.atEnd) {
      // The reader dropped the line end; the byte behind the line is the
      // CR of a CR LF or the LF itself, still in the reader's buffer.
      set.lineEnd =
          line.data()[line.size()] == '\r' ? platform::LineEnd::CrLf : platform::LineEnd::Lf;
    }
  }
  platform::readLine(reader, line);
  set.inputUnitsText = std::string(afterFirstColon(line));
  platform::readLine(reader, line);
  set.outputUnitsText = std::string(afterFirstColon(line));
  platform::readLine(reader, line);
  lineNumber += 3;

  while (!reader.atEnd) {
    platform::readLine(reader, line);
    ++lineNumber;
    if (line.empty()) break;
    const size_t firstLine = lineNumber;

    PatternRecord record;
    std::string_view number;
    if (!numberText(line, number))
      notes.push_back(lineNote(firstLine,
                               "no pattern number after \"entrada\"; the "
                               "pattern is kept with an empty number"));
    record.number = std::string(number);
    record.imageReference = std::string(afterFirstColon(line));

    bool complete = platform::readLine(reader, line);
    record.inputValues = std::string(line);
    complete = platform::readLine(reader, line) && complete;
    // A file may end right after the output comment's line end: that is how
    // a pattern with empty output values is written, not a block cut short.
    // Only a comment line that the file ends in, without its line end, is.
    const bool commentLacksLineEnd = reader.atEnd;
    const bool hasOutputLine = platform::readLine(reader, line);
    complete = complete && (hasOutputLine || !commentLacksLineEnd);
    record.outputValues = std::string(line);
    lineNumber += 3;
    if (!complete)
      notes.push_back(lineNote(firstLine,
                               "pattern cut short by the end of the file; "
                               "kept with the lines it has"));
    set.patterns.push_back(std::move(record));
  }
}

void readPatternSet(PatternSet& set) {
  platform::LineReader reader;
  platform::openLineReader(reader, kSourceName);
  std::vector<std::string> notes;
  readPatternLines(set, reader, notes);
  platform::closeLineReader(reader);
  for (const std::string& note : notes) platform::printErrorLine("Foldwright: " + note);
  platform::printLine("Patrones encontrados: " + std::to_string(set.patterns.size()));
}

}  // namespace foldwright
