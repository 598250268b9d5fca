#include "reportgen/figures/comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
  // The largest term, C(n, k) / 2^n, as a product of the ratios
  // (n - k + i) / i, the halvings spread over the factors, with its binary
  // exponent kept apart (frexp and ldexp are exact), so that nothing over-
  // or underflows however large n is. Only + - x / on doubles: the value is
  // the same on every system, to the last bit.
  const double dn = static_cast<double>(n);
  const double dk = static_cast<double>(k);
  int64_t exponent = 0;
  double mantissa = 1.0;
  int64_t halvings = n;
  for (int64_t i = 1; i <= k; ++i) {
    mantissa *= (dn - dk + static_cast<double>(i)) / static_cast<double>(i);
    if (halvings > 0) {
      mantissa *= 0.5;
      --halvings;
    }
    int e = 0;
    mantissa = std::frexp(mantissa, &e);
    exponent += e;
  }
  // The smaller terms relative to it, by the ratio of neighbouring binomial
  // coefficients, C(n, i - 1) / C(n, i) = i / (n - i + 1) (below 1 here):
  // the sum converges fast, and stops once a term no longer changes it.
  double sum = 1.0;
  double ratio = 1.0;
  for (int64_t i = k; i >= 1; --i) {
    ratio *= static_cast<double>(i) / (dn - static_cast<double>(i) + 1);
    const double before = sum;
    sum += ratio;
    if (sum == before) break;
  }
  // 2 x C(n, k) / 2^n x sum, the halvings left applied at the end; far
  // below the smallest double it is 0.
  const int64_t shift = std::max<int64_t>(exponent - halvings, -4000);
  const double p = std::ldexp(2 * mantissa * sum, static_cast<int>(std::min<int64_t>(shift, 4000)));
  return std::min(1.0, p);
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
