/*
 * Recognises a lone help or version switch and answers it on standard output, and words the note
 * for a number argument that does not read as written. The number checks share one scan for sign
 * and digits. isPlainDecimal then compares the written digits with the value parseInt returned,
 * and numberReadingNote turns a mismatch into one of two reasons.
 */
#include "command_line.h"

#include "console.h"
#include "numbers.h"

#ifndef SNNS_PROJECT_VERSION
// Without a version from the build, versionLine("p") gives "p unknown".
#define SNNS_PROJECT_VERSION "unknown"
#endif

namespace platform {

InfoRequest infoRequest(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return InfoRequest::None;
  const std::string& only = arguments.front();
  if (only == "-h" || only == "--help") return InfoRequest::Help;
  if (only == "--version") return InfoRequest::Version;
  return InfoRequest::None;
}

std::string versionLine(std::string_view program) {
  return std::string(program) + " " + SNNS_PROJECT_VERSION;
}

bool answerInfoRequest(const std::vector<std::string>& arguments, std::string_view program,
                       std::string (*helpText)()) {
  switch (infoRequest(arguments)) {
    case InfoRequest::Help:
      printLines(helpText());
      return true;
    case InfoRequest::Version:
      printLine(versionLine(program));
      return true;
    case InfoRequest::None:
      break;
  }
  return false;
}

namespace {

bool isDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Sign and digits, whatever the value.
bool looksDecimal(std::string_view text) {
  // One sign at most is dropped, so "+-3" and a bare "-" both fail in isDigits.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return isDigits(text);
}

}  // namespace

bool isPlainDecimal(std::string_view text) {
  if (!looksDecimal(text)) return false;
  // Saturation is the only way parseInt departs from the written value.
  const int32_t value = parseInt(text);
  std::string_view digits = text.front() == '-' || text.front() == '+' ? text.substr(1) : text;
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  // Widened before negating, since 2147483648 does not fit in int32_t. "-2147483649" saturates to
  // -2147483648, and the magnitude 2147483648 differs from the written 2147483649.
  const std::string magnitude = std::to_string(value < 0 ? -static_cast<int64_t>(value) : value);
  return digits == magnitude;
}

std::string numberReadingNote(std::string_view program, std::string_view what,
                              std::string_view text) {
  if (isPlainDecimal(text)) return std::string();
  const std::string reason = looksDecimal(text) ? "is out of range" : "is not a number";
  return std::string(program) + ": " + std::string(what) + " \"" + std::string(text) + "\" " +
         reason + "; read as " + std::to_string(parseInt(text));
}

}  // namespace platform
