#include "output_values.h"

#include <cfloat>
#include <charconv>
#include <cmath>

#include "platform/numbers.h"

namespace snnsfiles {

void appendOutputValue(std::string& text, double value) {
  // Room for the integer digits of the largest double, the point, five
  // decimals and a sign.
  char digits[DBL_MAX_10_EXP + 16];
  char* end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 5).ptr;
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
