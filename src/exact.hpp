// Correct rounding of the stored quantities whose last bit the results
// amplify.
//
// MTinv stores t = exp(q) and each w as doubles near 1 and turns them into
// a latitude through pi'/2 - 2 atan(w): one unit in the last place of w
// moves the latitude by 2^-52 rad, which for a latitude below about 10
// degrees is many units of the latitude's own last place. C0 and K scale
// every plane coordinate and every q, so a last-bit change in either moves
// t and w the same way. The extended arithmetic gets each of these right to
// a few units of 2^-64, so roughly one value in a few hundred would round
// to the neighbouring double. Here such a value is first formed in `real`;
// only if it lies too close to the midpoint of two doubles for its error
// bound to decide the rounding (Ziv's test: a few percent of the time) is
// it recomputed in pair arithmetic (an unevaluated sum of two `real`s,
// about 128 bits) and rounded from that. The easting, the latitude and the
// longitude are formed in pairs outright: they are a few products and
// quotients, which the extended arithmetic would round once more before
// the final rounding to double.
//
// The pair algorithms are Dekker's and Knuth's error-free transformations.
// They assume round-to-nearest, the mode the library is defined for; in
// another mode they still return, a few units off.
#ifndef ORVANE_EXACT_HPP
#define ORVANE_EXACT_HPP

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "kernels.hpp"
#include "precision.hpp"

