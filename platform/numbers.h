// Text-to-number conversions with the C library's atoi/atof rules, but
// independent of the process locale and free of undefined behaviour.
#ifndef PLATFORM_NUMBERS_H
#define PLATFORM_NUMBERS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/word_bytes.h"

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
namespace detail {
// Every power of ten that is an exact double.
inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
}  // namespace detail

inline size_t parsePlainDecimalPrefix(std::string_view text, double& value) {
  using detail::kPowersOfTen;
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

// parsePlainDecimalPrefix for its commonest short texts, decided on one
// word without a loop: `word` holds the text's first bytes as
// littleEndianWord does, zero bytes in place of any past the text's end (at
// least one byte is real). When the text begins with one digit d, or with
// "d." and at most five more digits, followed by anything but a digit (or a
// second point after a lone "d") or by the end, the result is what
// parsePlainDecimalPrefix gives: the same length and, from the same
// mantissa and number of decimals, the same double in `value`. Any other
// text gives 0 and leaves `value` alone; the caller then uses
// parsePlainDecimalPrefix. A zero byte counts as "no digit" either way, so
// a real NUL in the text reads just like the text's end.
inline size_t parseShortDecimalWord(uint64_t word, double& value) {
  const uint64_t digits = word ^ everyByte('0');          // digit bytes become 0 to 9
  const uint64_t nonDigits = bytesFromMarks(digits, 10);  // 0x80 in every byte that is no digit
  const uint64_t first = digits & 0xFF;
  if (first > 9) return 0;
  if (((word >> 8) & 0xFF) != '.') {
    if ((nonDigits & 0x8000) == 0) return 0;  // more integer digits
    value = static_cast<double>(first);       // first / 10^0
    return 1;
  }
  const uint64_t afterPoint = nonDigits & ~uint64_t{0xFFFF};
  if (afterPoint == 0) return 0;                         // six or more decimals
  const unsigned length = firstNonZeroByte(afterPoint);  // 2 to 7
  const unsigned decimals = length - 2;
  // The mantissa's digits in bytes 1 to length-1 (the first digit moved
  // over the point), then its last digit moved into byte 7, so that the
  // word reads as an eight-digit number with leading zeros.
  uint64_t mantissa = (digits & ((uint64_t{1} << (8 * length)) - 1) & ~uint64_t{0xFFFF}) | first
                                                                                               << 8;
  mantissa <<= 8 * (8 - length);
  // Neighbouring digits, then pairs, then quadruples joined without carries
  // from one group into the next: byte, 16-bit, 32-bit lanes.
  mantissa = (mantissa * 10 + (mantissa >> 8)) & 0x00FF00FF00FF00FF;
  mantissa = (mantissa * 100 + (mantissa >> 16)) & 0x0000FFFF0000FFFF;
  mantissa = (mantissa * 10000 + (mantissa >> 32)) & 0xFFFFFFFF;
  value = static_cast<double>(mantissa) / detail::kPowersOfTen[decimals];
  return length;
}

// The same for the commonest text of all, "d.ddddd": true when the word's
// first seven bytes are a digit, a point and five digits (byte 7 may be
// anything), and then `value` is what parsePlainDecimalPrefix gives for
// those seven bytes. Lets a caller step over such a token by a constant
// instead of by a length that takes a chain of operations to find.
inline bool parseFiveDecimalsWord(uint64_t word, double& value) {
  const uint64_t digits = word ^ everyByte('0');
  const uint64_t nonDigits = bytesFromMarks(digits, 10);
  if ((nonDigits & 0x00FFFFFFFFFFFFFF) != 0x8000 || (word & 0xFF00) != 0x2E00) return false;
  // The six digits into bytes 2 to 7: the decimals up by one byte, over
  // byte 1, the first digit into byte 2.
  uint64_t mantissa = (digits & 0x00FFFFFFFFFF0000) << 8 | (digits & 0xFF) << 16;
  mantissa = (mantissa * 10 + (mantissa >> 8)) & 0x00FF00FF00FF00FF;
  mantissa = (mantissa * 100 + (mantissa >> 16)) & 0x0000FFFF0000FFFF;
  mantissa = (mantissa * 10000 + (mantissa >> 32)) & 0xFFFFFFFF;
  value = static_cast<double>(mantissa) / detail::kPowersOfTen[5];
  return true;
}

// True for the characters isspace() accepts in the "C" locale.
inline bool isCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace platform

#endif
