/*
 * Turns field texts into class-like whole numbers and scores, checking the whole text by hand
 * before any value is handed out.
 */
#include "field_values.h"

#include <limits>

#include "platform/numbers.h"

namespace predimport {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Sets `value` only when it returns Taken. "3", "3." and "3.00" give 3; an empty text, "-1" and
// "3.5" are NotWhole.
WholeNumber readWholeNumber(std::string_view text, int32_t& value) {
  size_t digits = 0;
  while (digits < text.size() && isDigit(text[digits])) ++digits;
  if (digits == 0) return WholeNumber::NotWhole;
  if (digits < text.size()) {
    if (text[digits] != '.') return WholeNumber::NotWhole;
    for (size_t i = digits + 1; i < text.size(); ++i)
      if (text[i] != '0') return WholeNumber::NotWhole;
  }
  int64_t number = 0;
  for (size_t i = 0; i < digits; ++i) {
    number = number * 10 + (text[i] - '0');
    // Checked after each digit, so the 64-bit number cannot overflow however long the text is.
    if (number > std::numeric_limits<int32_t>::max()) return WholeNumber::TooLarge;
  }
  value = static_cast<int32_t>(number);
  return WholeNumber::Taken;
}

bool isDecimalNumber(std::string_view text) {
  size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  size_t digits = 0;
  while (at < text.size() && isDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && isDigit(text[at])) ++at, ++digits;
  }
  // Digits on both sides of the point count together: ".5" and "5." pass, "." does not.
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    size_t exponentDigits = 0;
    while (at < text.size() && isDigit(text[at])) ++at, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return at == text.size();
}

bool readScore(std::string_view text, double& value) {
  // The check comes first, so words such as "nan" and "inf" never reach the parser.
  if (!isDecimalNumber(text)) return false;
  value = platform::parseDouble(text);
  return true;
}

}  // namespace predimport
