// The simulator's result file as it writes it with the teaching output
// included and without the input values: nine header lines, then per
// pattern the mark "#<p>.1", the teaching values and the network's output
// values. A value is followed by a line end when it is the 10th of its
// line and by a blank otherwise; a teaching list whose length is no
// multiple of 10 gets a line end after its last blank, and every output
// list one more line end after it (10 outputs are followed by an empty
// line). Line ends are those of the writer.
#ifndef SNNSFILES_RESULT_LAYOUT_H
#define SNNSFILES_RESULT_LAYOUT_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace snnsfiles {

// The nine header lines, dated with `dateText` (24 characters, asctime
// form without its newline). False once a write has failed.
bool writeResultHeader(platform::FileWriter& writer, int64_t patternCount, int32_t inputUnits,
                       int32_t outputUnits, std::string_view dateText);

// The two value lists of a block of one-hot vectors, all zeros, laid out
// once for a number of units so that each block only places its 1.
struct OneHotLists {
  int32_t units = 0;
  std::string teaching;        // the teaching list of zeros, line ends included
  std::string output;          // the output list of zeros: the same, ended as above
  std::vector<size_t> places;  // where value k stands in both texts
};

OneHotLists makeOneHotLists(int32_t units, platform::LineEnd lineEnd);

// Writes the pattern's mark "#<pattern>.1", then the teaching list with a 1
// at `target` and the output list with a 1 at `output`: the classes the
// report decodes from them. A class outside 0 .. units-1 (-1 for "no
// winner") gives a list of zeros, which decodes as no class. False once a
// write has failed.
bool writeOneHotBlock(platform::FileWriter& writer, const OneHotLists& lists, int64_t pattern,
                      int32_t target, int32_t output);

// Appends the output list of `units` network outputs laid out as above:
// each value in the simulator's form (output_values.h), a line end after
// every 10th and a blank after any other, and one more line end after the
// list.
void appendOutputList(std::string& list, const double* values, int32_t units,
                      platform::LineEnd lineEnd);

// Writes the pattern's mark, the teaching list with a 1 at `target` (from
// `lists`) and `outputList`, made by appendOutputList with the writer's
// line ends. False once a write has failed.
bool writeValuesBlock(platform::FileWriter& writer, const OneHotLists& lists, int64_t pattern,
                      int32_t target, std::string_view outputList);

}  // namespace snnsfiles

#endif
