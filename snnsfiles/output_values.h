// The network's output values of a result file: the text of a value as
// the simulator writes it, and the winning position of a value list as the
// report decodes it. A program that writes values and wants to know which
// class the report will take from them uses both: it writes the text and
// decodes the same text, not the value it started from.
#ifndef SNNSFILES_OUTPUT_VALUES_H
#define SNNSFILES_OUTPUT_VALUES_H

#include <cstdint>
#include <string>
#include <string_view>

namespace snnsfiles {

// Appends `value` (finite) as the simulator prints an activation: fixed
// point with five decimals, trailing zeros and then a trailing point cut
// ("0.89133", "0.0444", "12.5", "-0.3", "1"). A value that rounds to zero
// at five decimals is "0", whatever its sign.
void appendOutputValue(std::string& text, double value);

// The value `value` reads back as once written in the simulator's form:
// `value` at five decimals.
double writtenOutputValue(double value);

// The largest value of the simulator's form (five decimals at most) at or
// below `value` (at or above 0), as it reads back: 0.700004 gives 0.7,
// 0.699996 gives 0.69999 (not the 0.7 it rounds to), 0.7 gives itself.
double outputValueAtOrBelow(double value);

// The value of the simulator's form one unit of the fifth decimal below
// `value`, a value of that form above 0: 0.7 gives 0.69999, 1 gives
// 0.99999 and 0.00001 gives 0. Where the doubles lie farther apart than
// 0.00001 (beyond about 10^11) that text reads back as `value` itself.
double outputValueBelow(double value);

// The value a token of the simulator's plain form reads as: the correctly
// rounded double of its decimal text, as the report reads it.
double outputValueOf(std::string_view text);

// The running state of decoding one value list. The best value so far is
// held in single precision, as the report holds it: that decides between
// equal values. A value wins when it is above the best so far compared in
// double precision; so only values above 0 win, the first of equal values
// wins when the value's nearest float lies at or above it (0.5, 0.3), and
// the last one when it lies below (0.7: each later 0.7 beats the float).
struct OutputWinner {
  float best = 0.0f;
  int32_t position = -1;  // -1: no value above 0 so far
};

// Lets the value at `position` (positions ascending) compete.
void considerOutput(OutputWinner& winner, int32_t position, double value);

}  // namespace snnsfiles

#endif
