// The double build's forms of MTinv's loop: the weight as one polynomial
// per ellipsoid, the later passes composed into one polynomial, phi0 from
// gd's table.
#ifndef ORVANE_DOUBLE_FORMS_HPP
#define ORVANE_DOUBLE_FORMS_HPP

#include <cstdint>

#include "double/functions.hpp"
#include "numeric/table_entries.hpp"

ORVANE_NAMESPACE_BEGIN

// The double build's weight W(s) = ((1 - s)/(1 + s))^(e/2) = exp(-e atanh
// s) as one polynomial in s, per ellipsoid as MTinv reads it, where the
// exact build takes atanh and then exp: (1 - s^2) W' = -e W gives
//   (n + 1) c[n + 1] = (n - 1) c[n - 1] - e c[n],  c[0] = 1, c[1] = -e,
// and to s^13 the series is within 2^-60 of W for |s| <= e (the odd terms
// fall as e s^n/n, the even ones as e^2 s^n).
struct WeightPolynomial {
  double c[14];
};
constexpr WeightPolynomial weight_polynomial(double e) {
  WeightPolynomial w{};
  w.c[0] = 1;
  w.c[1] = -e;
  for (int n = 1; n + 1 < 14; ++n) w.c[n + 1] = ((n - 1) * w.c[n - 1] - e * w.c[n]) / (n + 1);
  return w;
}
inline const WeightPolynomial &inverse_weight(std::int32_t code) {
  static constexpr WeightPolynomial krassowsky = weight_polynomial(krassowsky_1940.e),
                                    iag = weight_polynomial(iag_1975_inverse.e),
                                    wgs = weight_polynomial(wgs_84_inverse.e);
  return code == 2 ? iag : code == 3 ? wgs : krassowsky;
}

// The double build's loop from phi0: the exact build's passes in plain
// doubles, within a few units of 2^-53 of them.
// - e sin and e cos of phi0 come from t by algebra, as in the exact build
//   (first_sincos), so that the first pass need not wait for phi0: phi0 =
//   delta + 2 atan z, z = (1 - t)/(1 + t), whose sine and cosine are
//   (1 - t^2)/(1 + t^2) and 2t/(1 + t^2), turned by delta (cos(delta) - 1
//   = -1.3e-23): those of the exact pi'/2 - 2 atan t, within a unit or
//   two of the double phi0, which the later passes measure from. phi0
//   itself is needed only at the end.
// - The first pass takes its quotient whole, the weight by its polynomial.
// - The later passes stay within 1.03 times the first move (0.0035 rad)
//   of phi0 (LaterPasses), where each is phi = phi0 + x',
//     x' = move + p1 x + p2 x^2 + p3 x^3 + p4 x^4,  x = phi - phi0,
//   with move the first pass's:
//   the Taylor series about phi0 of the exact build's three series about
//   the first pass's s1 = S and w1, composed:
//     e sin(phi0 + x) - S = h = C x - S x^2/2 - C x^3/6 + S x^4/24,
//     w/w1 - 1 = V = -E h + b2 h^2 + b3 h^3,  E = e/(1 - S^2),
//     phi - phi1 = -2 R (V - u V^2 + z V^3),
//   R = w1/(1 + w1^2), u = w1 R, z = u (3u - D)/3, D = 1 - u (the
//   arctangent's Taylor series about w1), with b2, b3 the weight's
//   (w_series). With |h| <= e |x| and |V| <= e^2 |x|, every term
//   left out is below 1e-16 rad, so that a pass is four fused steps. The
//   parts of p1..p4 that follow phi0 (q2, q3, q4 and the powers of V) are
//   formed while the first pass runs; only R, u and z wait for its w.
// (For a double or for lanes: each lane's loop stops by its own test and
// the pass cap, and a stopped lane keeps its x.)
template <class F>
inline F latitude_loop_double(F t, F phi0, double e, const WeightPolynomial &weight,
                              int max_passes) {
  const F inv = 1 / mad(t, t, F(1)), diff = (1 - t) * (1 + t);
  const F S = e * (mad(2 * t, F(constant::sin_delta.a), diff) * inv),
          C = e * (mad(-diff, F(constant::sin_delta.a), 2 * t) * inv);
  // The first pass.
  const F w = t * estrin(S, weight.c);
  // its move -2 (atan w - atan t) = -2 atan q, |q| < 0.0018
  const F q = (w - t) / (1 + w * t), qq = q * q;
  const F move = -2 * (q * (1 - qq * (1.0 / 3 - qq * (1.0 / 5 - qq * (1.0 / 7)))));
  MaskOf<F> active = magnitude(move) > constant::tolerance.a;
  if (max_passes <= 1 || !any(active)) return phi0 + move;
  // The later passes' coefficients.
  const F g = 1 / (1 - S * S), g2 = g * g, E = e * g;
  const F b2 = g2 * (e * (0.5 * e - S));
  const F b3 = g2 * g * (e * (e * (S - e * (1.0 / 6)) - (1 + 3 * S * S) * (1.0 / 3)));
  const F C2 = C * C, EC = E * C;
  const F q2 = mad(E * S, F(0.5), b2 * C2);
  const F q3 = mad(EC, F(1.0 / 6), C * mad(b3, C2, -b2 * S));
  const F q4 =
      mad(E * S, F(-1.0 / 24), mad(b2, mad(S * S, F(0.25), C2 * (-1.0 / 3)), -1.5 * b3 * C2 * S));
  // -V^2's coefficients, x^2 to x^4, and V^3's, x^3 and x^4
  const F f2 = -(EC * EC), f3 = 2 * EC * q2, f4 = -mad(q2, q2, -2 * EC * q3);
  const F g3 = f2 * EC, g4 = -3 * f2 * q2;
  const F D = 1 / mad(w, w, F(1)), R = w * D, u = 1 - D, z = u * mad(F(3), u, -D) * (1.0 / 3),
          R2 = -2 * R;
  const F p1 = -R2 * EC, p2 = R2 * mad(u, f2, q2), p3 = R2 * mad(z, g3, mad(u, f3, q3)),
          p4 = R2 * mad(z, g4, mad(u, f4, q4));
  F x = move;
  int passes = 1;
  do {
    const F previous = x;
    // (Estrin's scheme: a pass waits on the last; three steps where
    // Horner's rule takes four)
    const F x2 = x * x;
    x = select(active, mad(x2, mad(x2, p4, mad(x, p3, p2)), mad(x, p1, move)), x);
    if (!(++passes < max_passes)) break;
    active = both(active, magnitude(x - previous) > constant::tolerance.a);
  } while (any(active));
  return phi0 + x;
}

// The double build's phi0 for |q| <= 4: delta + gd(-q) from the exact
// build's table of gd (fast::latitude_of_q) by its Taylor series to h^7,
// in doubles (the term in h^8 is below 2^-58).
template <class F>
inline F phi0_double(F q) {
  const F x = -q, a = magnitude(x);
  const IndexOf<F> k = truncate_index(a * 64 + 0.5);
  const F h = a - to_double(k) * (1.0 / 64);
  const TaylorEntry<F> entry = gd_entry(k);
  const F v = taylor_to_h7(entry, h, -0.5 * entry.tangent.hi);
  return constant::delta.a + select(x < 0, -v, v);
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_DOUBLE_FORMS_HPP
