// The double build's own forms, each for a double or for lanes: gd^-1 from
// the exact build's table by a shorter series, C0 within 45 degrees by its
// polynomial, K and 1/K in doubles.
#ifndef ORVANE_DOUBLE_FUNCTIONS_HPP
#define ORVANE_DOUBLE_FUNCTIONS_HPP

#include "numeric/constants.hpp"
#include "numeric/ellipsoid.hpp"
#include "numeric/functions.hpp"

ORVANE_NAMESPACE_BEGIN

// A table point's Taylor series to h^7 in doubles, for the double build's
// gd^-1 and gd: value + slope (h + c2 h^2 + g3 h^3 + ... + g7 h^7), where
// c2 is tan/2 for gd^-1 and -tanh/2 for gd.
template <class F>
inline F taylor_to_h7(const TaylorEntry<F> &entry, F h, F c2) {
  const DoubleDouble<F> N = entry.value, S = entry.slope;
  const F g3 = entry.g[0], g4 = entry.g[1], g5 = entry.g[2], g6 = entry.g[3], g7 = entry.g[4];
  const F tail = h * h * mad(h, mad(h, mad(h, mad(h, mad(h, g7, g6), g5), g4), g3), c2);
  return N.hi + mad(S.hi, h, mad(S.hi, tail, mad(S.lo, h, N.lo)));
}

// gd^-1(x) = atanh(sin x) for |x| <= 1.3964 (latitudes within 80 degrees):
// the exact build's table and Taylor series (fast::isometric) to h^7, in
// doubles; the term in h^8 is below 2^-56 of the value (at 80 degrees,
// where tan x is 5.7; 2^-63 at 70).
template <class F>
inline F isometric_double(F x) {
  const F a = magnitude(x);
  const IndexOf<F> k = truncate_index(a * 256 + 0.5);
  const F h = a - to_double(k) * (1.0 / 256);
  const TaylorEntry<F> entry = isometric_entry(k);
  const F v = taylor_to_h7(entry, h, 0.5 * entry.tangent.hi);
  return select(x < 0, -v, v);
}

// The double build's C0 within 45 degrees, where there is nothing to
// reduce: cos x by its Taylor series to x^18 (x^20/20! < 2^-60 for |x| <=
// pi/4) in x^2, by Estrin's scheme. The first step of every call: a
// polynomial, which needs no table index, shortens what the rest waits
// for.
template <class F>
inline F c0_double(F sp) {
  static constexpr double series[] = {1,
                                      -1.0 / 2,
                                      1.0 / 24,
                                      -1.0 / 720,
                                      1.0 / 40320,
                                      -1.0 / 3628800,
                                      1.0 / 479001600,
                                      -1.0 / 87178291200,
                                      1.0 / 20922789888000,
                                      -1.0 / 6402373705728000};
  const F x = mad(F(constant::radians_per_degree.a), sp, constant::radians_per_degree.b * sp);
  return estrin(x * x, series);
}

// The double build's K: k_value's formula in doubles, for a double or for
// lanes.
template <class F>
inline F k_double(const Ellipsoid &ell, F C0) {
  const F u = ell.ep2 * C0 * C0 + 1.0;
  return ell.c * C0 / root(u);
}

// The double build's 1/K = sqrt(1 + v) / (c C0), v = e'^2 C0 C0 <= 0.0068,
// the root by its binomial series to v^7 (the next term is below 2^-60):
// MTinv needs K only to divide by it, and this way the root and the
// division run side by side where K's square root, its division and the
// division by K would each wait on the last.
template <class F>
inline F inverse_k_double(const Ellipsoid &ell, F C0) {
  static constexpr double root_series[] = {1,          1.0 / 2,   -1.0 / 8,     1.0 / 16,
                                           -5.0 / 128, 7.0 / 256, -21.0 / 1024, 33.0 / 2048};
  return estrin(ell.ep2 * C0 * C0, root_series) / (ell.c * C0);
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_DOUBLE_FUNCTIONS_HPP
