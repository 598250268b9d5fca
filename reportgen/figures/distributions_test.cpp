#include "reportgen/figures/distributions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace reportgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Relative closeness, with an absolute floor for values near 0.
void expectClose(double got, double want, double relative, const std::string& what) {
  EXPECT_NEAR(got, want, relative * std::max(std::fabs(want), 1e-300)) << what;
}

TEST(PortableMath, LogAndExpAgreeWithTheSystemToTheLastBits) {
  for (double x : {1e-300, 1e-20, 0.001, 0.3, 0.70710678, 0.9999999, 1.0, 1.0000001, 1.5, 2.0,
                   2.718281828459045, 10.0, 123.456, 1e10, 1e300}) {
    expectClose(portableLog(x), std::log(x), 4e-16, "log " + std::to_string(x));
  }
  for (double x : {-745.0, -700.0, -50.0, -1.0, -1e-10, 0.0, 1e-10, 0.5, 0.6931, 1.0, 2.5, 50.0,
                   700.0, 709.7}) {
    expectClose(portableExp(x), std::exp(x), 6e-16, "exp " + std::to_string(x));
  }
  EXPECT_EQ(portableLog(1.0), 0.0);
  EXPECT_EQ(portableExp(0.0), 1.0);
  EXPECT_TRUE(std::isinf(portableLog(0.0)) && portableLog(0.0) < 0);
  EXPECT_TRUE(std::isnan(portableLog(-1.0)));
  EXPECT_TRUE(std::isinf(portableExp(710.0)));
  EXPECT_EQ(portableExp(-800.0), 0.0);
}

TEST(PortableMath, LogGammaAgreesWithTheSystem) {
  for (double x : {0.5, 1.0, 1.5, 2.0, 3.7, 10.0, 14.5, 15.0, 100.5, 5000.0, 1e7}) {
    EXPECT_NEAR(portableLogGamma(x), std::lgamma(x),
                2e-14 * std::max(1.0, std::fabs(std::lgamma(x))))
        << x;
  }
  EXPECT_NEAR(portableLogGamma(0.5), std::log(std::sqrt(kPi)), 1e-15);
}

// Student's t where the distribution function has a closed form (Johnson,
// Kotz and Balakrishnan): 1 and 2 degrees of freedom, and 3 and 4.
double closedFormUpper(double t, int df) {
  const double root = std::sqrt(static_cast<double>(df));
  const double theta = std::atan(t / root);
  switch (df) {
    case 1:
      return 0.5 - theta / kPi;
    case 2:
      return 0.5 - t / (2 * std::sqrt(2 + t * t));
    case 3:
      return 0.5 - (theta + std::sin(theta) * std::cos(theta)) / kPi;
    default: {  // 4
      const double s = std::sin(theta);
      return 0.5 - s * (1 + std::cos(theta) * std::cos(theta) / 2) / 2;
    }
  }
}

TEST(StudentT, AgreesWithTheClosedForms) {
  for (int df = 1; df <= 4; ++df) {
    for (double t : {0.0, 0.001, 0.5, 1.0, 2.19089023, 3.0, 10.0, 100.0, 1e4}) {
      const Tails tails = studentTTails(t, df);
      const double want = closedFormUpper(t, df);
      const std::string what = "t " + std::to_string(t) + " df " + std::to_string(df);
      // The closed forms subtract from 1/2, which leaves them an absolute
      // error of about 1e-16 far in the tail.
      const double near = 1e-12 * want + 1e-16;
      EXPECT_NEAR(tails.upper, want, near) << what;
      EXPECT_NEAR(tails.lower, 1 - want, near) << what;
      EXPECT_NEAR(studentTTails(-t, df).lower, want, near) << what;
      EXPECT_NEAR(studentTTwoSided(t, df), 2 * want, 2 * near) << what;
      EXPECT_NEAR(studentTTwoSided(-t, df), 2 * want, 2 * near) << what;
    }
  }
  // Far in the tail, the small side keeps its digits: df 1 at t = 1e8 is
  // atan's 1 / (pi t).
  expectClose(studentTTails(1e8, 1).upper, 1 / (kPi * 1e8), 1e-9, "far tail");
  EXPECT_EQ(studentTTwoSided(INFINITY, 3), 0.0);
  EXPECT_EQ(studentTTwoSided(0.0, 3), 1.0);
}

TEST(StudentT, ApproachesTheNormalWithManyDegreesOfFreedom) {
  // With 10^6 degrees of freedom t is the normal to about 1e-6.
  for (double t : {0.1, 1.0, 1.96, 4.0}) {
    EXPECT_NEAR(studentTTails(t, 1e6).upper, 0.5 * std::erfc(t / std::sqrt(2.0)), 2e-6) << t;
  }
}

