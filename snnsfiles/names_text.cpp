/*
 * Reads a names file into memory up to a fixed bound, splits text into lines and words the first
 * bound that is passed. The reader hands its text to the bound check, which walks it with the same
 * line splitter that callers use, so line numbers agree.
 */
#include "snnsfiles/names_text.h"

#include <cerrno>
#include <cstdio>

#include "platform/files.h"

namespace snnsfiles {

std::string_view takeNamesLine(std::string_view& text) {
  const size_t end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  if (end == std::string_view::npos) {
    text = std::string_view();
    return line;
  }
  // CR LF goes as one end; taken singly it would add an empty line after each name.
  const size_t after = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
  text.remove_prefix(end + after);
  return line;
}

std::string namesBoundProblem(std::string_view text) {
  size_t line = 0;
  size_t at = 0;
  for (std::string_view rest = text; !rest.empty();) {
    ++line;
    const size_t before = rest.size();
    const std::string_view taken = takeNamesLine(rest);
    if (taken.size() > kMostNamesLineBytes)
      return "line " + std::to_string(line) + ": longer than the " +
             std::to_string(kMostNamesLineBytes) +
             " bytes (64 KiB) a line of a names file may have";
    // Line ends count towards the file's bound, though not towards the line's above.
    at += before - rest.size();
    if (at > kMostNamesFileBytes)
      return "line " + std::to_string(line) + ": beyond the " +
             std::to_string(kMostNamesFileBytes) + " bytes (16 MiB) a names file may have";
  }
  return std::string();
}

NamesText readNamesText(const std::string& path) {
  NamesText read;
  errno = 0;
  std::FILE* file = platform::openFileForReading(path);
  if (!file) {
    read.openError = platform::lastErrorCode();
    return read;
  }
  read.opened = true;
  char chunk[1 << 16];
  size_t got = 0;
  while (read.text.size() <= kMostNamesFileBytes &&
         (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    read.text.append(chunk, got);
  read.readError = std::ferror(file) != 0;
  std::fclose(file);
  // Whole chunks may overshoot; the one byte kept beyond the bound lets the check below still see
  // the excess.
  if (read.text.size() > kMostNamesFileBytes + 1) read.text.resize(kMostNamesFileBytes + 1);
  read.beyondBounds = namesBoundProblem(read.text);
  return read;
}

}  // namespace snnsfiles
