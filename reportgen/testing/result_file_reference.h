// The result-file reading rule with nothing fast in it, for the tests and
// the fuzzer to hold readResultFile and the class decoder against: each
// token between blanks and tabs takes a position and competes with its
// parseDouble value, compared in double against the best value so far held
// as a float; lines are cut at LF (a CR before it dropped) with getline's
// end-of-input flag and one line of room to put back. A list goes on while
// it is short, its last line held exactly 10 values and no '#', and the next
// line is non-empty and holds no '#'; such a line goes back and starts the
// next search for a mark. Every token's value is held as its nearest float
// (negative ones too); the terms of a block beyond the winner come from the
// output list's first n held values, worked out one by one.
#ifndef REPORTGEN_RESULT_FILE_REFERENCE_H
#define REPORTGEN_RESULT_FILE_REFERENCE_H

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/numbers.h"

namespace reportgen {

struct ReferenceDecoder {
  float best = 0.0f;
  int32_t result = -1;
  int32_t values = 0;
  std::vector<float> held;  // every value of the list, in position order
};

// The float nearest to `value`, ties to the even one, worked out beyond
// FLT_MAX (where the cast would be undefined) from the two neighbours there:
// FLT_MAX and 2^128, which stands for infinity when rounding. The nearer one
// wins; on a tie 2^128 does, its significand being even and FLT_MAX's odd.
// Both distances are exact in double.
inline float referenceNearestFloat(double value) {
  constexpr double kBelow = FLT_MAX;
  constexpr double kAbove = 0x1p128;
  if (value <= kBelow) return static_cast<float>(value);
  if (value >= kAbove) return HUGE_VALF;
  return value - kBelow < kAbove - value ? FLT_MAX : HUGE_VALF;
}

// The same for a value of either sign, by its magnitude.
inline float referenceSignedFloat(double value) {
  return value < 0 ? -referenceNearestFloat(-value) : referenceNearestFloat(value);
}

inline int32_t referenceAddLine(ReferenceDecoder& decoder, std::string_view line) {
  int32_t taken = 0;
  size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
      continue;
    }
    const size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    const double value = platform::parseDouble(line.substr(start, at - start));
    decoder.held.push_back(referenceSignedFloat(value));
    if (value > static_cast<double>(decoder.best)) {
      decoder.best = referenceNearestFloat(value);
      decoder.result = decoder.values;
    }
    ++decoder.values;
    ++taken;
  }
  return taken;
}

struct ReferenceBlock {
  int32_t pattern;
  int32_t target;
  int32_t output;
  float value;              // the output list's best value (0 without a winner)
  int32_t outputValues;     // the values the output list held
  std::vector<float> held;  // the output list's values as held
};

// The target's value and rank, the Brier term (0 unless the values form a
// distribution) and the ValueFact bits of an output list's held values, for
// a block with n classes whose target lies in [0, n).
struct ReferenceTerms {
  float targetValue = 0.0f;
  int32_t rank = 1;
  double brier = 0.0;
  bool allValues = false, inUnit = true, sumsToOne = false, negative = false;
};

inline ReferenceTerms referenceTerms(const std::vector<float>& held, int32_t n, int32_t target) {
  ReferenceTerms terms;
  const size_t count = std::min(held.size(), static_cast<size_t>(n));
  terms.allValues = held.size() >= static_cast<size_t>(n);
  if (static_cast<size_t>(target) < count) terms.targetValue = held[static_cast<size_t>(target)];
  double even = 0, odd = 0;
  for (size_t k = 0; k < count; ++k) {
    if (held[k] > terms.targetValue) ++terms.rank;
    if (held[k] < 0) terms.negative = true;
    if (held[k] < 0 || held[k] > 1) terms.inUnit = false;
    (k % 2 == 0 ? even : odd) += held[k];
  }
  // The sum counts only where every value lies in [0, 1], the Brier term
  // only for a distribution.
  terms.sumsToOne = terms.inUnit && std::fabs((even + odd) - 1.0) <= 0.001;
  if (terms.allValues && terms.sumsToOne) {
    for (size_t k = 0; k < count; ++k) {
      const double truth = static_cast<int32_t>(k) == target ? 1.0 : 0.0;
      terms.brier += (held[k] - truth) * (held[k] - truth);
    }
  }
  return terms;
}

