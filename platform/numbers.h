// Text-to-number conversions with the C library's atoi/atof rules, but
// independent of the process locale and free of undefined behaviour.
#ifndef PLATFORM_NUMBERS_H
#define PLATFORM_NUMBERS_H

#include <cstdint>
#include <string_view>

namespace platform {

// atoi rules: leading white space skipped, optional sign, decimal digits up
// to the first other character, 0 when there are none. Values beyond the
// 32-bit range saturate at INT32_MAX / INT32_MIN.
int32_t parseInt(std::string_view text);

// atof rules restricted to decimal notation: leading white space skipped,
// optional sign, the longest leading decimal number (digits, optional point,
// optional exponent), correctly rounded to the nearest double. "inf", "nan"
// and hexadecimal forms give the value of their leading decimal part, or 0.
// Values too large become +-infinity, values too small +-0.
double parseDouble(std::string_view text);

// The exact fast path of parseDouble for the plain decimals the simulator
// writes: text made only of decimal digits with at most one point and at
// least one digit, whose digits (point removed) form an integer m below 2^53
// with at most 22 of them after the point. Then m and 10^decimals are both
// exact doubles and their one correctly rounded quotient is exactly what
// parseDouble gives: `value` receives it and true is returned. Any other
// text (sign, exponent, blank, longer mantissa) gives false and leaves
// `value` alone; the caller then uses parseDouble.
bool parsePlainDecimal(std::string_view text, double& value);

// True for the characters isspace() accepts in the "C" locale.
inline bool isCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

}  // namespace platform

#endif
