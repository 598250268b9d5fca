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

// True for the characters isspace() accepts in the "C" locale.
inline bool isCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

}  // namespace platform

#endif
