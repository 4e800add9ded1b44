// The standard parallel's radius: C0 = cos(phi0 pi'/180) and K, the
// radius of the standard parallel, shared by MT and MTinv.
#ifndef ORVANE_RADIUS_HPP
#define ORVANE_RADIUS_HPP

#include <cstdint>

#include "exact/fast.hpp"
#include "exact/rounding.hpp"
#include "numeric/constants.hpp"
#include "numeric/ellipsoid.hpp"
#include "numeric/functions.hpp"
#include "numeric/triple_double.hpp"

ORVANE_NAMESPACE_BEGIN

// ---- shared: C0 and K ------------------------------------------------------

// x mod 360 exactly, for finite |x| >= 2^52, sign kept: subtracting
// 360 * 2^j from x in [360 * 2^j, 360 * 2^(j+1)) is exact (Sterbenz).
inline double modulo_360(double x) {
  double a = magnitude(x), m = 360;
  while (m * 2 <= a) m *= 2;
  for (; m >= 360; m *= 0.5) {
    if (a >= m) a -= m;
  }
  return x < 0 ? -a : a;
}

// C0 = cos(phi0 pi'/180). phi0 = 90 k + r exactly (|r| <= 45), so the
// angle is k pi/2 + (r pi'/180 + k delta): the reduction in degrees is
// exact, and only k delta (at most 360 for |phi0| <= 2^52) needs a second
// reduction by pi/2. Near the zeros of the cosine, the reduced angle may
// cancel: its absolute error counts in the size.
template <class T>
Value<T> c0_value(double sp) {
  const double k = nearest_integer(sp * (1.0 / 90));
  const double r = mad(-90, k, sp);  // exact
  T y = of<T>(constant::radians_per_degree) * r;
  double m = 0;
  if (k != 0) {  // (within 45 degrees there is nothing to add or reduce)
    y = y + of<T>(constant::delta) * k;
    m = nearest_integer(lead(y) * 0x1.45f306dc9c883p-1);  // 2/pi
    y = y - of<T>(constant::half_pi) * m;
  }
  const double quadrant = (k + m) - 4 * nearest_integer((k + m) * 0.25);  // -2 .. 2
  const SinCos<T> sc = sincos(y);
  const int q = int(quadrant) & 3;
  const T v = q == 0 ? sc.cos : q == 1 ? -sc.sin : q == 2 ? -sc.cos : sc.sin;
  return {v, magnitude(lead(v)) + magnitude(r) * 0.02 + magnitude(k) * 0x1p-37 + magnitude(m) * 2};
}

// Within 80 degrees, from the table of quarter degrees: |phi0| = k/4 + r
// exactly (|r| <= 1/8), so the angle is x_k + h with h = r pi'/180 formed
// exactly but for its low part's rounding (2^-106 of h), |h| <= 0.0022,
// and cos(x_k + h) by the rotation from the table's sine and cosine (both
// of its sums ordered: sin x_k >= sin(pi'/720) > |h| for k >= 1, cos x_k >=
// 0.17). The index needs one fused step and one subtraction from phi0,
// where the table of radians would wait for the product by pi'/180 first:
// C0 starts every MTinv, whose steps all wait for it. Within 2^-76 of C0
// (measured 2^-78.3: the parts of sin h and cos h - 1 in doubles, against
// a cosine down to 0.17).
template <class F>
inline DoubleDouble<F> c0_degrees(F sp) {
  const F a = magnitude(sp);
  const F kd = nearest_integer(a, F(4));
  const F r = mad(-kd, F(0.25), a);  // exact: a multiple of a's unit, below a
  const ExactPair<F> h = two_prod(F(constant::radians_per_degree.a), r);
  const F h_lo = mad(F(constant::radians_per_degree.b), r, h.e);
  const IndexOf<F> k = to_index(kd);
  const TrigEntry<F> e = degree_entry(k);
  return fast::rotate<true>(e.sin, e.cos, fast::small_angle(h.s, h_lo)).cos;
}

