#include "reportgen/util/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace reportgen {

namespace {

// std::to_chars with the general format and a precision is exactly printf's
// "%.<precision>g" in the C locale, whatever locale the process runs in.
std::string formatChars(double value, std::chars_format format, int precision) {
  if (!std::isfinite(value)) return kNotAvailable;
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, format, precision);
  return std::string(text, result.ptr);
}

}  // namespace

float percentageOf(int64_t part, int64_t whole) {
  double share = static_cast<double>(part) * 100000.0 / (static_cast<double>(whole) * 1000.0);
  return static_cast<float>(share);
}

std::string formatShort(float value) { return formatChars(value, std::chars_format::general, 4); }

std::string formatStreamDefault(float value) {
  return formatChars(value, std::chars_format::general, 6);
}

std::string formatInt(int64_t value) {
  char text[24];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string formatFixed(double value, int decimals) {
  return formatChars(value, std::chars_format::fixed, decimals);
}

std::string formatShortest(double value) {
  if (!std::isfinite(value)) return std::string();
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

char* writeShortestFloat(char* at, float value) {
  // A value is such a decimal when the float of its nearest hundred-
  // thousandth is the value. From 0.001 on, the fixed form is never longer
  // than the exponent form, which to_chars would take instead.
  const float magnitude = std::fabs(value);
  const double scaled = static_cast<double>(magnitude) * 100000.0 + 0.5;
  if (scaled >= 100 && scaled < 1000000) {
    const uint32_t units = static_cast<uint32_t>(scaled);  // the nearest, as scaled >= 0
    if (static_cast<float>(units / 100000.0) == magnitude) {
      if (value < 0) *at++ = '-';
      *at++ = static_cast<char>('0' + units / 100000);
      const uint32_t decimals = units % 100000;
      if (decimals == 0) return at;
      char digits[5] = {
          static_cast<char>('0' + decimals / 10000), static_cast<char>('0' + decimals / 1000 % 10),
          static_cast<char>('0' + decimals / 100 % 10), static_cast<char>('0' + decimals / 10 % 10),
          static_cast<char>('0' + decimals % 10)};
      size_t length = 5;
      while (digits[length - 1] == '0') --length;
      *at++ = '.';
      std::memcpy(at, digits, length);
      return at + length;
    }
  }
  return std::to_chars(at, at + 16, value).ptr;
}

std::string formatSignificant(double value, int digits) {
  return formatChars(value, std::chars_format::general, digits);
}

std::string formatPValue(double p) {
  if (std::isfinite(p) && p < 0.0001) return "< 0.0001";
  return formatSignificant(p, 2);
}

}  // namespace reportgen
