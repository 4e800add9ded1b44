// The fast paths' functions: dd results from a table point and a short
// correction. The leading terms of each correction are formed exactly
// (two_prod, two_sum); the rest, below 2^-22 of the value, in doubles. The
// estimate stated with each function is relative to the value (or, where
// it says so, to a size); the bounds the rounding tests take, with their
// margins, are in bounds.hpp, and the tests check them against MPFR
// (FastPathBounds.*).
#ifndef ORVANE_FAST_HPP
#define ORVANE_FAST_HPP

#include "numeric/constants.hpp"
#include "numeric/generic.hpp"
#include "numeric/table_entries.hpp"
#include "numeric/triple_double.hpp"

ORVANE_NAMESPACE_BEGIN
namespace fast {

// 1/3 as two doubles (to 2^-108), for the series' cubes formed exactly.
constexpr double third_hi = 0x1.5555555555555p-2, third_lo = 0x1.5555555555555p-56;
// atanh's Taylor series beyond its cube: 1/5, 1/7, ..., 1/21 for s^5 ..
// s^21, in s^2.
inline constexpr double atanh_tail[] = {1.0 / 5,  1.0 / 7,  1.0 / 9,  1.0 / 11, 1.0 / 13,
                                        1.0 / 15, 1.0 / 17, 1.0 / 19, 1.0 / 21};

// a + b for a double a and a dd b, as a normalised dd.
template <class F>
inline DoubleDouble<F> add(NotDeduced<F> a, const DoubleDouble<F> &b) {
  const ExactPair<F> s = two_sum(a, b.hi);
  const ExactPair<F> u = fast_two_sum(s.s, s.e + b.lo);
  return {u.s, u.e};
}
inline dd add(const dd &a, const dd &b) { return a + b; }

template <class F>
struct SinCosOf {
  DoubleDouble<F> sin, cos;
};
using SinCos = SinCosOf<double>;

// A small angle h = hh + hl (|h| < 0.01) as sin h = hh + sh and
// cos h - 1 = cm_hi + cm_lo: h^2/2 exact, sin h - h (below 2^-14 h) and the
// rest of cos h - 1 (below 2^-30) in doubles, to h^7 and h^6 (the next
// terms are below 2^-72 of the change they make).
template <class F>
struct AngleOf {
  F hh, sh, cm_hi, cm_lo;
};
using Angle = AngleOf<double>;
template <class F>
inline AngleOf<F> small_angle(F hh, F hl) {
  const F h2 = hh * hh;
  const F sh = mad(hh * h2, mad(h2, mad(h2, F(-1.0 / 5040), F(1.0 / 120)), F(-1.0 / 6)), hl);
  const ExactPair<F> sq = two_prod(hh, hh);
  const F cm_lo = mad(h2 * h2, mad(h2, F(-1.0 / 720), F(1.0 / 24)), mad(-hh, hl, -0.5 * sq.e));
  return {hh, sh, -0.5 * sq.s, cm_lo};
}

// sin and cos of a + h from those of a (S, C) and the small angle h:
//   sin = S + C sin h + S (cos h - 1),  cos = C - S sin h + C (cos h - 1),
// the products exact, the low parts summed as a tree (those of the sums
// last: they come last). Ordered: |S| >= |C h| and |C| >= |S h|, so the
// sums need no two-sum.
template <bool Ordered, class F>
inline SinCosOf<F> rotate(const DoubleDouble<F> &S, const DoubleDouble<F> &C, const AngleOf<F> &h) {
  auto sum = [](F a, F b) { return Ordered ? fast_two_sum(a, b) : two_sum(a, b); };
  const ExactPair<F> p1 = two_prod(C.hi, h.hh), p2 = two_prod(S.hi, h.cm_hi);
  const ExactPair<F> s1 = sum(S.hi, p1.s), s2 = sum(s1.s, p2.s);
  const F sin_early =
      ((S.lo + p1.e) + p2.e) + (mad(C.hi, h.sh, C.lo * h.hh) + mad(S.hi, h.cm_lo, S.lo * h.cm_hi));
  const ExactPair<F> sn = fast_two_sum(s2.s, sin_early + (s1.e + s2.e));
  const ExactPair<F> q1 = two_prod(S.hi, h.hh), q2 = two_prod(C.hi, h.cm_hi);
  const ExactPair<F> c1 = sum(C.hi, -q1.s), c2 = sum(c1.s, q2.s);
  const F cos_early =
      ((C.lo - q1.e) + q2.e) + (mad(C.hi, h.cm_lo, C.lo * h.cm_hi) - mad(S.hi, h.sh, S.lo * h.hh));
  const ExactPair<F> cs = fast_two_sum(c2.s, cos_early + (c1.e + c2.e));
  return {{sn.s, sn.e}, {cs.s, cs.e}};
}

// The reduction y = k/256 + h shared by the sine and the cosine. NaN (or
// |y| > 1.3964, 80 degrees) gives no table point; the index is then 0 and
// `ok` false.
// (Lanes beyond the table take the point 0 and give NaN, as a double
// beyond it does.)
template <class F>
struct ReducedOf {
  IndexOf<F> k;
  AngleOf<F> h;
  MaskOf<F> negative, ok;
};
using Reduced = ReducedOf<double>;
template <class F>
inline ReducedOf<F> reduce(const DoubleDouble<F> &y) {
  const MaskOf<F> ok = magnitude(y.hi) <= 1.3964, negative = y.hi < 0;
  const F a = select(ok, magnitude(y.hi), F(0));
  // k in a double, so that h does not wait for the conversion to int
  const F kd = nearest_integer(a, F(256));
  const F hh = mad(-kd, F(1.0 / 256), a);  // exact: Sterbenz, or k = 0
  return {to_index(kd), small_angle(hh, select(negative, -y.lo, y.lo)), negative, ok};
}

// From the table point: |S| >= |C h| (S = 0 at k = 0, else S >= sin(1/256)
// > 1/512 >= |h|) and C >= cos(1.3964) > |S h|. Each of sin_of and cos_of
// keeps one half of the rotation; the other is never formed.
template <class F>
inline DoubleDouble<F> sin_of(const ReducedOf<F> &r) {
  const TrigEntry<F> e = trig_entry(r.k);
  const DoubleDouble<F> v = rotate<true>(e.sin, e.cos, r.h).sin;
  return select(r.ok, select(r.negative, -v, v), DoubleDouble<F>{F(__builtin_nan("")), F(0)});
}
template <class F>
inline DoubleDouble<F> cos_of(const ReducedOf<F> &r) {
  const TrigEntry<F> e = trig_entry(r.k);
  const DoubleDouble<F> v = rotate<true>(e.sin, e.cos, r.h).cos;
  return select(r.ok, v, DoubleDouble<F>{F(__builtin_nan("")), F(0)});
}

// sin and cos of y = y.hi + y.lo, |y| <= 0.81: y = k/256 + h, |h| <= 2^-9,
//   sin y = S + C sin h + S (cos h - 1),  cos y = C - S sin h + C (cos h - 1),
// S, C from the table; sin h - h (below 2^-20.6 h) and cos h - 1 + h^2/2
// (below 2^-40) in doubles, h^2/2 exact. Within 2^-73 of the larger of
// the two results.
template <class F>
inline SinCosOf<F> sincos(const DoubleDouble<F> &y) {
  const ReducedOf<F> r = reduce(y);
  return {sin_of(r), cos_of(r)};
}
inline dd sin(const dd &y) { return sin_of(reduce(y)); }
inline dd cos(const dd &y) { return cos_of(reduce(y)); }

// exp v for |v| <= 0.0069: 1 + v + v^2/2 with v^2 exact, the rest (below
// 2^-24) in doubles, to v^9/9! (the next term is below 2^-83). Within 2^-76.
inline constexpr double exp_tail_series[] = {1.0 / 6,    1.0 / 24,    1.0 / 120,   1.0 / 720,
                                             1.0 / 5040, 1.0 / 40320, 1.0 / 362880};
template <class F>
inline DoubleDouble<F> exp_small(const DoubleDouble<F> &v) {
  const ExactPair<F> sq = two_prod(v.hi, v.hi);
  const F half_sq_lo = mad(v.hi, v.lo, 0.5 * sq.e);
  const F x = v.hi;
  const ExactPair<F> a = fast_two_sum(F(1), v.hi);
  const ExactPair<F> b = fast_two_sum(a.s, 0.5 * sq.s);  // a.s near 1, v^2/2 below 2^-15
  // (the tail's last product fused into the sum of the low parts ready
  // before it; b's error, the last, added after)
  const F low = mad(x * sq.s, estrin(x, exp_tail_series), (v.lo + half_sq_lo) + a.e) + b.e;
  const ExactPair<F> r = fast_two_sum(b.s, low);
  return {r.s, r.e};
}
inline dd exp_small(const dd &v) { return exp_small<double>(v); }

// atanh s for |s| <= 0.0825: s exact, s^3/3 to 2^-100 of s (two
// products), the rest (below 2^-16.7 of |s|) in doubles, to s^21/21 (the
// next term is below 2^-80 of |s|). Within about 2^-68 of |s| at the
// ends of the range, where the tail, evaluated in doubles, is 2^-16.7 of
// |s| and its coefficients' rounding to doubles alone leaves 2^-70.7
// (Sollya's supnorm). Its callers take it times e (w, the first pass) or
// beside n1, at least |s|/e (n2): at most 2^-7 of their sizes.
template <class F>
inline DoubleDouble<F> atanh_small(F s) {
  const ExactPair<F> sq = two_prod(s, s);
  const ExactPair<F> t = two_prod(sq.s, F(third_hi));  // s^2/3
  const F t_lo = mad(sq.e, F(third_hi), mad(sq.s, F(third_lo), t.e));
  const ExactPair<F> c = two_prod(s, t.s);  // s^3/3
  const F c_lo = mad(s, t_lo, c.e);
  const F x = sq.s;
  const F tail = mad(s * x * x, estrin(x, atanh_tail), c_lo);  // and c_lo
  const ExactPair<F> a = fast_two_sum(s, c.s);
  const ExactPair<F> r = fast_two_sum(a.s, a.e + tail);
  return {r.s, r.e};
}

// e atanh(s) for |s| <= 0.0825 and 0 < e < 0.083: e s exact, e s^3/3 to
// 2^-100 of itself (three products), the rest (below 2^-16.7 of e|s|) in
// doubles, to s^21/21 (the next term is below 2^-80 of e|s|). Within
// about 2^-68 of e|s| at the ends of the range, as atanh_small. As three
// parts, lead (e s), next (e s^3/3) and rest,
// for a caller that adds them to a value of its own (n2), and as a dd.
template <class F>
struct PartsOf {
  F lead, next, rest;
};
using Parts = PartsOf<double>;
template <class F>
inline PartsOf<F> e_atanh_parts(F s, NotDeduced<F> e) {
  const ExactPair<F> es = two_prod(e, s);
  const ExactPair<F> sq = two_prod(s, s);
  const ExactPair<F> t = two_prod(sq.s, F(third_hi));  // s^2/3
  const F t_lo = t.e + mad(sq.e, F(third_hi), sq.s * third_lo);
  const ExactPair<F> c = two_prod(es.s, t.s);  // e s^3/3
  const F x = sq.s;
  // the low parts of e s and of e s^3/3, then the tail from s^5 on
  const F low = (es.e + c.e) + mad(es.s, t_lo, es.e * t.s);
  return {es.s, c.s, mad(es.s * x * x, estrin(x, atanh_tail), low)};
}
inline dd e_atanh(double s, double e) {
  const Parts p = e_atanh_parts(s, e);
  const Exact a = fast_two_sum(p.lead, p.next);
  const Exact r = fast_two_sum(a.s, a.e + p.rest);
  return {r.s, r.e};
}

// ln(N/D) for positive normal dd N and D with N/D between 2^-1000 and
// 2^1000: with y = 1/D.hi, q = N.hi y chooses k and i (N/D = 2^k m, m in
// [1, 2) but for q's rounding), and then m c_i = 1 + r, r = (N c_i 2^-k -
// D)/D, whose numerator cancels exactly (|r| <= 2^-7 and a little); r by
// one division and one correction. ln = k ln2 - ln c_i + log1p(r), with
// r^2/2 exact and r^3/3 to 2^-100 of r, the rest (below 2^-22 r) in
// doubles. Within 2^-80 of max(|ln|, |k| ln2, |r|) (the parts may cancel;
// the caller's size accounts for it).
inline dd log_ratio(const dd &N, const dd &D) {
  const double y = 1 / D.hi, q = N.hi * y;
  if (!(q >= 0x1p-1000 && q <= 0x1p1000)) return {__builtin_nan(""), 0};  // no table point
  const int k = exponent(q);
  const double m = q * pow2(-k);
  const int i = int((m - 1) * 64);
  const double c = table::log.c[i] * pow2(-k);
  const Exact nc = two_prod(N.hi, c);
  const double num = nc.s - D.hi;  // exact: N c 2^-k and D within a factor 2 (Sterbenz)
  const double num_lo = mad(N.lo, c, nc.e) - D.lo;
  const dd r = quotient({num, num_lo}, D, y);
  const Exact sq = two_prod(r.hi, r.hi);
  const double x = r.hi;
  const Exact cube = two_prod(x, sq.s);
  const Exact c3 = two_prod(cube.s, third_hi);
  const double c3_lo = mad(mad(x, sq.e, cube.e), third_hi, mad(cube.s, third_lo, c3.e));
  static constexpr double tail_series[] = {-1.0 / 4, 1.0 / 5, -1.0 / 6,  1.0 / 7,
                                           -1.0 / 8, 1.0 / 9, -1.0 / 10, 1.0 / 11};
  const double tail = mad(x * x * sq.s, estrin(x, tail_series), c3_lo);  // and c3_lo
  // log1p(r) = r - r^2/2 + r^3/3 + tail
  // |r| >= r^2/2 >= |r^3/3|: ordered sums.
  const Exact l1 = fast_two_sum(r.hi, -0.5 * sq.s);
  const Exact l2 = fast_two_sum(l1.s, c3.s);
  const double early = mad(-r.hi, r.lo, mad(-0.5, sq.e, r.lo)) + tail;
  const double l_low = early + (l1.e + l2.e);
  const Exact log1p = fast_two_sum(l2.s, l_low);
  const double kd = k;
  const Exact kl = two_prod(kd, constant::ln2.a);
  const dd kln2 = add(kl.s, dd{mad(kd, constant::ln2.b, kl.e), 0});
  return add(kln2, table::log.minus_log_c[i]) + dd{log1p.s, log1p.e};
}

// exp q for -745 < q < 709.8, times 2^extra: q = (64 n + j) ln2/64 + r
// with |r| <= ln2/128, exp q = 2^n 2^(j/64) exp r; r is formed exactly
// but for k ln2/64's low part (2^-106 k), exp r by exp_small. Within 2^-78.
// t = RN(exp q) is the first step after q that MTinv's loop waits for, so
// r's parts are summed by an ordered two-sum, four operations after k,
// where a full two-sum and its renormalisation would take nine in
// series; and within 2^-900 to 2^1000 the table's value is scaled ahead,
// off the path that waits for exp r.
// The parts, for a double or for lanes: exp r, the table's entry j, and n.
template <class F>
struct ExpParts {
  DoubleDouble<F> er, T;
  IndexOf<F> n;
};
template <class F>
inline ExpParts<F> exp_parts(F q, int extra) {
  constexpr double ln2_64_hi = constant::ln2.a / 64, ln2_64_lo = constant::ln2.b / 64;
  const F kd = nearest_integer(q, F(64 * constant::inverse_ln2));
  const ExactPair<F> kl = two_prod(kd, F(ln2_64_hi));
  // q - kl.s is exact (Sterbenz); the rest is below 2^-43 in magnitude
  // (2^-50 for |q| <= 4). Where it is the larger of the two, the ordered
  // sum's error is below 2^-53 of it, 2^-96 of exp r.
  const ExactPair<F> r = fast_two_sum(q - kl.s, mad(-kd, F(ln2_64_lo), -kl.e));
  const DoubleDouble<F> er = exp_small(DoubleDouble<F>{r.s, r.e});
  const IndexOf<F> k = to_index(kd);
  const IndexOf<F> j = k & 63;
  // (k - j is a multiple of 64: the shift is the exact quotient)
  return {er, exp2_entry(j), ((k - j) >> 6) + extra};
}
// exp q for 2^-900 <= exp(q) 2^extra <= 2^1000 (the lanes' t, |q| <= 4).
template <class F>
inline DoubleDouble<F> exp_in_range(const ExpParts<F> &e) {
  const F p = pow2(e.n);
  return e.er * DoubleDouble<F>{e.T.hi * p, e.T.lo * p};
}
inline dd exp(double q, int extra) {
  const ExpParts<double> e = exp_parts(q, extra);
  const int n = e.n;
  if (n >= -900 && n <= 1000) return exp_in_range(e);
  const dd v = e.er * e.T;
  const int half = n / 2;
  return Number<dd>::scale(Number<dd>::scale(v, pow2(half)), pow2(n - half));
}

}  // namespace fast
ORVANE_NAMESPACE_END

#endif  // ORVANE_FAST_HPP
