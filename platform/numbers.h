// Text-to-number conversions with the C library's atoi/atof rules, but
// independent of the process locale and free of undefined behaviour.
#ifndef PLATFORM_NUMBERS_H
#define PLATFORM_NUMBERS_H

#include <cstddef>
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

// The same for the longest beginning of `text` made of digits and at most
// one point: its length when parsePlainDecimal takes it (and then `value`
// is set), else 0. Lets a caller convert a token while it looks for the
// token's end.
// Defined here so that token loops can inline it.
inline size_t parsePlainDecimalPrefix(std::string_view text, double& value) {
  static constexpr double kPowersOfTen[] = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr uint64_t kExactLimit = uint64_t{1} << 53;
  const char* const begin = text.data();
  const char* at = begin;
  const char* const end = at + text.size();
  uint64_t mantissa = 0;
  // Digits after the first non-zero one: up to 19 of them cannot wrap the
  // 64-bit mantissa, so the exactness limit is checked once at the end.
  size_t significant = 0;
  while (at < end && static_cast<unsigned char>(*at - '0') < 10) {
    const unsigned digit = static_cast<unsigned char>(*at - '0');
    mantissa = mantissa * 10 + digit;
    // Counted by digit, not by the mantissa, which may wrap to exactly 0.
    significant += significant != 0 || digit != 0;
    ++at;
  }
  const bool integerDigits = at != begin;
  size_t decimals = 0;
  if (at < end && *at == '.') {
    const char* const first = ++at;
    while (at < end && static_cast<unsigned char>(*at - '0') < 10) {
      const unsigned digit = static_cast<unsigned char>(*at - '0');
      mantissa = mantissa * 10 + digit;
      significant += significant != 0 || digit != 0;
      ++at;
    }
    decimals = static_cast<size_t>(at - first);
  }
  if ((!integerDigits && decimals == 0) || decimals > 22 || significant > 19 ||
      mantissa >= kExactLimit)
    return 0;
  value = static_cast<double>(mantissa) / kPowersOfTen[decimals];
  return static_cast<size_t>(at - begin);
}

// True for the characters isspace() accepts in the "C" locale.
inline bool isCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

}  // namespace platform

#endif
