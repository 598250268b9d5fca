// The values a field of a predictions file holds, read as people and
// frameworks write them: whole numbers and decimal numbers (the blanks
// around a field are dropped first, platform::trimBlanks).
#ifndef PREDIMPORT_FIELD_VALUES_H
#define PREDIMPORT_FIELD_VALUES_H

#include <cstdint>
#include <string_view>

namespace predimport {

enum class WholeNumber { Taken, NotWhole, TooLarge };

// A whole number: decimal digits, optionally followed by a point and zeros
// only ("3.0", which a framework writes for an integer column that holds a
// gap). No sign, no blanks.
WholeNumber readWholeNumber(std::string_view text, int32_t& value);

// Whether the text is a decimal number: an optional sign, digits with an
// optional point (at least one digit), an optional exponent, and nothing
// before or after it. Such a text is never a class name.
bool isDecimalNumber(std::string_view text);

// A decimal number's value (correctly rounded; beyond the doubles it is
// infinite). False when the text is none.
bool readScore(std::string_view text, double& value);

}  // namespace predimport

#endif
