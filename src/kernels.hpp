// Elementary functions in `real` on the narrow ranges MT and MTinv use.
//
// glibc's long double functions cost 100-140 ns each, five to ten times
// their double counterparts, mostly for argument ranges and special cases
// these formulas never reach. On the ranges below a short series in `real`
// after a small, exact reduction gives the same accuracy, a unit or two of
// 2^-64 (the rounding tests of exact.hpp allow 2^-60), at a fraction of the
// cost. The series are Taylor series: their terms fall off fast enough on
// these ranges, each count of terms below is chosen so that the first term
// left out is under 2^-66 of the result, and the coefficients are exact or
// rounded once. Horner's scheme evaluates them from the smallest term up.
//
// The double build keeps the C library's double functions where they are
// faster than a series (sin, cos, tan, atan, exp, log) and uses the two
// short series (atanh and exp of small arguments) in both builds.
#ifndef ORVANE_KERNELS_HPP
#define ORVANE_KERNELS_HPP

#include <array>
#include <cmath>
#include <limits>

#include "precision.hpp"

namespace orvane::kernel {

// Series coefficients, each an exact quotient rounded once at compile time
// (n! is exact in `real` for every n used), so that no division is left for
// run time.
template <int N, typename F>
constexpr std::array<real, N> coefficients(F f) {
  std::array<real, N> c{};
  for (int i = 0; i < N; ++i) c[i] = f(i);
  return c;
}
constexpr real factorial(int n) { return n <= 1 ? real(1) : n * factorial(n - 1); }
constexpr auto exp_coefficient = coefficients<17>([](int n) { return 1 / factorial(n); });
constexpr auto sin_coefficient =
    coefficients<10>([](int k) { return (k % 2 ? -1 : 1) / factorial(2 * k + 1); });
constexpr auto cos_coefficient =
    coefficients<10>([](int k) { return (k % 2 ? -1 : 1) / factorial(2 * k); });
constexpr auto odd_reciprocal = coefficients<10>([](int k) { return real(1) / (2 * k + 1); });
constexpr auto odd_reciprocal_from_3 = coefficients<13>([](int k) { return real(1) / (2 * k + 3); });
constexpr auto atan_coefficient =
    coefficients<9>([](int k) { return (k % 2 ? -1 : 1) / real(2 * k + 1); });

// c[0] + c[1] y + ... + c[n-1] y^(n-1), by Horner's scheme.
template <std::size_t Size>
inline real polynomial(const std::array<real, Size> &c, std::size_t n, real y) {
  real sum = c[n - 1];
  for (std::size_t i = n - 1; i-- > 0;) sum = sum * y + c[i];
  return sum;
}

// pi/2 and atan(j/8), j = 1..8, each as the 64-bit nearest value and the
// 64-bit nearest remainder (evaluated with 400-bit arithmetic).
constexpr real half_pi_hi = ORVANE_REAL(1.570796326794896619256404);
constexpr real half_pi_lo = ORVANE_REAL(-2.508278806334166011725879e-20);
constexpr real atan_eighths_hi[9] = {
    0,
    ORVANE_REAL(1.243549945467614350328215e-1),
    ORVANE_REAL(2.449786631268641541662708e-1),
    ORVANE_REAL(3.587706702705722204083463e-1),
    ORVANE_REAL(4.636476090008061162024092e-1),
    ORVANE_REAL(5.585993153435624359519178e-1),
    ORVANE_REAL(6.435011087932843867973759e-1),
    ORVANE_REAL(7.188299996216245054281996e-1),
    ORVANE_REAL(7.853981633974483096282022e-1),
};
constexpr real atan_eighths_lo[9] = {
    0,
    ORVANE_REAL(-1.466632980078839389297016e-21),
    ORVANE_REAL(5.811692596164013388052683e-21),
    ORVANE_REAL(-1.242626721768436976384622e-20),
    ORVANE_REAL(1.184699370250628606685891e-20),
    ORVANE_REAL(1.959042246017103915526349e-20),
    ORVANE_REAL(5.433333155920989449028681e-21),
    ORVANE_REAL(-1.118542924399440353487932e-20),
    ORVANE_REAL(-1.254139403167083005862939e-20),
};
// ln 2 as 48 bits (so that k * ln2_hi is exact for any exponent k) and the
// 64-bit nearest remainder.
constexpr real ln2_hi = 0x1.62e42fefa39e0p-1;
constexpr real ln2_lo = ORVANE_REAL(1.688525005076197806797404e-15);

// atanh(s) = s (1 + s^2/3 + s^4/5 + ...) for |s| <= 0.0819 (s = e sin phi,
// e < 0.0819 for all three ellipsoids): s^2 <= 0.0067, ten terms leave
// under 2^-72, eight under 2^-57 (enough for a double build).
inline real atanh_small(real s) {
  return s * polynomial(odd_reciprocal, extended ? 10 : 8, s * s);
}

// exp(z) for |z| <= 0.0068 (z = -e atanh(s)): eight terms leave under
// 2^-73, seven under 2^-62.
inline real exp_small(real z) { return polynomial(exp_coefficient, extended ? 8 : 7, z); }

// sin x and cos x for |x| <= pi/4 + 0.02 with ten terms ((pi/4)^21/21!
// and (pi/4)^20/20! are under 2^-68 of the result), and for
// |x| <= pi/8 + 0.01 with eight and nine (under 2^-68 and 2^-75).
inline real sin_series(real x, std::size_t terms = 10) {
  return x * polynomial(sin_coefficient, terms, x * x);
}

inline real cos_series(real x, std::size_t terms = 10) {
  return polynomial(cos_coefficient, terms, x * x);
}

// sin x for |x| <= pi/2 + 0.02: beyond pi/4 as cos(pi/2 - |x|), with
// pi/2 - |x| formed exactly (Sterbenz) and then corrected by pi/2's low
// part.
inline real sin_half(real x) {
  if (!extended) return std::sin(x);
  const real a = std::fabs(x);
  if (a <= half_pi_hi / 2) return sin_series(x);
  const real c = cos_series((half_pi_hi - a) + half_pi_lo);
  return x < 0 ? -c : c;
}

// cos(hi + lo) for |hi| <= pi/2 + 0.03 and |lo| <= 2^-60 |hi|: below pi/4
// as cos(hi) - sin(hi) lo, where hi stands in for sin(hi) (its relative
// error, under 11%, costs under 2^-67 of the result); beyond as
// sin(pi/2 - |x|), formed as in sin_half, which keeps the relative accuracy
// near +-pi/2 where the cosine is tiny.
inline real cos_half(real hi, real lo) {
  if (!extended) return std::cos(hi) - std::sin(hi) * lo;
  const real a = std::fabs(hi);
  if (a <= half_pi_hi / 2) return cos_series(hi) - hi * lo;
  const real alo = hi < 0 ? -lo : lo;
  return sin_series(((half_pi_hi - a) + half_pi_lo) - alo);
}

// tan x for |x| <= pi/8 + 0.01, as the quotient of the two series.
inline real tan_eighth(real x) {
  if (!extended) return std::tan(x);
  return sin_series(x, 8) / cos_series(x, 9);
}

// 2 atanh(u) - 2u = 2u (u^2/3 + u^4/5 + ...), for |u| <= 0.1716
// (u^2 <= 0.0295; thirteen terms leave under 2^-66).
inline real twice_atanh_rest(real u) {
  const real u2 = u * u;
  return 2 * u * u2 * polynomial(odd_reciprocal_from_3, 13, u2);
}

// ln x for finite x > 0: x = 2^k m with m in [sqrt(1/2), sqrt(2)), then
// ln m = 2 atanh(u), u = (m - 1)/(m + 1), |u| <= 0.1716.
inline real log_positive(real x) {
  if (!extended || !(x > 0 && x <= std::numeric_limits<real>::max())) return std::log(x);
  int k = std::ilogb(x);
  real m = std::scalbn(x, -k);
  if (m > ORVANE_REAL(1.41421356237309504880)) {
    m /= 2;
    ++k;
  }
  const real u = (m - 1) / (m + 1);
  const real log_m = 2 * u + twice_atanh_rest(u);
  return k * ln2_hi + (log_m + k * ln2_lo);
}

// atanh(j/16), j = 1..7, as the 64-bit nearest value and remainder
// (400-bit arithmetic).
constexpr real atanh_sixteenths_hi[8] = {
    0,
    ORVANE_REAL(6.258157147700300712990073e-2),
    ORVANE_REAL(1.256572141404530388474796e-1),
    ORVANE_REAL(1.897448108524518619710363e-1),
    ORVANE_REAL(2.554128118829953415964713e-1),
    ORVANE_REAL(3.233135824625262262177298e-1),
    ORVANE_REAL(3.942286801821350847394726e-1),
    ORVANE_REAL(4.691348192964651539970614e-1),
};
constexpr real atanh_sixteenths_lo[8] = {
    0,
    ORVANE_REAL(-3.135704904418355341914461e-21),
    ORVANE_REAL(-4.910758273409960275816281e-21),
    ORVANE_REAL(6.733669190104726937185122e-21),
    ORVANE_REAL(6.285783851347939074594115e-21),
    ORVANE_REAL(1.597354521082814973591572e-21),
    ORVANE_REAL(-8.880474545806505790133559e-21),
    ORVANE_REAL(1.10697504124023604283071e-20),
};

// 2 atanh(t) for |t| <= tan(pi/8) + 0.01: atanh t = atanh(j/16) +
// atanh((t - j/16)/(1 - t j/16)) with j/16 the nearest sixteenth, which
// leaves an argument of at most 0.039 (eight terms leave under 2^-70);
// t - j/16 is exact, and j = 0 near 0 keeps the relative accuracy there.
inline real twice_atanh(real t) {
  const real a = std::fabs(t);
  if (!extended || !(a <= ORVANE_REAL(0.45))) return 2 * std::atanh(t);  // NaN too
  const int j = int(a * 16 + real(0.5));
  const real c = real(j) / 16;
  const real v = (a - c) / (1 - a * c);
  const real r = atanh_sixteenths_hi[j] + (v * polynomial(odd_reciprocal, 8, v * v) + atanh_sixteenths_lo[j]);
  return 2 * (t < 0 ? -r : r);
}

// exp x for x below 11000 in magnitude: x = k ln2 + r, |r| <= 0.347, then
// sixteen terms of the series (0.347^16/16! < 2^-67).
inline real exp_any(real x) {
  if (!extended) return std::exp(x);
  if (!(std::fabs(x) < 11000)) return std::exp(x);  // NaN, overflow, underflow
  const real k = std::nearbyint(x * ORVANE_REAL(1.442695040888963407359925));
  const real r = (x - k * ln2_hi) - k * ln2_lo;
  return std::scalbn(polynomial(exp_coefficient, 16, r), int(k));
}

// atan x for |x| <= 1 (x = (1 - w)/(1 + w), w >= 0): atan x = atan(j/8) +
// atan((x - j/8)/(1 + x j/8)) with j/8 the nearest eighth, which leaves an
// argument of at most 1/16 (x^2 <= 0.0039; nine terms leave under 2^-70).
// j = 0 for |x| < 1/16, so the relative accuracy near 0 is kept.
inline real atan_unit(real x) {
  const real a = std::fabs(x);
  if (!extended || !(a <= 1)) return std::atan(x);  // NaN too
  const int j = int(a * 8 + real(0.5));
  const real c = real(j) / 8;
  const real v = (a - c) / (1 + a * c);
  const real r = atan_eighths_hi[j] + (v * polynomial(atan_coefficient, 9, v * v) + atan_eighths_lo[j]);
  return x < 0 ? -r : r;
}

}  // namespace orvane::kernel

#endif  // ORVANE_KERNELS_HPP
