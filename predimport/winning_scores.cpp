#include "winning_scores.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "snnsfiles/output_values.h"

namespace predimport {

namespace {

// Whether a value at class place `at` keeps the winner's value `best`
// (above 0, at place `from`) from winning by the report's rule: one before
// it whose float lies at or above `best`, or one after it above the
// winner's float.
bool standsInTheWay(double value, size_t at, double best, size_t from) {
  snnsfiles::OutputWinner state;
  if (at < from) {
    snnsfiles::considerOutput(state, 0, value);
    snnsfiles::considerOutput(state, 1, best);
    return state.position != 1;
  }
  snnsfiles::considerOutput(state, 0, best);
  snnsfiles::considerOutput(state, 1, value);
  return state.position != 0;
}

// The largest float below `value` (above 0), as a double.
double floatBelow(double value) {
  if (value > static_cast<double>(FLT_MAX)) return static_cast<double>(FLT_MAX);
  float below = static_cast<float>(value);
  if (static_cast<double>(below) >= value) below = std::nextafter(below, 0.0f);
  return static_cast<double>(below);
}

}  // namespace

ScoreWriting letWin(std::vector<double>& written, const std::vector<size_t>& classPlace,
                    size_t winner) {
  ScoreWriting writing;
  if (!(written[winner] > 0.0)) {
    written[winner] = snnsfiles::outputValueOf("0.00001");
    writing.raised = true;
  }
  const double best = written[winner];
  const size_t from = classPlace[winner];
  const double oneBelow = snnsfiles::outputValueBelow(best);
  for (size_t s = 0; s < written.size(); ++s) {
    if (s == winner) continue;
    const size_t at = classPlace[s];
    if (written[s] < best && !standsInTheWay(written[s], at, best, from)) continue;
    double lower = oneBelow;
    // Where the doubles lie farther apart than 0.00001, the next double
    // below is the nearest value below.
    if (!(lower < best)) lower = std::nextafter(best, 0.0);
    if (standsInTheWay(lower, at, best, from))
      lower = snnsfiles::outputValueAtOrBelow(floatBelow(best));
    written[s] = std::min(written[s], lower);
    writing.lowered = true;
  }
  return writing;
}

ScoreWriting letNoneWin(std::vector<double>& written) {
  ScoreWriting writing;
  for (double& value : written)
    if (value > 0.0) {
      value = 0.0;
      writing.cleared = true;
    }
  return writing;
}

int32_t reportWinner(const std::vector<double>& written, const std::vector<size_t>& classOrder) {
  snnsfiles::OutputWinner winner;
  for (size_t position = 0; position < classOrder.size(); ++position)
    snnsfiles::considerOutput(winner, static_cast<int32_t>(position),
                              written[classOrder[position]]);
  return winner.position < 0
             ? -1
             : static_cast<int32_t>(classOrder[static_cast<size_t>(winner.position)]);
}

}  // namespace predimport
