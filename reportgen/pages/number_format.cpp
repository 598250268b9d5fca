#include "reportgen/pages/number_format.h"

#include <charconv>
#include <cmath>

namespace reportgen {

namespace {

// std::to_chars with the general format and a precision is exactly printf's
// "%.<precision>g" in the C locale, whatever locale the process runs in.
std::string formatGeneral(float value, int precision) {
  if (!std::isfinite(value)) return kNotAvailable;
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                              std::chars_format::general, precision);
  return std::string(text, result.ptr);
}

}  // namespace

float percentageOf(int64_t part, int64_t whole) {
  double share = static_cast<double>(part) * 100000.0 / (static_cast<double>(whole) * 1000.0);
  return static_cast<float>(share);
}

std::string formatShort(float value) { return formatGeneral(value, 4); }

std::string formatStreamDefault(float value) { return formatGeneral(value, 6); }

std::string formatInt(int64_t value) {
  char text[24];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace reportgen
