#include "reportgen/util/number_format.h"

#include <charconv>
#include <cmath>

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

std::string formatSignificant(double value, int digits) {
  return formatChars(value, std::chars_format::general, digits);
}

std::string formatPValue(double p) {
  if (std::isfinite(p) && p < 0.0001) return "< 0.0001";
  return formatSignificant(p, 2);
}

}  // namespace reportgen
