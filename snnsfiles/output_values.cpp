#include "output_values.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

#include "platform/numbers.h"

namespace snnsfiles {

namespace {

// Room for the integer digits of the largest double, the point, five
// decimals and a sign.
using FixedDigits = char[DBL_MAX_10_EXP + 16];

// `value` in fixed point with five decimals, correctly rounded; returns
// the end of the text.
char* fixedFiveDecimals(FixedDigits& digits, double value) {
  return std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 5).ptr;
}

// The fixed-point text less one unit of its last decimal: "0.70000" becomes
// "0.69999", "1.00000" "0.99999". A text of zeros only ("0.00000") stays.
void decrementLastDecimal(char* begin, char* end) {
  if (std::none_of(begin, end, [](char c) { return c >= '1' && c <= '9'; })) return;
  for (char* at = end; at-- != begin;) {
    if (*at == '.') continue;
    if (*at != '0') {
      --*at;
      return;
    }
    *at = '9';
  }
}

}  // namespace

double writtenOutputValue(double value) {
  std::string text;
  appendOutputValue(text, value);
  return outputValueOf(text);
}

double outputValueAtOrBelow(double value) {
  FixedDigits digits;
  char* end = fixedFiveDecimals(digits, value);
  const double rounded = outputValueOf(std::string_view(digits, static_cast<size_t>(end - digits)));
  if (rounded <= value) return rounded;
  // Rounded up: one unit less lies below the value, and so does the double
  // it reads as, since the value is a double itself.
  decrementLastDecimal(digits, end);
  return outputValueOf(std::string_view(digits, static_cast<size_t>(end - digits)));
}

double outputValueBelow(double value) {
  FixedDigits digits;
  char* end = fixedFiveDecimals(digits, value);
  decrementLastDecimal(digits, end);
  return outputValueOf(std::string_view(digits, static_cast<size_t>(end - digits)));
}

void appendOutputValue(std::string& text, double value) {
  FixedDigits digits;
  char* end = fixedFiveDecimals(digits, value);
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  if (end - digits == 2 && digits[0] == '-' && digits[1] == '0') {
    text += '0';
    return;
  }
  text.append(digits, end);
}

double outputValueOf(std::string_view text) { return platform::parseDouble(text); }

void considerOutput(OutputWinner& winner, int32_t position, double value) {
  if (!(value > static_cast<double>(winner.best))) return;
  // The nearest float, also beyond FLT_MAX, where a cast would be
  // undefined: up to half a float step above FLT_MAX that is FLT_MAX, from
  // there on (ties to even) infinity.
  constexpr double kHalfStepAboveMax = 0x1.ffffffp127;
  winner.best = value >= kHalfStepAboveMax             ? HUGE_VALF
                : value > static_cast<double>(FLT_MAX) ? FLT_MAX
                                                       : static_cast<float>(value);
  winner.position = position;
}

}  // namespace snnsfiles
