// The overview's first block: what the report is of, so that a page found
// later, or sent to someone else, says which call made it and where, and
// the call can be made again.
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "reportgen/overview/overview_page.h"
#include "reportgen/overview/overview_sections.h"
#include "reportgen/util/html_escape.h"
#include "reportgen/util/number_format.h"

namespace reportgen {

namespace {

using platform::FileWriter;
using platform::writeLine;

// Letters and digits are compared by explicit ASCII range, so the locale has no say; a space, a
// quote or a byte outside ASCII gives false and makes shellWord quote the whole argument.
bool plainInShell(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  for (char safe : std::string("_./:=@%+,-"))
    if (c == safe) return true;
  return false;
}

// An argument of plain characters comes back unchanged. An empty one is quoted as "", since it
// would otherwise vanish from the command line and shift the arguments after it. For example, a
// b$c becomes "a b\$c".
std::string shellWord(const std::string& argument) {
  bool plain = !argument.empty();
  for (char c : argument) plain = plain && plainInShell(c);
  if (plain) return argument;
  std::string word = "\"";
  for (char c : argument) {
    // These four keep a special meaning between double quotes in a POSIX shell, so each gets a
    // backslash before it.
    if (c == '\\' || c == '"' || c == '$' || c == '`') word += '\\';
    word += c;
  }
  return word + "\"";
}

// Heading and cell go into the page as they are, because cells may hold tags such as <code>; the
// caller must escape any text that is not markup.
void writeRow(FileWriter& page, const std::string& heading, const std::string& cell,
              const std::string& cellClass = "name") {
  writeLine(page, "<tr><th class=\"name\">" + heading + "</th><td class=\"" + cellClass + "\">" +
                      cell + "</td></tr>");
}

// Runs count from 1, so 3 gives "3 (runs 1 to 3)"; zero and negative counts give "none".
std::string runsText(int32_t runs) {
  if (runs <= 0) return "none";
  if (runs == 1) return "1 (run 1)";
  return formatInt(runs) + " (runs 1 to " + formatInt(runs) + ")";
}

// Both ends are inclusive. A reversed range is reported as empty and names its start: 5 and 3 give
// "none (the first, 5, is after the last)".
std::string architecturesText(int64_t first, int64_t last) {
  if (first > last) return "none (the first, " + formatInt(first) + ", is after the last)";
  if (first == last) return formatInt(first);
  return formatInt(first) + " to " + formatInt(last);
}

// Each kind is escaped here, so the result can go to writeRow as it is.
std::string kindsText(const std::vector<std::string>& kinds) {
  if (kinds.empty()) return "none";
  std::string text;
  for (const std::string& kind : kinds) text += (text.empty() ? "" : ", ") + escapeHtml(kind);
  return text;
}

}  // namespace

// The result is plain text, not HTML, and starts with a fixed program name because main leaves
// argv[0] out of the arguments.
std::string commandLineText(const std::vector<std::string>& arguments) {
  std::string text = "reportgen";
  for (const std::string& argument : arguments) text += " " + shellWord(argument);
  return text;
}

ReportDescription describeReport(const std::vector<std::string>& arguments,
                                 const ReportSettings& settings) {
  ReportDescription about;
  about.arguments = arguments;
  // Resolved at the time of this call, so a later change of the working directory does not alter
  // what the page shows.
  about.folder = platform::absolutePath(".");
  about.runs = settings.runs;
  about.first = settings.first;
  about.last = settings.last;
  about.kinds = settings.kinds;
  about.patternUrl = settings.patternUrl;
  about.program = platform::versionLine("reportgen");
  return about;
}

void writeAboutSection(FileWriter& page, const ReportDescription& about) {
  writeLine(page, "<table class=\"about\" id=\"about\">");
  // Shell quoting comes first and HTML escaping second, so that the quotes shellWord adds are
  // escaped too.
  writeRow(page, "Command", "<code>" + escapeHtml(commandLineText(about.arguments)) + "</code>");
  // The folder's cell has a class of its own: the test runners mask it.
  writeRow(page, "Working folder",
           about.folder.empty() ? std::string("unknown") : escapeHtml(about.folder), "name folder");
  writeRow(page, "Runs", runsText(about.runs));
  writeRow(page, "Architectures", architecturesText(about.first, about.last));
  writeRow(page, "File kinds", kindsText(about.kinds));
  writeRow(page, "Image URL", "<code>" + escapeHtml(about.patternUrl) + "</code>");
  // The time is taken when the section is written, not when the report is described.
  std::string stamp = platform::localAsctime();
  // asctime text ends in a newline, which is dropped to keep the row on one line; the empty test
  // comes first because back() is undefined on an empty string.
  if (!stamp.empty() && stamp.back() == '\n') stamp.pop_back();
  writeRow(page, "Program", escapeHtml(about.program) + ", generated at " + stamp);
  writeLine(page, "</table>");
}

}  // namespace reportgen
