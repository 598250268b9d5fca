/*
 * Turns a text of numbers and names into a map and looks names up in it. readArchitectureNames
 * fetches the bytes through readNamesFile, hands them to parseArchitectureNames and prints the
 * problems that come back, so the parser itself touches neither file nor console. A file that is
 * missing or cannot be opened ends in an empty map and true; a refused one gives false.
 */
#include "reportgen/input/architecture_names.h"

#include "platform/console.h"
#include "platform/text.h"
#include "reportgen/input/class_names.h"
#include "snnsfiles/names_text.h"

namespace reportgen {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

ArchitectureNames parseArchitectureNames(std::string_view text,
                                         std::vector<std::string>& problems) {
  ArchitectureNames result;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // Counted in the loop header, so that lines skipped with continue still count and the problems
  // give the line's true place in the file.
  for (size_t line = 1; !text.empty(); ++line) {
    const std::string_view entry = platform::trimBlanks(snnsfiles::takeNamesLine(text));
    if (entry.empty()) continue;
    size_t digits = 0;
    while (digits < entry.size() && isDigit(entry[digits])) ++digits;
    const std::string_view name = platform::trimBlanks(entry.substr(digits));
    const std::string where = "line " + std::to_string(line) + ": ";
    const bool blankAfter =
        digits < entry.size() && (entry[digits] == ' ' || entry[digits] == '\t');
    // The limit of ten digits keeps the sum below well inside int64_t. The entry is already
    // trimmed, so "5   " arrives as "5", passes here and is caught by the next check for its
    // missing name.
    if (digits == 0 || digits > 10 || (digits < entry.size() && !blankAfter)) {
      problems.push_back(where + "\"" + std::string(entry) +
                         "\" does not start with an architecture's number and a blank");
      continue;
    }
    if (name.empty()) {
      problems.push_back(where + "architecture " + std::string(entry.substr(0, digits)) +
                         " has no name after its number");
      continue;
    }
    int64_t number = 0;
    for (size_t k = 0; k < digits; ++k) number = number * 10 + (entry[k] - '0');
    // emplace leaves an entry that is already there untouched. Keys are compared as numbers, so
    // "007" and "7" collide.
    if (!result.names.emplace(number, std::string(name)).second)
      problems.push_back(where + "architecture " + std::to_string(number) +
                         " is named a second time; its first name stands");
  }
  return result;
}

bool readArchitectureNames(const std::string& path, ArchitectureNames& names) {
  names = ArchitectureNames();
  std::string text;
  const NamesFile read = readNamesFile(path, text);
  if (read != NamesFile::Read) return read == NamesFile::Missing;
  std::vector<std::string> problems;
  names = parseArchitectureNames(text, problems);
  for (const std::string& problem : problems)
    platform::printErrorLine("reportgen: " + path + ", " + problem + "; the line is left out");
  return true;
}

std::string architectureName(const ArchitectureNames& names, int64_t architecture) {
  const auto at = names.names.find(architecture);
  return at == names.names.end() ? std::string() : at->second;
}

}  // namespace reportgen