TEST(FDistribution, AgreesWithTheClosedFormForTwoNumeratorDegrees) {
  // P(F > f) with d1 = 2 is (d2 / (d2 + 2 f))^(d2 / 2).
  for (double d2 : {1.0, 2.0, 5.0, 39.0, 400.0}) {
    for (double f : {0.01, 0.5, 1.0, 3.69, 20.0, 1000.0}) {
      expectClose(fUpperTail(f, 2, d2), std::pow(d2 / (d2 + 2 * f), d2 / 2), 1e-11,
                  "f " + std::to_string(f) + " d2 " + std::to_string(d2));
    }
  }
  // And F(1, d2) is t(d2) squared.
  expectClose(fUpperTail(4.0, 1, 7), studentTTwoSided(2.0, 7), 1e-12, "F(1, 7) at 4");
  EXPECT_EQ(fUpperTail(0.0, 3, 39), 1.0);
  EXPECT_EQ(fUpperTail(INFINITY, 3, 39), 0.0);
}

TEST(NormalDistribution, AgreesWithErfc) {
  for (double z : {-40.0, -8.0, -3.0, -1.7, -1.0, -0.3, 0.0, 0.3, 1.0, 1.7, 1.959963984540054, 3.0,
                   8.0, 30.0}) {
    // The reference's argument z / sqrt(2) is rounded, which moves erfc by
    // a relative z^2 x 1.1e-16 far in the tail.
    const double relative = 1e-13 + z * z * 2e-16;
    const Tails tails = normalTails(z);
    expectClose(tails.upper, 0.5 * std::erfc(z / std::sqrt(2.0)), relative,
                "z " + std::to_string(z));
    expectClose(tails.lower, 0.5 * std::erfc(-z / std::sqrt(2.0)), relative,
                "z " + std::to_string(z));
  }
}

TEST(StudentizedRange, TwoValuesHaveTheClosedForm) {
  // The range of two standard normal values is |Z1 - Z2|, a normal of
  // variance 2 folded: P(R <= q) = erf(q / 2).
  for (double q : {0.1, 0.5, 1.0, 2.0, 2.7718, 4.0, 7.0}) {
    EXPECT_NEAR(studentizedRangeCdf(q, 2), std::erf(q / 2), 1e-11) << q;
  }
  EXPECT_NEAR(computedNemenyiCriticalValue(2), 1.959963984540054, 1e-9);
}

TEST(StudentizedRange, ComputedValuesMatchDemsarsTable) {
  const double table[] = {1.960, 2.343, 2.569, 2.728, 2.850, 2.949, 3.031, 3.102, 3.164};
  for (int k = 2; k <= 10; ++k) {
    // The table divides the studentized range's quantiles as Tukey's
    // tables give them, to three decimals (3.314 for k = 3), by sqrt(2) and
    // rounds again: its last digit may be one off the exact value's.
    EXPECT_NEAR(computedNemenyiCriticalValue(k), table[k - 2], 0.001) << k;
    EXPECT_EQ(nemenyiCriticalValue(k), table[k - 2]) << k;
  }
}

// The range's distribution a second way: the smallest of the k values at
// z, the others within q above it, P = k * integral phi(z) (Phi(z + q) -
// Phi(z))^(k-1) dz, by the trapezoid rule on a finer grid with the
// system's erfc, and the quantile by bisection.
double rangeCdfByTheSmallest(double q, int k) {
  const double h = 0.001;
  double sum = 0;
  for (double z = -12; z <= 9; z += h) {
    const double between =
        0.5 * std::erfc(-(z + q) / std::sqrt(2.0)) - 0.5 * std::erfc(-z / std::sqrt(2.0));
    sum += std::exp(-z * z / 2) / std::sqrt(2 * kPi) * std::pow(between, k - 1);
  }
  return k * sum * h;
}

TEST(StudentizedRange, BeyondTheTableAgreesWithASecondComputation) {
  for (int k : {11, 12, 15, 20, 50, 200}) {
    double low = 0, high = 10;
    for (int i = 0; i < 60; ++i) {
      const double mid = (low + high) / 2;
      (rangeCdfByTheSmallest(mid, k) < 0.95 ? low : high) = mid;
    }
    EXPECT_NEAR(nemenyiCriticalValue(k), low / std::sqrt(2.0), 1e-7) << k;
  }
  // The published tables of the studentized range give q_0.05(20,
  // infinity) = 5.012.
  EXPECT_NEAR(nemenyiCriticalValue(20) * std::sqrt(2.0), 5.012, 0.0005);
}

}  // namespace
}  // namespace reportgen
