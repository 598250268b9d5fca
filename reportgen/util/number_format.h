// Every number form the report writes, in one place: integers in plain
// decimal; the classic pages' shares, held in single precision and printed
// with four significant digits ("%.4g") or in an output stream's default
// form (six significant digits); the project's own pages' fixed decimals and
// p values; and the shortest text that reads back as the same double, for
// CSV fields and sort keys. All of them are locale-free.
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

// `decimals` digits after the point ("12.50" for 12.5 and 2); "n/a" for a
// value that is not finite.
std::string formatFixed(double value, int decimals);

// The shortest text that reads back as the same double ("0.30000000000000004",
// "3.5e-05"); "" for a value that is not finite, which a CSV reader takes as
// missing and the pages' sorting puts last.
std::string formatShortest(double value);

// The shortest text that reads back as the same float, as std::to_chars
// writes it, from `at` on (room for 16 bytes); returns where it ends. The
// five decimals the simulator writes (from 0.001 up to 10, either sign) are
// written without the general conversion: their shortest text is their
// digits, trailing zeros dropped.
char* writeShortestFloat(char* at, float value);

// At most `digits` significant digits ("%.<digits>g"); "n/a" when not
// finite.
std::string formatSignificant(double value, int digits);

// A p value with two significant digits; below 0.0001 only the bound,
// "< 0.0001" (text, to be escaped on a page); "n/a" when not finite.
std::string formatPValue(double p);

}  // namespace reportgen

#endif