namespace orvane::exact {

struct Pair {
  real hi;
  real lo;  // |lo| <= ulp(hi) / 2
};

inline Pair fast_two_sum(real a, real b) {  // |a| >= |b|
  const real s = a + b;
  return {s, b - (s - a)};
}

inline Pair two_sum(real a, real b) {
  const real s = a + b;
  const real bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// Dekker's product; the splitter cuts a significand in halves.
constexpr real splitter = real((1ULL << ((std::numeric_limits<real>::digits + 1) / 2)) + 1);

inline Pair two_prod(real a, real b) {
  const real p = a * b;
  const real ca = splitter * a, cb = splitter * b;
  const real ah = ca - (ca - a), al = a - ah;
  const real bh = cb - (cb - b), bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline Pair neg(Pair x) { return {-x.hi, -x.lo}; }

// pi'/180 and 180/pi' (of the 64-bit pi') as a double and the double
// nearest the rest, which is within 2^-106 of the quotient (400-bit
// arithmetic); multiplying by them in pairs takes the place of the
// definition's exact division by 180 or by pi'.
constexpr Pair rad_per_degree{0x1.1df46a252dd11p-6, -0x1.1111111111111p-63};
constexpr Pair degree_per_rad{0x1.ca5dc1a635ba2p+5, -0x1.b1c1b5ca3dc86p-49};
// The same rounded to `real`, within 2^-64 of the quotient, for the first
// evaluations that a rounding test then checks.
constexpr real radians_per_degree = real(rad_per_degree.hi) + real(rad_per_degree.lo);
constexpr real degrees_per_radian = real(degree_per_rad.hi) + real(degree_per_rad.lo);

inline Pair add(Pair x, Pair y) {
  const Pair s = two_sum(x.hi, y.hi);
  return fast_two_sum(s.hi, s.lo + x.lo + y.lo);
}

inline Pair mul(Pair x, Pair y) {
  const Pair p = two_prod(x.hi, y.hi);
  return fast_two_sum(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}

inline Pair mul(Pair x, real y) {
  const Pair p = two_prod(x.hi, y);
  return fast_two_sum(p.hi, p.lo + x.lo * y);
}

inline Pair div(Pair x, real y) {
  const real q1 = x.hi / y;
  const Pair p = two_prod(q1, y);
  const real q2 = (((x.hi - p.hi) - p.lo) + x.lo) / y;
  return fast_two_sum(q1, q2);
}

inline Pair div(Pair x, Pair y) {
  const real q1 = x.hi / y.hi;
  const Pair r = add(x, neg(mul(y, q1)));
  return fast_two_sum(q1, r.hi / y.hi);
}

inline Pair sqrt(Pair x) {
  const real s = std::sqrt(x.hi);
  const Pair p = two_prod(s, s);
  return fast_two_sum(s, (((x.hi - p.hi) - p.lo) + x.lo) / (2 * s));
}

// exp for |z| below about 11000. z = k ln2 + r with ln2 in three parts
// (the first of 48 bits, so k * ln2_hi is exact), then exp(r / 2^10) by its
// Taylor series kept as exp - 1, and squared back ten times.
inline Pair exp(Pair z) {
  constexpr real ln2_hi = 0x1.62e42fefa39e0p-1;
  constexpr real ln2_mid = ORVANE_REAL(1.68852500507619780679740419625e-15);
  constexpr real ln2_lo = ORVANE_REAL(-7.00813947454958516366461574936e-36);
  constexpr real inv_ln2 = ORVANE_REAL(1.442695040888963407359925);
  constexpr int halvings = 10;
  const real k = std::nearbyint(z.hi * inv_ln2);
  Pair r = add(z, {-k * ln2_hi, 0});
  r = add(r, neg(two_prod(k, ln2_mid)));
  r = add(r, {-k * ln2_lo, 0});
  r = {std::ldexp(r.hi, -halvings), std::ldexp(r.lo, -halvings)};
  // |r| < 3.4e-4: ten terms leave less than 2^-130.
  Pair m{0, 0};
  for (int n = 10; n >= 1; --n) m = mul(add(m, {1, 0}), div(r, real(n)));
  for (int i = 0; i < halvings; ++i) m = add(mul(m, m), mul(m, real(2)));  // (1+m)^2 - 1
  const Pair e = add(m, {1, 0});
  return {std::ldexp(e.hi, int(k)), std::ldexp(e.lo, int(k))};
}

// atanh(s) for |s| <= 0.1 (here |s| <= e < 0.082): s * sum (s^2)^k/(2k+1).
// The terms from s^8 on are under 2^-28 of the sum, so they are summed in
// `real` and only the first four in pairs: the result is within 2^-90,
// far inside any interval the rounding test leaves undecided.
inline Pair atanh_small(real s) {
  const Pair s2 = two_prod(s, s);
  real tail = 0;
  for (int k = 17; k >= 4; --k) tail = tail * s2.hi + real(1) / (2 * k + 1);
  Pair sum{tail, 0};
  for (int k = 3; k >= 0; --k) sum = add(mul(sum, s2), div(Pair{1, 0}, real(2 * k + 1)));
  return mul(sum, s);
}

// exp(z) for |z| <= 0.0068: the terms from z^5 on are under 2^-43, summed
// in `real`; the first five in pairs (again within 2^-90).
inline Pair exp_small(Pair z) {
  real tail = 0;
  for (int n = 12; n >= 5; --n) tail = (tail + 1) * z.hi / n;
  Pair m{tail, 0};
  for (int n = 4; n >= 1; --n) m = mul(add(m, {1, 0}), div(z, real(n)));
  return add(m, {1, 0});
}

// cos(x) for |x| <= 1.6 by its Taylor series, nested as
// 1 - x^2/(1*2) (1 - x^2/(3*4) (1 - ...)); twenty terms leave less than
// 2^-140. Near pi/2 the sum cancels to cos(x) with an absolute error of
// about 2^-125, still 2^-80 relative at the smallest cosine a standard
// parallel of 90 degrees gives.
inline Pair cos_series(Pair x) {
  const Pair x2 = mul(x, x);
  Pair term{1, 0};
  for (int k = 20; k >= 1; --k) {
    term = add({1, 0}, neg(div(mul(x2, term), real((2 * k - 1) * (2 * k)))));
  }
  return term;
}

// Magnitudes up to which the pair arithmetic cannot overflow (Dekker's
// split multiplies by 2^32 + 1). Beyond it, and for non-finite values, the
// callers keep the plain evaluation, which is then no less exact.
constexpr real pair_range = 0x1p900;

// The neighbour of a finite double towards +inf (up) or -inf: one step of
// its bit pattern, as nextafter but without the library call.
inline double neighbour(double d, bool up) {
  if (d == 0) return up ? 0x1p-1074 : -0x1p-1074;
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  bits = ((d > 0) == up) ? bits + 1 : bits - 1;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// The double nearest to hi + lo.
inline double round_to_double(Pair x) {
  const double d = double(x.hi);
  if (!(std::fabs(d) <= std::numeric_limits<double>::max())) return d;
  const real rest = (x.hi - d) + x.lo;  // x.hi - d is exact
  if (rest > 0) {
    const double up = neighbour(d, true);
    if (2 * rest > real(up) - d) return up;
  } else if (rest < 0) {
    const double down = neighbour(d, false);
    if (2 * rest < real(down) - d) return down;
  }
  return d;
}

// Whether every value within v * (1 +- relative_error) rounds to the same
// double as v: rounding is monotonic, so it is enough that both ends of
// the interval round alike. Those ends are formed in `real`, 2^-64 off,
// which the error bounds' room covers; at double-precision x87 settings
// both ends round back to v, the value the host's precision gives.
// Non-finite values need no decision.
// (The bounds are doubles, and infinities and NaN are caught after the
// rounding, so that no 80-bit constant has to be loaded: the x87 takes
// several cycles for each.)
// The same with an absolute bound, for a sum that may cancel.
inline bool rounds_safely_within(real v, real error) {
  if (!(std::fabs(double(v)) <= std::numeric_limits<double>::max())) return true;
  return double(v - error) == double(v + error);
}

inline bool rounds_safely(real v, double relative_error) {
  return rounds_safely_within(v, std::fabs(v) * relative_error);
}

// Bounds on the relative error of the first, extended evaluations below,
// for the rounding test: a unit or two of 2^-64 for each kernel of
// kernels.hpp, half a unit per operation, and room to spare. A wider bound only sends more values
// to the pair arithmetic.
constexpr double cos_error = 0x1p-60;
constexpr double radius_error = 0x1p-60;

// sin and cos of |degrees| * pi'/180 for |degrees| <= 89.9 in a double
// build, each to a few units of 2^-53 relative: up to 45 degrees directly,
// beyond through the complement (90 - |degrees|) pi'/180 - (pi'/2 - pi/2)
// = pi/2 - angle, where 90 - |degrees| is exact and nothing cancels, so
// that the cosine keeps its relative accuracy towards 90 degrees.
inline kernel::SinCos sincos_of_degrees(double degrees) {
  const double a = std::fabs(degrees);
  const double x = a <= 45 ? a * double(rad_per_degree.hi)
                           : (90 - a) * double(rad_per_degree.hi) - double(half_pi_excess);
  const real sine = kernel::sin_near(x, x), cosine = kernel::cos_near(x, x);
  return a <= 45 ? kernel::SinCos{sine, cosine} : kernel::SinCos{cosine, sine};
}

// cos(a * pi'/180) for 0 <= a <= 89.9 in `real`, as sincos_of_degrees
// does it, with the angles within a unit of `real`, which the cosine and
// the sine pass on unamplified here.
inline real first_cos_of_degrees(double a) {
  if (a <= 45) return kernel::cos_near(a * radians_per_degree, a * double(rad_per_degree.hi));
  const double b = 90 - a;
  return kernel::sin_near(b * radians_per_degree - half_pi_excess,
                          b * double(rad_per_degree.hi) - double(half_pi_excess));
}

// C0 = cos(degrees * pi' / 180), rounded once. The angle is formed in
// pairs and its low part taken into the cosine (kernel::cos_half). Within
// 0.06 degrees of +-90 the cosine is tiny, so the pair series decides
// there. Beyond +-91 degrees (no standard parallel) the plain evaluation
// stands. A double build takes the same paths without the rounding test.
inline double cos_of_degrees(double degrees) {
  const double a = std::fabs(degrees);
  if (a <= 89.9) {
    const real v = first_cos_of_degrees(a);
    if (!extended || rounds_safely(v, cos_error)) return double(v);
  }
  if (!(std::fabs(degrees) <= 91)) return std::cos(degrees * pi_p / 180);
  const Pair x = mul(Pair{degrees, 0}, rad_per_degree);
  const real v = kernel::cos_half(x.hi, x.lo);
  if (std::fabs(v) > 0x1p-10 && (!extended || rounds_safely(v, cos_error))) return double(v);
  return round_to_double(cos_series(x));
}

// K = c / sqrt(e'^2 C0 C0 + 1) * C0, rounded once.
// In `real`, 1/sqrt(1 + x), x = e'^2 C0^2 <= 0.0068, comes from its
// binomial series, x^9 the last term kept: the head 1 - x/2 + 3x^2/8 on
// the x87, the rest (under 2^-23) in doubles. Pipelined products in place
// of the x87's square root and division, which are not, and which every
// later step would wait for.
constexpr auto inverse_sqrt_rest = kernel::coefficients<double, 7>([](int i) {
  double b = 1;  // binom(-1/2, n) for n = i + 3
  for (int k = 0; k < i + 3; ++k) b *= (-0.5 - k) / (k + 1);
  return b;
});

inline double parallel_radius(double c, double ep2, double C0) {
  real v;
  if constexpr (extended) {
    const double xd = ep2 * C0 * C0;
    const double tail = xd * xd * xd * kernel::polynomial(inverse_sqrt_rest, xd);
    const real x = real(ep2) * C0 * C0;
    v = real(c) * C0 * ((1 - x * (real(0.5) - x * real(0.375))) + tail);
  } else {
    // A double build sums the whole series in doubles (x^8, the first
    // term left out, is under 2^-58).
    const double x = ep2 * C0 * C0;
    v = c * C0 *
        ((1 - x * (0.5 - x * 0.375)) +
         x * x * x * kernel::polynomial<5>(inverse_sqrt_rest.data(), x));
  }
  if (!extended || rounds_safely(v, radius_error)) return double(v);
  const Pair u = add(mul(two_prod(ep2, C0), real(C0)), {1, 0});
  return round_to_double(mul(div(Pair{c, 0}, sqrt(u)), real(C0)));
}

}  // namespace orvane::exact

#endif  // ORVANE_EXACT_HPP
