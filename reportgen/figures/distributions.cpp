#include "reportgen/figures/distributions.h"

#include <cmath>

namespace reportgen {

namespace {

// ln 2 in two parts: the first with its low 21 bits zero, so that a whole
// multiple of it below 2^21 is exact, the second the rest.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kInverseLn2 = 1.44269504088896338700;
constexpr double kSqrtHalf = 0.70710678118654752440;
constexpr double kHalfLogTwoPi = 0.91893853320467274178;
constexpr double kSqrtPi = 1.77245385090551602730;
constexpr double kInverseSqrtTwoPi = 0.39894228040143267794;
// Where a continued fraction's partial value stands in for 0, and how
// close to 1 its last factor must come.
constexpr double kTiny = 1e-300;
constexpr double kEpsilon = 2.5e-16;

// x^n for a whole n >= 0, by squaring.
double wholePower(double x, int n) {
  double result = 1;
  while (n > 0) {
    if (n & 1) result *= x;
    x *= x;
    n >>= 1;
  }
  return result;
}

// The continued fraction of I_x(a, b) (DLMF 8.17.22), by Lentz's method:
// 1 / (1 + d1 / (1 + d2 / (1 + ...))) with
// d(2m+1) = -(a + m)(a + b + m) x / ((a + 2m)(a + 2m + 1)),
// d(2m)   = m (b - m) x / ((a + 2m - 1)(a + 2m)).
// It converges fast for x below (a + 1) / (a + b + 2).
double betaFraction(double a, double b, double x) {
  double value = kTiny;
  double c = kTiny;
  double d = 0;
  for (int j = 1; j < 200000; ++j) {
    double term = 1;  // the numerator above the j-th "1 +"
    if (j > 1) {
      const int index = j - 1;  // d(index)
      const double m = static_cast<double>(index / 2);
      term = index % 2 == 1 ? -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1))
                            : m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m));
    }
    d = 1 + term * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1 + term / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const double step = c * d;
    value *= step;
    if (j > 1 && std::fabs(step - 1) < kEpsilon) break;
  }
  return value;
}

// I_x(a, b) where the continued fraction converges fast.
double betaLowerDirect(double a, double b, double x, double y) {
  const double logBeta = portableLogGamma(a) + portableLogGamma(b) - portableLogGamma(a + b);
  const double front = portableExp(a * portableLog(x) + b * portableLog(y) - logBeta) / a;
  return front * betaFraction(a, b, x);
}

// P(|Z| > |z|) for a standard normal Z: the regularized upper incomplete
// gamma function Q(1/2, z^2 / 2), by its series below 1.5 and its
// continued fraction (Legendre's) above.
double normalTwoSided(double z) {
  const double x = z * z / 2;
  if (!(x < 700)) return 0;
  const double front = portableExp(-x) * std::sqrt(x);
  if (x < 1.5) {
    // P(1/2, x) = e^-x x^(1/2) sum_n x^n / Gamma(n + 3/2).
    double term = 2 / kSqrtPi;  // 1 / Gamma(3/2)
    double sum = term;
    for (int n = 1; n < 200; ++n) {
      term *= x / (n + 0.5);
      sum += term;
      if (term < sum * kEpsilon) break;
    }
    return 1 - front * sum;
  }
  // Q(a, x) = e^-x x^a / Gamma(a) / (x + 1 - a - 1 (1 - a) / (x + 3 - a - 2 (2 - a) / ...)).
  const double a = 0.5;
  double b = x + 1 - a;
  double c = 1 / kTiny;
  double d = 1 / b;
  double value = d;
  for (int n = 1; n < 100000; ++n) {
    const double term = -n * (n - a);
    b += 2;
    d = term * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + term / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const double step = c * d;
    value *= step;
    if (std::fabs(step - 1) < kEpsilon) break;
  }
  return front * value / kSqrtPi;
}

// Phi(z) - Phi(z - q), q >= 0, formed from the two smaller tails.
double normalBetween(double z, double q) {
  const double w = z - q;
  if (w >= 0) return normalTails(w).upper - normalTails(z).upper;
  if (z <= 0) return normalTails(z).lower - normalTails(w).lower;
  return 1 - normalTails(z).upper - normalTails(w).lower;
}

}  // namespace

double portableLog(double x) {
  if (std::isnan(x) || x < 0) return NAN;
  if (x == 0) return -INFINITY;
  if (std::isinf(x)) return x;
  int exponent = 0;
  double m = std::frexp(x, &exponent);  // in [0.5, 1)
  if (m < kSqrtHalf) {
    m *= 2;
    --exponent;
  }
  // log m = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.172: the series
  // 2 (s + s^3/3 + s^5/5 + ...) is below the last bit after 12 terms.
  const double f = m - 1;
  const double s = f / (2 + f);
  const double s2 = s * s;
  double series = 0;
  for (int n = 25; n >= 3; n -= 2) series = s2 * (1.0 / n + series);
  const double e = static_cast<double>(exponent);
  return e * kLn2High + (e * kLn2Low + 2 * s * series + 2 * s);
}

double portableExp(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.782712893384) return INFINITY;
  if (x < -745.2) return 0;
  // x = n ln 2 + r with |r| <= ln 2 / 2; e^r by its Taylor series, whose
  // terms beyond the 18th are below the last bit.
  const double n = std::floor(x * kInverseLn2 + 0.5);
  const double r = (x - n * kLn2High) - n * kLn2Low;
  double sum = 1;
  for (int k = 18; k >= 1; --k) sum = 1 + sum * r / k;
  return std::ldexp(sum, static_cast<int>(n));
}

