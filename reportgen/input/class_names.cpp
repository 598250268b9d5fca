#include "reportgen/input/class_names.h"

#include <cerrno>
#include <cstdio>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/text.h"
#include "reportgen/input/input_problems.h"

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
  const size_t count = classCount > 0 ? static_cast<size_t>(classCount) : 0;
  size_t line = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view name = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!name.empty() && name.back() == '\r') name.remove_suffix(1);
    name = platform::trimBlanks(name);
    if (line < count) {
      if (!name.empty()) {
        if (result.names.size() <= line) result.names.resize(line + 1);
        result.names[line] = std::string(name);
      }
    } else if (!name.empty()) {
      ++unused;
    }
    ++line;
  }
  return result;
}

bool readNamesFile(const std::string& path, std::string& text) {
  text.clear();
  errno = 0;
  std::FILE* file = platform::openFileForReading(path);
  if (!file) {
    const int code = platform::lastErrorCode();
    if (code != kNoSuchFile && code != kNoSuchPath) reportInputProblems(path, false, code, false);
    return false;
  }
  char chunk[1 << 16];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (readError) reportInputProblems(path, true, 0, true);
  return true;
}

ClassNames readClassNames(const std::string& path, int32_t classCount) {
  std::string text;
  if (!readNamesFile(path, text)) return ClassNames();
  size_t unused = 0;
  ClassNames names = parseClassNames(text, classCount, unused);
  if (unused > 0) {
    platform::printErrorLine("reportgen: " + path + " names " + std::to_string(unused) +
                             " more classes than the " + std::to_string(classCount) +
                             " of the experiment; those names are not used");
  }
  return names;
}

std::string_view className(const ClassNames& names, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= names.names.size()) return std::string_view();
  return names.names[static_cast<size_t>(index)];
}

std::string classLabel(const ClassNames& names, int32_t index) {
  const std::string_view name = className(names, index);
  if (name.empty()) return "class " + std::to_string(index);
  return std::to_string(index) + " " + std::string(name);
}

}  // namespace reportgen
