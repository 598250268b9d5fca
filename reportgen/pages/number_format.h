// The number forms of the report pages: integers in plain decimal, shares
// held in single precision and printed either with four significant digits
// ("%.4g") or in an output stream's default form (six significant digits).
// All of them are locale-free.
#ifndef REPORTGEN_NUMBER_FORMAT_H
#define REPORTGEN_NUMBER_FORMAT_H

#include <cstdint>
#include <string>

namespace reportgen {

// Written where a share has no value (0 of 0 patterns, or no runs).
constexpr const char* kNotAvailable = "n/a";

// part x 100000 / (whole x 1000), evaluated in double precision and then
// stored in single precision, which decides the last printed digit. 0 / 0
// gives a NaN, which the formatters below turn into "n/a".
float percentageOf(int64_t part, int64_t whole);

// "%.4g" of the value: at most four significant digits, trailing zeros and
// a trailing decimal point dropped. "n/a" for a value that is not finite.
std::string formatShort(float value);

// The default form of an output stream ("%g", six significant digits).
// "n/a" for a value that is not finite.
std::string formatStreamDefault(float value);

// Plain decimal, a minus sign only for a negative value.
std::string formatInt(int64_t value);

}  // namespace reportgen

#endif