double portableLogGamma(double x) {
  if (!(x > 0)) return NAN;
  if (std::isinf(x)) return x;
  // Gamma(x) = Gamma(x + n) / (x (x + 1) ... (x + n - 1)), with x + n >= 15,
  // where Stirling's series with seven terms is below the last bit.
  double shift = 1;
  while (x < 15) {
    shift *= x;
    x += 1;
  }
  const double inverse = 1 / x;
  const double i2 = inverse * inverse;
  const double series =
      inverse *
      (1.0 / 12 +
       i2 * (-1.0 / 360 +
             i2 * (1.0 / 1260 +
                   i2 * (-1.0 / 1680 + i2 * (1.0 / 1188 + i2 * (-691.0 / 360360 + i2 / 156))))));
  return (x - 0.5) * portableLog(x) - x + kHalfLogTwoPi + series - portableLog(shift);
}

Tails betaTails(double a, double b, double x, double y) {
  if (std::isnan(x) || std::isnan(y)) return {NAN, NAN};
  if (x <= 0) return {0, 1};
  if (y <= 0) return {1, 0};
  if (x > (a + 1) / (a + b + 2)) {
    // I_x(a, b) = 1 - I_y(b, a), whose fraction converges fast here.
    const double upper = betaLowerDirect(b, a, y, x);
    return {1 - upper, upper};
  }
  const double lower = betaLowerDirect(a, b, x, y);
  return {lower, 1 - lower};
}

Tails studentTTails(double t, double df) {
  if (std::isnan(t) || !(df > 0)) return {NAN, NAN};
  const double t2 = t * t;
  // P(|T| > |t|) = I_{df / (df + t^2)}(df / 2, 1 / 2).
  const double both =
      std::isinf(t2) ? 0.0 : betaTails(df / 2, 0.5, df / (df + t2), t2 / (df + t2)).lower;
  const double beyond = both / 2;
  return t >= 0 ? Tails{1 - beyond, beyond} : Tails{beyond, 1 - beyond};
}

double studentTTwoSided(double t, double df) {
  if (std::isnan(t) || !(df > 0)) return NAN;
  const double t2 = t * t;
  if (std::isinf(t2)) return 0;
  const double p = betaTails(df / 2, 0.5, df / (df + t2), t2 / (df + t2)).lower;
  return p < 1 ? p : 1.0;
}

double fUpperTail(double f, double d1, double d2) {
  if (std::isnan(f) || !(d1 > 0) || !(d2 > 0)) return NAN;
  if (f <= 0) return 1;
  if (std::isinf(f)) return 0;
  // P(F > f) = I_{d2 / (d2 + d1 f)}(d2 / 2, d1 / 2).
  const double scaled = d1 * f;
  return betaTails(d2 / 2, d1 / 2, d2 / (d2 + scaled), scaled / (d2 + scaled)).lower;
}

Tails normalTails(double z) {
  if (std::isnan(z)) return {NAN, NAN};
  const double beyond = normalTwoSided(z) / 2;
  return z >= 0 ? Tails{1 - beyond, beyond} : Tails{beyond, 1 - beyond};
}

double studentizedRangeCdf(double q, int k) {
  if (std::isnan(q) || k < 2) return NAN;
  if (q <= 0) return 0;
  if (std::isinf(q)) return 1;
  // z is the largest of the k values, the others within q below it. Beyond
  // [-9, 10] the density of the largest is below 1e-17 for any k the
  // report meets; Simpson's rule with steps of 0.005 leaves the integral
  // exact to about 1e-12.
  constexpr double kFrom = -9, kTo = 10;
  constexpr int kSteps = 3800;
  const double h = (kTo - kFrom) / kSteps;
  double sum = 0;
  for (int i = 0; i <= kSteps; ++i) {
    const double z = kFrom + h * i;
    const double between = normalBetween(z, q);
    if (!(between > 0)) continue;
    const double density = kInverseSqrtTwoPi * portableExp(-z * z / 2);
    const double weight = i == 0 || i == kSteps ? 1 : (i % 2 == 1 ? 4 : 2);
    sum += weight * density * wholePower(between, k - 1);
  }
  const double p = k * sum * h / 3;
  return p < 1 ? p : 1.0;
}

double studentizedRangeQuantile(double p, int k) {
  if (!(p > 0 && p < 1) || k < 2) return NAN;
  double low = 0, high = 1;
  double highValue = studentizedRangeCdf(high, k) - p;
  while (highValue < 0 && high < 64) {
    low = high;
    high *= 2;
    highValue = studentizedRangeCdf(high, k) - p;
  }
  double lowValue = studentizedRangeCdf(low, k) - p;
  // False position, the Illinois way: the end that stays has its value
  // halved, so that both ends close in.
  int kept = 0;
  double q = (low + high) / 2;
  for (int i = 0; i < 200 && high - low > 1e-13 * high; ++i) {
    q = high - highValue * (high - low) / (highValue - lowValue);
    const double value = studentizedRangeCdf(q, k) - p;
    if (std::fabs(value) < 1e-15) break;
    if (value < 0) {
      low = q;
      lowValue = value;
      if (kept == 1) highValue /= 2;
      kept = 1;
    } else {
      high = q;
      highValue = value;
      if (kept == -1) lowValue /= 2;
      kept = -1;
    }
  }
  return q;
}

double computedNemenyiCriticalValue(int k) { return studentizedRangeQuantile(0.95, k) * kSqrtHalf; }

double nemenyiCriticalValue(int k) {
  // Demsar's table 5(a), q_0.05 for k = 2 .. 10.
  static const double kTable[] = {1.960, 2.343, 2.569, 2.728, 2.850, 2.949, 3.031, 3.102, 3.164};
  if (k < 2) return NAN;
  if (k <= 10) return kTable[k - 2];
  return computedNemenyiCriticalValue(k);
}

}  // namespace reportgen
