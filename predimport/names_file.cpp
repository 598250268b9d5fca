#include "names_file.h"

#include <unordered_map>

#include "field_values.h"
#include "input_problem.h"
#include "platform/files.h"
#include "platform/text.h"
#include "snnsfiles/names_text.h"
#include "snnsfiles/tree_layout.h"

namespace predimport {

bool parseNames(std::string_view text, const std::string& file, std::vector<std::string>& names,
                std::string& failure) {
  names.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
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
    const auto [at, fresh] = lineOf.emplace(name, line);
    if (!fresh)
      return refuse(line,
                    quotedField(name) + " a second time, as on line " + std::to_string(at->second));
    if (names.size() == static_cast<size_t>(snnsfiles::kMostClasses))
      return refuse(line, "beyond the " + std::to_string(snnsfiles::kMostClasses) +
                              " classes a report can hold");
    names.emplace_back(name);
  }
  if (names.empty()) {
    failure = file + ": no class names in it";
    return false;
  }
  return true;
}

bool readNamesFile(const std::string& path, std::vector<std::string>& names, std::string& failure) {
  if (platform::isFolder(path)) {
    failure = "cannot open " + path + ": it is a folder";
    return false;
  }
  const snnsfiles::NamesText read = snnsfiles::readNamesText(path);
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
  return parseNames(read.text, path, names, failure);
}

}  // namespace predimport
