/*
 * Reads names files within their bounds and gives classes their names by line position.
 * readNamesFile does the reading and tells a missing file from a refused one; readClassNames adds
 * the parsing and the message about surplus names. The parsed vector can be shorter than the class
 * count, so classLabel goes through className, which checks the range.
 */
#include "reportgen/input/class_names.h"

#include <utility>

#include "platform/console.h"
#include "platform/text.h"
#include "reportgen/input/input_problems.h"
#include "reportgen/util/shown_name.h"
#include "snnsfiles/names_text.h"

namespace reportgen {

namespace {

// The error codes of a file that is not there: no such file (the same
// number on Windows and POSIX) and no such folder on the path.
constexpr int kNoSuchFile = 2;
constexpr int kNoSuchPath = 3;

}  // namespace

ClassNames parseClassNames(std::string_view text, int32_t classCount, size_t& unused) {
  ClassNames result;
  unused = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // A negative count becomes 0 here; cast directly it would be a huge size_t and let every line
  // name a class.
  const size_t count = classCount > 0 ? static_cast<size_t>(classCount) : 0;
  size_t line = 0;
  while (!text.empty()) {
    const std::string_view name = platform::trimBlanks(snnsfiles::takeNamesLine(text));
    if (line < count) {
      if (!name.empty()) {
        // Grows only for a line that holds a name: "a", blank, "c" gives three entries with an
        // empty one in the middle, while blank lines at the end add none.
        if (result.names.size() <= line) result.names.resize(line + 1);
        result.names[line] = std::string(name);
      }
    } else if (!name.empty()) {
      ++unused;
    }
    // Blank lines count too, since the position of a line is the index of its class.
    ++line;
  }
  return result;
}

NamesFile readNamesFile(const std::string& path, std::string& text) {
  text.clear();
  snnsfiles::NamesText read = snnsfiles::readNamesText(path);
  if (!read.opened) {
    const int code = read.openError;
    // Other failures to open are reported but still return Missing, so the callers carry on
    // without names.
    if (code != kNoSuchFile && code != kNoSuchPath) reportInputProblems(path, false, code, false);
    return NamesFile::Missing;
  }
  if (!read.beyondBounds.empty()) {
    platform::printErrorLine("reportgen: " + path + " " + read.beyondBounds +
                             "; nothing was written");
    return NamesFile::Refused;
  }
  // Does not return: what was read before the error is still handed on.
  if (read.readError) reportInputProblems(path, true, 0, true);
  text = std::move(read.text);
  return NamesFile::Read;
}

bool readClassNames(const std::string& path, int32_t classCount, ClassNames& names) {
  names = ClassNames();
  std::string text;
  const NamesFile read = readNamesFile(path, text);
  if (read != NamesFile::Read) return read == NamesFile::Missing;
  size_t unused = 0;
  names = parseClassNames(text, classCount, unused);
  if (unused > 0) {
    platform::printErrorLine("reportgen: " + path + " names " + std::to_string(unused) +
                             " more classes than the " + std::to_string(classCount) +
                             " of the experiment; those names are not used");
  }
  return true;
}

// The view points into `names`, so it must not be kept beyond that object or a change to it.
std::string_view className(const ClassNames& names, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= names.names.size()) return std::string_view();
  return names.names[static_cast<size_t>(index)];
}

std::string classLabel(const ClassNames& names, int32_t index) {
  const std::string_view name = className(names, index);
  if (name.empty()) return "class " + std::to_string(index);
  return std::to_string(index) + " " + shownName(name);
}

}  // namespace reportgen
