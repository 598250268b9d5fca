#include "numbers.h"

#include <charconv>
#include <limits>

namespace platform {

namespace {

// Where the digits begin: after the leading white space (as isspace in the
// C locale) and a sign, which sets `negative`.
size_t afterSpaceAndSign(std::string_view text, bool& negative) {
  size_t i = 0;
  while (i < text.size() && isCSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  return i;
}

}  // namespace

int32_t parseInt(std::string_view text) {
  bool negative = false;
  size_t i = afterSpaceAndSign(text, negative);
  // Accumulate in 64 bits and stop growing once past the 32-bit range.
  const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
  int64_t value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (value <= limit) value = value * 10 + (text[i] - '0');
    ++i;
  }
  if (value > limit) value = limit;
  return static_cast<int32_t>(negative ? -value : value);
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of s that is a decimal floating-point number
// without sign: digits [ '.' digits ] [ ('e'|'E') [sign] digits ].
// Returns 0 when s does not start with a number.
size_t decimalPrefix(std::string_view s, bool& hasNonZeroDigit, int64_t& magnitude) {
  size_t i = 0;
  size_t intDigits = 0, fracDigits = 0;
  int64_t leadingZerosAfterPoint = 0;
  bool seenNonZero = false;
  int64_t intSignificant = 0;  // digits of the integer part after leading zeros
  while (i < s.size() && isDigit(s[i])) {
    if (s[i] != '0') seenNonZero = true;
    if (seenNonZero) ++intSignificant;
    ++i;
    ++intDigits;
  }
  if (i < s.size() && s[i] == '.') {
    size_t j = i + 1;
    bool fracNonZero = false;
    while (j < s.size() && isDigit(s[j])) {
      if (s[j] != '0') fracNonZero = true;
      // Counts only when no non-zero digit came earlier: "0.05" gives 1, hence magnitude -1.
      if (!seenNonZero && !fracNonZero) ++leadingZerosAfterPoint;
      ++j;
      ++fracDigits;
    }
    if (intDigits == 0 && fracDigits == 0) return 0;  // a lone "."
    if (fracNonZero) seenNonZero = true;
    i = j;
  } else if (intDigits == 0) {
    return 0;
  }
  int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      expNegative = s[j] == '-';
      ++j;
    }
    // An exponent mark without digits stays outside the number: "2e+" has length 1.
    if (j < s.size() && isDigit(s[j])) {
      while (j < s.size() && isDigit(s[j])) {
        // The cap keeps the exponent below 10^9 however many digits follow.
        if (exponent < 100000000) exponent = exponent * 10 + (s[j] - '0');
        ++j;
      }
      if (expNegative) exponent = -exponent;
      i = j;
    }
  }
  hasNonZeroDigit = seenNonZero;
  // Rough decimal order of magnitude, enough to tell overflow from underflow.
  magnitude = intSignificant > 0 ? intSignificant + exponent : exponent - leadingZerosAfterPoint;
  return i;
}

}  // namespace

double parseDouble(std::string_view text) {
  bool negative = false;
  size_t i = afterSpaceAndSign(text, negative);
  std::string_view rest = text.substr(i);
  bool nonZero = false;
  int64_t magnitude = 0;
  size_t length = decimalPrefix(rest, nonZero, magnitude);
  if (length == 0) return 0.0;
  double value = 0.0;
  auto result =
      std::from_chars(rest.data(), rest.data() + length, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    if (!nonZero || magnitude <= 0)
      value = 0.0;
    else
      value = std::numeric_limits<double>::infinity();
  } else if (result.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

bool parsePlainDecimal(std::string_view text, double& value) {
  double prefixValue = 0.0;
  // The prefix parser may succeed on part of the text, as in "1.5x", so its result goes to a local
  // first. Empty text would match its own length 0.
  if (parsePlainDecimalPrefix(text, prefixValue) != text.size() || text.empty()) return false;
  value = prefixValue;
  return true;
}

}  // namespace platform