// A block's normalised vector: its first n held values divided by their
// sum (every other value summed, then the two sums added), each quotient in
// double rounded to a float; empty where the list has fewer than n values,
// one below 0, or a sum that is not above 0 or not finite.
inline std::vector<float> referenceVector(const std::vector<float>& held, int32_t n) {
  if (held.size() < static_cast<size_t>(n)) return {};
  double even = 0, odd = 0;
  for (int32_t k = 0; k < n; ++k) {
    if (held[static_cast<size_t>(k)] < 0) return {};
    (k % 2 == 0 ? even : odd) += held[static_cast<size_t>(k)];
  }
  const double sum = even + odd;
  if (!(sum > 0) || !std::isfinite(sum)) return {};
  std::vector<float> vector;
  for (int32_t k = 0; k < n; ++k)
    vector.push_back(static_cast<float>(held[static_cast<size_t>(k)] / sum));
  return vector;
}

namespace reference_detail {

struct Lines {
  std::vector<std::string_view> lines;
  bool lastUnended = false;  // the last line has no line end
  size_t next = 0;
  bool atEnd = false;
};

inline bool read(Lines& lines, std::string_view& line) {
  line = std::string_view();
  if (lines.next == lines.lines.size()) {
    lines.atEnd = true;
    return false;
  }
  line = lines.lines[lines.next++];
  if (lines.next == lines.lines.size() && lines.lastUnended) lines.atEnd = true;
  return true;
}

inline bool holdsMark(std::string_view line) { return line.find('#') != std::string_view::npos; }

inline int32_t list(Lines& lines, int32_t n, std::string_view& line, float& best, int32_t& values,
                    std::vector<float>& held) {
  ReferenceDecoder decoder;
  read(lines, line);
  int32_t onLine = referenceAddLine(decoder, line);
  while (decoder.values < n && onLine == 10 && !holdsMark(line) && !lines.atEnd) {
    std::string_view next;
    if (!read(lines, next)) break;
    if (next.empty() || holdsMark(next)) {
      --lines.next;  // put back; the end-of-input flag stays as it is
      break;
    }
    onLine = referenceAddLine(decoder, next);
    line = next;
  }
  best = decoder.best;
  values = decoder.values;
  held = std::move(decoder.held);
  return decoder.result;
}

}  // namespace reference_detail

// Every block of `text` as the plain rule reads it with n output units.
inline std::vector<ReferenceBlock> referenceBlocks(std::string_view text, int32_t n) {
  using namespace reference_detail;
  Lines lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.lines.push_back(text.substr(start));
      lines.lastUnended = true;
      break;
    }
    size_t length = lf - start;
    if (length > 0 && text[lf - 1] == '\r') --length;
    lines.lines.push_back(text.substr(start, length));
    start = lf + 1;
  }
  std::vector<ReferenceBlock> blocks;
  std::string_view line;
  read(lines, line);
  while (!lines.atEnd) {
    while (!holdsMark(line) && !lines.atEnd) read(lines, line);
    if (lines.atEnd) break;
    const size_t dot = line.find('.', 1);
    const int32_t pattern = dot != std::string_view::npos
                                ? platform::parseInt(line.substr(1, dot - 1))
                                : platform::parseInt(line.substr(line.find('#') + 1));
    float value = 0.0f;
    int32_t values = 0;
    std::vector<float> held;
    const int32_t target = list(lines, n, line, value, values, held);
    const int32_t output = list(lines, n, line, value, values, held);
    blocks.push_back({pattern, target, output, value, values, std::move(held)});
  }
  return blocks;
}

}  // namespace reportgen

#endif