// The fast path: within 80 degrees the table of quarter degrees; beyond,
// the same reduction as the generic form, the table's sine and cosine. A
// reduced angle beyond 0.8 (|phi0| beyond 1e10 or so) takes the generic
// form, which reduces it once more. Always inlined, as angles_fast is: a
// call would spill every live vector register (System V saves none) and
// return the dd through memory, on the path that every later step waits
// for.
[[gnu::always_inline]] inline Value<dd> c0_fast(double sp) {
  if (magnitude(sp) <= 80) {
    const dd v = c0_degrees(sp);
    return {v, magnitude(v.hi)};
  }
  const double k = nearest_integer(sp * (1.0 / 90));
  const double r = mad(-90, k, sp);  // exact; k is 1 or more in magnitude here
  const dd y = of<dd>(constant::radians_per_degree) * r + of<dd>(constant::delta) * k;
  if (!(magnitude(y.hi) <= 0.8)) return c0_value<dd>(sp);
  const double quadrant = k - 4 * nearest_integer(k * 0.25);
  const int q = int(quadrant) & 3;
  const fast::Reduced reduced = fast::reduce(y);
  const dd v = q == 0   ? fast::cos_of(reduced)
               : q == 1 ? -fast::sin_of(reduced)
               : q == 2 ? -fast::cos_of(reduced)
                        : fast::sin_of(reduced);
  return {v, magnitude(v.hi) + magnitude(r) * 0.02 + magnitude(k) * 0x1p-37};
}

// The standard parallel within C0's reach: beyond 2^52 degrees it is
// taken mod 360 (cos of phi0 mod 360); false for NaN and the infinities,
// whose cosine is invalid (sp - sp gives the NaN).
inline bool parallel_in_reach(double &sp) {
  if (magnitude(sp) < 0x1p52) return true;
  if (!(sp - sp == 0)) return false;
  sp = modulo_360(sp);
  return true;
}

inline double c0_step(double sp) {
  if (!parallel_in_reach(sp)) return sp - sp;
  return correctly_rounded([&] { return c0_fast(sp); },
                           [=](auto zero) { return c0_value<decltype(zero)>(sp); }, bound::C0);
}

// K = c / sqrt(e'^2 C0 C0 + 1) * C0: the prime-vertical radius at the
// standard parallel, written with the polar radius c so that it needs no
// sine, times the parallel's cosine. Nothing cancels.
template <class T>
Value<T> k_value(const Ellipsoid &ell, double C0) {
  const T u = of<T>(ell.ep2) * C0 * C0 + 1.0;
  const T v = of<T>(ell.c) * C0 / root(u);
  return {v, magnitude(lead(v))};
}

// The fast path: K = c C0 (1 + u), u = 1/sqrt(1 + v) - 1, v = e'^2 C0 C0
// <= 0.0068, u by its binomial series, whose terms are independent of
// each other, where a square root and a division would wait on each
// other: u = -v/2 + 3v^2/8 + ... with v and v^2 formed exactly, its head
// -v/2 + 3v^2/8 as one double u_hi and the rest (u_lo, up to 1e-7) in
// doubles by Estrin's scheme, to v^10 (the next term is below 2^-79).
// Then c C0 (exact, formed at the start) + c C0 u_hi by one fused step and
// its remainder (add_product_pair), so that K follows u_hi by three operations
// where a dd product of c C0 and 1 + u would follow the whole sum. Within
// 2^-73.
template <class F>
inline Value<DoubleDouble<F>> k_fast(const Ellipsoid &ell, F C0) {
  using E = ExactPair<F>;
  const E cc = two_prod(F(ell.c), C0);
  const E a = two_prod(F(ell.ep2), C0);
  const E b = two_prod(a.s, C0);
  const F v_lo = mad(a.e, C0, b.e), v = b.s;
  const E sq = two_prod(v, v);
  static constexpr double tail_series[] = {-5.0 / 16,        35.0 / 128,      -63.0 / 256,
                                           231.0 / 1024,     -429.0 / 2048,   6435.0 / 32768,
                                           -12155.0 / 65536, 46189.0 / 262144};
  const F tail = v * sq.s * estrin(v, tail_series);
  const E q2 = two_prod(F(0.375), sq.s);
  const E h = fast_two_sum(-0.5 * v, q2.s);  // v/2 >= 3v^2/8: ordered
  const F u_lo = (h.e + q2.e) + (mad(F(-0.5), v_lo, mad(F(0.375), mad(2 * v, v_lo, sq.e), tail)));
  // |c C0 u_hi| <= 0.0034 |c C0|
  const E m = add_product_pair(cc.s, h.s, cc.s);
  const F low = m.e + mad(cc.s, u_lo, mad(cc.e, h.s, cc.e));
  const E r = fast_two_sum(m.s, low);
  return {{r.s, r.e}, magnitude(r.s)};
}

inline double k_step(const Ellipsoid &ell, double C0) {
  if (!(C0 - C0 == 0)) return C0;
  return correctly_rounded([&] { return k_fast(ell, C0); },
                           [=](auto zero) { return k_value<decltype(zero)>(ell, C0); },
                           Relative{bound::K});
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_RADIUS_HPP
