/*
 * Turns the bytes of a names file into a list in memory, or into one failure line that says what
 * was refused. Both readers work alike: readWholeFile fetches the bytes, then a parser takes off
 * one line at a time, trims it and stops at the first line that breaks a rule. A class gets its
 * number from its line's position, so a gap before a name is refused, while an architecture line
 * carries its number, so gaps are skipped and the entries are sorted at the end. The maps that
 * find repeated names hold views into the text, which must stay alive and unchanged during the
 * parse.
 */
#include "names_file.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "field_values.h"
#include "input_problem.h"
#include "platform/files.h"
#include "platform/text.h"
#include "snnsfiles/names_text.h"
#include "snnsfiles/tree_layout.h"

namespace predimport {

// After a refusal `names` still holds the names before the bad line, so a caller must look at the
// result before using the list.
bool parseNames(std::string_view text, const std::string& file, std::vector<std::string>& names,
                std::string& failure) {
  names.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // The keys are views into the caller's bytes, not copies; shortening `text` line by line leaves
  // those bytes where they are.
  std::unordered_map<std::string_view, size_t> lineOf;
  size_t line = 0;
  size_t firstEmpty = 0;  // the first empty line since the last name, 0 for none
  const auto refuse = [&](size_t at, const std::string& why) {
    failure = file + " line " + std::to_string(at) + ": " + why;
    return false;
  };
  while (!text.empty()) {
    ++line;
    const std::string_view name = platform::trimBlanks(snnsfiles::takeNamesLine(text));
    if (name.empty()) {
      if (firstEmpty == 0) firstEmpty = line;
      continue;
    }
    if (firstEmpty != 0)
      return refuse(firstEmpty, "empty, while line " + std::to_string(line) +
                                    " names a class: every class before the last one named "
                                    "needs a name");
    if (isDecimalNumber(name))
      return refuse(line, quotedField(name) +
                              " is a number, which the CSV's labels cannot tell from a class "
                              "index: give the classes names that are no numbers");
    // On a repeated name emplace keeps the entry that is there, so `at` gives the line of the
    // first one.
    const auto [at, fresh] = lineOf.emplace(name, line);
    if (!fresh)
      return refuse(line,
                    quotedField(name) + " a second time, as on line " + std::to_string(at->second));
    // Tested before the name is added, so exactly kMostClasses names are taken and the next one is
    // refused.
    if (names.size() == static_cast<size_t>(snnsfiles::kMostClasses))
      return refuse(line, "beyond the " + std::to_string(snnsfiles::kMostClasses) +
                              " classes a report can hold");
    names.emplace_back(name);
  }
  // Reached by an empty text and by one of blank lines only; neither has a line worth pointing at.
  if (names.empty()) {
    failure = file + ": no class names in it";
    return false;
  }
  return true;
}

namespace {

// The bytes of the file at `path`, within the bounds of a names file
// (snnsfiles/names_text.h); false with `failure` when it cannot be opened,
// is beyond them, or cannot be read to its end.
bool readWholeFile(const std::string& path, std::string& text, std::string& failure) {
  // Asked first, so that a folder gets its own message whatever opening one does on the platform.
  if (platform::isFolder(path)) {
    failure = "cannot open " + path + ": it is a folder";
    return false;
  }
  snnsfiles::NamesText read = snnsfiles::readNamesText(path);
  if (!read.opened) {
    failure = "cannot open " + path + ": " + platform::errorText(read.openError);
    return false;
  }
  if (!read.beyondBounds.empty()) {
    failure = path + " " + read.beyondBounds;
    return false;
  }
  if (read.readError) {
    failure = "cannot read all of " + path;
    return false;
  }
  text = std::move(read.text);
  return true;
}

// The column, from 1, at which `part` (a view into `line`) starts. Only
// blanks, tabs and digits come before any part a message points at, so
// bytes and characters count alike.
std::string columnOf(std::string_view line, std::string_view part) {
  // The subtraction has a meaning only while `part` points into the bytes of `line`; a copied
  // string must not be passed. In "  0 b" the number starts two bytes in, which gives column 3.
  return std::to_string(part.data() - line.data() + 1);
}

// A line's number: decimal digits only, from 1 to 2147483647.
bool readArchitectureNumber(std::string_view text, int32_t& number, std::string& why) {
  int64_t value = 0;
  bool digits = !text.empty();
  for (char c : text) {
    if (c < '0' || c > '9') {
      digits = false;
      break;
    }
    // The cap keeps a digit string of any length from overflowing: the next step is at most ten
    // times 2^32 plus 9, which fits 64 bits. It lies above INT32_MAX, so a capped value is still
    // refused as too large.
    value = std::min<int64_t>(value * 10 + (c - '0'), int64_t{1} << 32);
  }
  // Tested before the size, so a long digit string with a letter in it is told as no number, not
  // as too large. Leading zeros are taken ("07" is 7), but "000" is refused like "0".
  if (!digits || value == 0) {
    why = quotedField(text) +
          " is not an architecture number: each line is <number> <name>, the number a positive "
          "whole number";
    return false;
  }
  if (value > INT32_MAX) {
    why = quotedField(text) + " is too large (at most 2147483647)";
    return false;
  }
  number = static_cast<int32_t>(value);
  return true;
}

}  // namespace

bool readNamesFile(const std::string& path, std::vector<std::string>& names, std::string& failure) {
  std::string text;
  // The parser runs only on a file read to its end; `failure` comes from whichever step refused.
  return readWholeFile(path, text, failure) && parseNames(text, path, names, failure);
}

bool parseArchitectureNames(std::string_view text, const std::string& file,
                            std::vector<ArchitectureName>& names, std::string& failure) {
  names.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::unordered_map<int32_t, uint64_t> lineOfNumber;
  std::unordered_map<std::string_view, uint64_t> lineOfName;
  uint64_t line = 0;
  while (!text.empty()) {
    ++line;
    const std::string_view whole = snnsfiles::takeNamesLine(text);
    const std::string_view content = platform::trimBlanks(whole);
    // The line was counted above, so later messages still give its true place in the file.
    if (content.empty()) continue;
    // Without a blank find_first_of gives npos and the whole content is the number: "3" leaves an
    // empty name, refused below.
    const std::string_view numberText = content.substr(0, content.find_first_of(" \t"));
    // Only the first run of blanks separates, so "2 random forest" keeps the blank inside its
    // name.
    const std::string_view name = platform::trimBlanks(content.substr(numberText.size()));
    const auto refuse = [&](std::string_view at, const std::string& why) {
      failure = describeProblem(file, {line, columnOf(whole, at), why});
      return false;
    };
    ArchitectureName entry;
    std::string why;
    if (!readArchitectureNumber(numberText, entry.number, why)) return refuse(numberText, why);
    // The message points just behind the number, a known place within the line: column 2 for "3".
    if (name.empty())
      return refuse(content.substr(numberText.size()),
                    "architecture " + std::to_string(entry.number) +
                        " without a name: each line is <number> <name>");
    if (isDecimalNumber(name))
      return refuse(name, quotedField(name) +
                              " is a number, which the CSV's labels cannot tell from an "
                              "architecture number: give the architectures names that are no "
                              "numbers");
    // Numbers are compared by value, so "7" and "07" clash. A line that repeats both number and
    // name is refused for its number.
    const auto number = lineOfNumber.emplace(entry.number, line);
    if (!number.second)
      return refuse(numberText, "architecture " + std::to_string(entry.number) +
                                    " a second time, as on line " +
                                    std::to_string(number.first->second));
    const auto named = lineOfName.emplace(name, line);
    if (!named.second)
      return refuse(name, quotedField(name) + " a second time, as on line " +
                              std::to_string(named.first->second));
    entry.name = std::string(name);
    names.push_back(std::move(entry));
  }
  if (names.empty()) {
    failure = file + ": no architecture names in it";
    return false;
  }
  // Repeated numbers are refused above, so there are no ties and the result does not depend on the
  // order of the lines.
  std::sort(names.begin(), names.end(), [](const ArchitectureName& a, const ArchitectureName& b) {
    return a.number < b.number;
  });
  return true;
}

bool readArchitectureNamesFile(const std::string& path, std::vector<ArchitectureName>& names,
                               std::string& failure) {
  std::string text;
  return readWholeFile(path, text, failure) && parseArchitectureNames(text, path, names, failure);
}

}  // namespace predimport
