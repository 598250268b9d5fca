#include "comparison.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace reportgen {

namespace {

constexpr double kZ95 = 1.959963984540054;

}  // namespace

Interval wilsonInterval(int64_t wrong, int64_t patterns) {
  if (patterns <= 0) return {NAN, NAN};
  const double n = static_cast<double>(patterns);
  const double p = static_cast<double>(wrong) / n;
  const double z2 = kZ95 * kZ95;
  const double scale = 1 + z2 / n;
  const double centre = (p + z2 / (2 * n)) / scale;
  const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / scale;
  // At 0 or n errors one bound is exactly 0 or 1, which rounding would miss.
  return {wrong == 0 ? 0.0 : std::max(0.0, centre - half),
          wrong == patterns ? 1.0 : std::min(1.0, centre + half)};
}

double mcNemarExact(int64_t b, int64_t c) {
  const int64_t n = b + c;
  if (n == 0) return 1.0;
  const int64_t k = std::min(b, c);
  if (2 * k >= n) return 1.0;  // the sum covers half the distribution or more
  // The largest term C(n, k) / 2^n in log space, then the smaller ones by
  // the ratio of neighbouring binomial coefficients, C(n, i - 1) / C(n, i) =
  // i / (n - i + 1), which is below 1 here: the sum converges fast, and the
  // loop stops once a term no longer changes it.
  const double dn = static_cast<double>(n);
  const double dk = static_cast<double>(k);
  const double logTerm =
      std::lgamma(dn + 1) - std::lgamma(dk + 1) - std::lgamma(dn - dk + 1) - dn * std::log(2.0);
  double term = std::exp(logTerm);
  double sum = 0;
  for (int64_t i = k; i >= 0 && term > 0; --i) {
    const double before = sum;
    sum += term;
    if (sum == before) break;
    term *= static_cast<double>(i) / (dn - static_cast<double>(i) + 1);
  }
  return std::min(1.0, 2 * sum);
}

std::vector<double> holmAdjust(const std::vector<double>& pValues) {
  const size_t m = pValues.size();
  std::vector<size_t> order(m);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&pValues](size_t a, size_t b) { return pValues[a] < pValues[b]; });
  std::vector<double> adjusted(m);
  double running = 0;
  for (size_t i = 0; i < m; ++i) {
    const double scaled = std::min(1.0, static_cast<double>(m - i) * pValues[order[i]]);
    running = std::max(running, scaled);
    adjusted[order[i]] = running;
  }
  return adjusted;
}

}  // namespace reportgen
