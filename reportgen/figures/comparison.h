// How sure the report can be that one architecture is better than another:
// the interval of an error rate, and the exact paired test of two
// architectures on the same patterns.
#ifndef REPORTGEN_COMPARISON_H
#define REPORTGEN_COMPARISON_H

#include <cstdint>
#include <vector>

namespace reportgen {

// The 95 % Wilson score interval of `wrong` errors in `patterns` patterns,
// as fractions; both NaN without patterns.
struct Interval {
  double low = 0;
  double high = 0;
};
Interval wilsonInterval(int64_t wrong, int64_t patterns);

// The exact two-sided McNemar (sign test) p-value of b pairs where only the
// first is right against c pairs where only the second is:
// min(1, 2 * sum_{i <= min(b, c)} C(b + c, i) / 2^(b + c)), and 1 when
// b + c = 0. Summed in a way that stays accurate and fast for b + c in the
// millions (it never forms 2^(b + c)).
double mcNemarExact(int64_t b, int64_t c);

// Holm's step-down adjustment of a family of p-values, in their order: the
// i-th smallest (from 1) times m - i + 1, capped at 1, then made
// non-decreasing along that order. Equal p-values keep their order.
std::vector<double> holmAdjust(const std::vector<double>& pValues);

}  // namespace reportgen

#endif
