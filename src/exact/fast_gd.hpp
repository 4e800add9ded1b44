// The fast paths' Gudermannian functions, each from a table point by its
// Taylor series: MT's n1 = gd^-1(x), and MTinv's latitude from w (the
// table of atan) and from q (gd's table). As fast.hpp's functions, each
// states its estimate; the bounds the rounding tests take are in
// bounds.hpp.
#ifndef ORVANE_FAST_GD_HPP
#define ORVANE_FAST_GD_HPP

#include "exact/fast.hpp"

ORVANE_NAMESPACE_BEGIN
namespace fast {

// The table point x_k = k/256 nearest |x|, h = |x| - x_k = hh + al (hh
// exact), for |x| <= 1.3964: shared with the sine of the same angle.
template <class F>
struct PointOf {
  IndexOf<F> k;
  F hh, al;
  MaskOf<F> negative;
};
using Point = PointOf<double>;
template <class F>
inline PointOf<F> point_of(const DoubleDouble<F> &x) {
  const MaskOf<F> negative = x.hi < 0;
  const F a = magnitude(x.hi), al = select(negative, -x.lo, x.lo);
  const F kd = nearest_integer(a, F(256));
  const F hh = mad(-kd, F(1.0 / 256), a);  // exact: Sterbenz, or k = 0
  return {to_index(kd), hh, al, negative};
}

// MT's n1 = gd^-1(x) = atanh(sin x) for |x| <= 1.3964 (latitudes within 80
// degrees, x = phi pi'/180 + delta as a dd), from the table point x_k =
// k/256 nearest |x| by its Taylor series in h = |x| - x_k (|h| <= 2^-9):
//   gd^-1(x_k + h) = N + S h + sum_(n>=2) S Q_(n-1)(T) h^n/n!,
// S = sec x_k, T = tan x_k, Q_0 = 1, Q_(n+1) = T Q_n + (1 + T^2) Q_n' (the
// derivatives of sec are S Q_n(T)). The radius of the series is pi/2 - x_k
// >= 0.174, its terms below (h/0.174)^n/n: the one in h^11 is below 2^-74
// (2^-84 within 70 degrees). One division and its series (atanh) become a
// table and a polynomial whose terms are independent of each other. S h and
// the h^2 term (up to 2^-14) are formed exactly, the rest (up to 2^-21) in
// doubles. Within 2^-72 of |n1| (of |x| at the table's first point).
template <class F>
inline DoubleDouble<F> isometric_at(const PointOf<F> &p) {
  using D = DoubleDouble<F>;
  using E = ExactPair<F>;
  const IndexOf<F> k = p.k;
  const F hh = p.hh, al = p.al;
  const TaylorEntry<F> entry = isometric_entry(k);
  const D N = entry.value, S = entry.slope, T = entry.tangent;
  // the h^3 term and beyond, in doubles
  const F s = S.hi;
  const F g3 = entry.g[0], g4 = entry.g[1], g5 = entry.g[2], g6 = entry.g[3], g7 = entry.g[4],
          g8 = entry.g[5], g9 = entry.g[6], g10 = entry.g[7];
  const E sq = two_prod(hh, hh);
  const F h2 = sq.s, h4 = h2 * h2;
  // (at hh, plus its derivative times h's low part, which is up to 2^-53
  // of x: the h^3 and h^4 terms' change reaches 2^-67 of n1, the h^5
  // term's 2^-72 near 80 degrees)
  const F tail = mad(s * (h2 * hh),
                     mad(h4, mad(h2, mad(hh, g10, g9), mad(hh, g8, g7)),
                         mad(h2, mad(hh, g6, g5), mad(hh, g4, g3))),
                     s * h2 * al * mad(hh, mad(5 * hh, g5, 4 * g4), 3 * g3));
  // S h and S T h^2/2, exact but for the low parts' products
  const E sh = two_prod(S.hi, hh);
  const F sh_lo = sh.e + mad(S.hi, al, S.lo * hh);
  const E st = two_prod(S.hi, T.hi);
  const F st_lo = mad(S.lo, T.hi, mad(S.hi, T.lo, st.e));
  const E q2t = two_prod(0.5 * st.s, h2);
  const F q2_lo = mad(F(0.5), mad(st.s, mad(2 * hh, al, sq.e), st_lo * h2), q2t.e);
  // |N + S h| >= S T h^2/2: ordered
  const E v1 = two_sum(N.hi, sh.s);
  const E v2 = fast_two_sum(v1.s, q2t.s);
  const F low = ((N.lo + sh_lo) + q2_lo) + (tail + (v1.e + v2.e));
  const E r = fast_two_sum(v2.s, low);
  return select(p.negative, D{-r.s, -r.e}, D{r.s, r.e});
}
inline dd isometric(const dd &x) { return isometric_at(point_of(x)); }

// phi = pi'/2 - 2 atan(w) = delta + 2 atan z for the z = (1 - w)/(1 + w)
// of 0 <= w <= 2^500, as the table's delta +- 2 atan(k/256) +- 2 atan h:
// for w <= 1 (z >= 0)
//   h = ((1 - z_k) - (1 + z_k) w) / ((1 + z_k) + (1 - z_k) w),
// and for w > 1 the same with w and 1 swapped, z_k = k/256 the table
// point nearest |z|. 1 +- z_k are exact, so are the products with w, and
// the numerator cancels exactly. |h| <= 2^-9; atan h - h (below 2^-19.6 h)
// in doubles. Within 2^-72 of |phi| + |2 atan z| (the two terms cancel
// near the equator), which `size` bounds.
struct Latitude {
  dd v;
  double size;
};
template <class F>
struct LatitudeOf {
  DoubleDouble<F> v;
  F size;
};
template <class F>
inline LatitudeOf<F> latitude_of_w(F w) {
  using D = DoubleDouble<F>;
  using E = ExactPair<F>;
  const MaskOf<F> below = w <= 1;
  const F z = select(below, (1 - w) / (1 + w), (w - 1) / (w + 1));
  const IndexOf<F> k = truncate_index(mad(z, F(256), F(0.5)));  // (z 256 exact)
  const F zk = to_double(k) * (1.0 / 256);
  const F minus = 1 - zk, plus = 1 + zk;
  // below: num = minus - plus w, den = plus + minus w;
  // above: num = minus w - plus, den = plus w + minus.
  const E pw = two_prod(plus, w), mw = two_prod(minus, w);
  const D num = add(select(below, minus, -plus), select(below, D{-pw.s, -pw.e}, D{mw.s, mw.e}));
  const D den = add(select(below, plus, minus), select(below, D{mw.s, mw.e}, D{pw.s, pw.e}));
  const D h = quotient(num, den, 1 / den.hi);
  const F h2 = h.hi * h.hi;
  static constexpr double tail_series[] = {-1.0 / 3, 1.0 / 5, -1.0 / 7, 1.0 / 9, -1.0 / 11};
  const F tail = h.hi * h2 * estrin(h2, tail_series);
  // +-2 atan h = +-2 (h + tail), exactly doubled
  const F sign = select(below, F(2), F(-2));
  const E a = fast_two_sum(sign * h.hi, sign * (h.lo + tail));
  const D v = latitude_entry(below, k) + D{a.s, a.e};
  return {v, magnitude(v.hi) + 2 * zk + magnitude(a.s)};
}
inline Latitude latitude_of_w(double w) {
  const LatitudeOf<double> l = latitude_of_w<double>(w);
  return {l.v, l.size};
}

// MTinv's first latitude, phi0 = pi'/2 - 2 atan(t) = delta + gd(-ln t), for
// 1/16 <= |q| <= 4 from q itself, so that it need not wait for t = RN(exp q): with
// x = -q, gd(x) = 2 atan(e^x) - pi/2 from the table point x_k = k/64
// nearest |x| by its Taylor series in h = |x| - x_k (exact, |h| <= 2^-7):
//   gd(x_k + h) = gd + S h + sum_(n>=2) S P_(n-1)(T) h^n/n!,
// S = sech x_k, T = tanh x_k, P_0 = 1, P_(n+1) = -T P_n + (1 - T^2) P_n'
// (the derivatives of sech are S P_n(T)). The series converges like
// (h/(pi/2))^n: the term in h^10 is below 2^-76. S h and the h^2 term
// (up to 2^-16) are formed exactly; the h^3 term (up to 2^-21) and beyond
// in doubles. t = exp(q) (1 + eps) is rounded, and
// gd(x - ln(1 + eps)) = gd(x) - sech(x) eps to 2^-106, where sech(x) eps =
// (t - exp q) (1 + tanh x), exp q = V the caller's dd: no division.
// Within 2^-73 of |phi0| + |gd|, which `size` bounds (delta and gd cancel
// at the equator), for 1/16 <= |q| <= 4: V's own error (2^-78 of t) and
// the doubles' error in the h^3 term (2^-76) enter phi0 whole, and nearer
// the equator phi0 is too small for them.
template <class F>
inline LatitudeOf<F> latitude_of_q(F q, const DoubleDouble<F> &V, F t) {
  using D = DoubleDouble<F>;
  using E = ExactPair<F>;
  const F x = -q, a = magnitude(x);
  const MaskOf<F> negative = x < 0;
  const F kd = nearest_integer(a, F(64));
  const F h = mad(-kd, F(1.0 / 64), a);  // exact: Sterbenz, or k = 0
  const IndexOf<F> k = to_index(kd);
  const TaylorEntry<F> entry = gd_entry(k);
  const D G = entry.value, S = entry.slope, T = entry.tangent;
  // the h^3 term and beyond, in doubles
  const F s = S.hi, c = T.hi, c2 = c * c;
  const F g3 = entry.g[0], g4 = entry.g[1], g5 = entry.g[2], g6 = entry.g[3], g7 = entry.g[4],
          g8 = entry.g[5], g9 = entry.g[6];
  const E sq = two_prod(h, h);
  const F h2 = sq.s, h4 = h2 * h2;
  const F tail =
      s * (h2 * h) * mad(h4, mad(h2, g9, mad(h, g8, g7)), mad(h2, mad(h, g6, g5), mad(h, g4, g3)));
  // S h and -S T h^2/2, exact but for the low parts' products
  const E sh = two_prod(S.hi, h);
  const E st = two_prod(S.hi, T.hi);
  const F st_lo = mad(S.lo, T.hi, mad(S.hi, T.lo, st.e));
  const E q2 = two_prod(-0.5 * st.s, h2);
  const F q2_lo = mad(F(-0.5), mad(st.s, sq.e, st_lo * h2), q2.e);
  // |gd + S h| >= |S T h^2/2|: ordered
  const E v1 = two_sum(G.hi, sh.s);
  const E v2 = fast_two_sum(v1.s, q2.s);
  const F low = (mad(S.lo, h, G.lo) + (sh.e + q2_lo)) + (tail + (v1.e + v2.e));
  // the rounding of t: sech(x) eps, with tanh x to 2^-26, from its
  // derivatives S^2, -2 T S^2 and S^2 (4 T^2 - 2 S^2)
  const F s2 = s * s;
  const F tanh_a = mad(s2, mad((2 * c2 - s2) * (1.0 / 3), h2 * h, mad(-c, h2, h)), c);
  const F tanh_x = select(negative, -tanh_a, tanh_a);
  const F rounding = ((t - V.hi) - V.lo) * (1 + tanh_x);
  const F g_hi = select(negative, -v2.s, v2.s), g_lo = select(negative, -low, low);
  const E u = two_sum(F(constant::delta.a), g_hi);
  const E r = fast_two_sum(u.s, u.e + ((constant::delta.b + g_lo) - rounding));
  return {{r.s, r.e}, magnitude(r.s) + magnitude(v2.s)};
}
inline Latitude latitude_of_q(double q, const dd &V, double t) {
  const LatitudeOf<double> l = latitude_of_q<double>(q, V, t);
  return {l.v, l.size};
}

}  // namespace fast
ORVANE_NAMESPACE_END

#endif  // ORVANE_FAST_GD_HPP
