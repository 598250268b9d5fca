// The distributions behind the overview's tests over the runs: Student's t,
// Fisher's F and the studentized range. Everything here is computed with
// + - x / and square roots on doubles (frexp and ldexp, which are exact,
// aside), never with the system's exp, log or lgamma: those differ in the
// last bits between C libraries, and the report's files must be the same
// bytes on every system.
#ifndef REPORTGEN_DISTRIBUTIONS_H
#define REPORTGEN_DISTRIBUTIONS_H

namespace reportgen {

// The natural logarithm and the exponential, to within a few units in the
// last place: log(0) = -inf, log of a negative number NaN; exp beyond the
// range of doubles inf or 0.
double portableLog(double x);
double portableExp(double x);

// The logarithm of the gamma function, for x > 0.
double portableLogGamma(double x);

// Both tails of the beta distribution with parameters a, b > 0 at x:
// lower = I_x(a, b), the regularized incomplete beta function, and
// upper = 1 - I_x(a, b). `y` is 1 - x, given by the caller, who can often
// form it without the rounding of 1 - x. The tail that is computed directly
// (from the continued fraction) is accurate to its last digits however
// small; the other is 1 minus it.
struct Tails {
  double lower = 0;
  double upper = 0;
};
Tails betaTails(double a, double b, double x, double y);

// Student's t distribution with `df` degrees of freedom (df > 0) at t:
// lower P(T <= t), upper P(T > t).
Tails studentTTails(double t, double df);

// The two-sided p-value of a t statistic: P(|T| >= |t|).
double studentTTwoSided(double t, double df);

// P(F > f) for Fisher's F with d1 and d2 degrees of freedom; 1 at f <= 0,
// 0 at f = inf.
double fUpperTail(double f, double d1, double d2);

// The standard normal distribution at z.
Tails normalTails(double z);

// The distribution of the range of k independent standard normal values
// (the studentized range with infinitely many degrees of freedom):
// P(max - min <= q) = k * integral of phi(z) (Phi(z) - Phi(z - q))^(k-1) dz,
// by Simpson's rule. k >= 2.
double studentizedRangeCdf(double q, int k);

// The q with studentizedRangeCdf(q, k) = p, for 0 < p < 1.
double studentizedRangeQuantile(double p, int k);

// The Nemenyi test's critical value q_0.05 for k architectures (k >= 2):
// the 0.95 quantile of the studentized range of k, divided by sqrt(2).
// For k <= 10 it is the value of Demsar's table (Statistical comparisons of
// classifiers over multiple data sets, JMLR 7, 2006, table 5(a)), beyond
// that it is computed.
double nemenyiCriticalValue(int k);

// The same value, always computed (the table's check).
double computedNemenyiCriticalValue(int k);

}  // namespace reportgen

#endif
