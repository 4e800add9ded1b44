// MTinv's latitude loop on the fast paths: the first pass from the full
// forms, the later passes by series about the first pass's values.
#ifndef ORVANE_LATITUDE_LOOP_HPP
#define ORVANE_LATITUDE_LOOP_HPP

#include <type_traits>

#include "exact/fast_gd.hpp"
#include "exact/inverse_steps.hpp"
#include "exact/rounding.hpp"
#include "numeric/constants.hpp"
#include "numeric/triple_double.hpp"

ORVANE_NAMESPACE_BEGIN

// ---- MTinv's later passes -------------------------------------------------
//
// From the second pass on, phi stays within the first pass's move of phi0
// (each move is e^2 or less of the last), so every later pass's
// quantities follow from the first pass's exact values, without a table:
//   e sin phi_k: e sin and e cos of phi0 turned by the exact D = phi_(k-1)
//     - phi0;
//   w_k = W(s_k) t, W(s) = exp(-e atanh s): a power series in the exact
//     h = s_k - s_1 about the first pass's exact w (weight_series);
//   phi_k = phi_1 - 2 (atan w_k - atan w_1): a power series in the exact
//     h = w_k - w_1 (atan_series).
// The coefficients depend only on the first pass's doubles: formed once,
// while the second pass's sine is formed, for every later pass. On the
// loop's critical path there is then a rotation, one exact product and a
// short polynomial per quantity, where a division and a longer series
// would be; and the loop's work per pass is a third of forming the
// coefficients anew.
// The first pass moves phi by at most e^2/2 (0.0034), so |D| <= 1.03 *
// 0.0034, |s_k - s_1| < 2.9e-4 and |w_k/w_1 - 1| < 2.5e-5; at those sizes
// the first term left out of each series is below 2^-76 of its value.
// The first pass moves too far for them and keeps its own forms (below).
// FastPathBounds.LoopUpdates checks the bounds over five later passes
// against MPFR.

// The part of a later pass's series below its first term, c2 h^2 + ... +
// c5 h^5 in doubles, added to the low parts that precede it (`base`) by
// the fused steps themselves, so that the sum is three steps from h.
// Always to h^5: nearer the equator, where fewer terms would do, the
// extra ones cost two fused steps and no branch.
template <class F>
struct SeriesTail {
  F c2, c3, c4, c5;
  F plus(F h, F h2, F base) const {
    return mad(h2 * h2, mad(h, c5, c4), mad(h2, mad(h, c3, c2), base));
  }
};

// w(p + h) = W(p + h) t = W + B1 h + ... + B5 h^5 about the first pass's
// s = p and exact w = W, B_n = W b_n, b_n = W^(n)(p)/(n! W(p)). From
// (1 - s^2) W' = -e W, differentiated n times (Leibniz),
//   b1 = -e G,  b_(n+1) = G ((2np - e) b_n + (n - 1) b_(n-1))/(n + 1),
// G = 1/(1 - p^2): one fused step and a product per coefficient, from p
// alone, so that they are ready with the first pass's w.
// B1 h (up to 2.3e-5 of w) is carried in dd, B1 = -e W/(1 - p^2) as one
// quotient; B2 h^2 and beyond (below 1e-9 of w) need only doubles, their
// error below 2^-80 of w, and G in them only the double 1/(1 - p^2).
template <class F>
struct WeightSeries {
  F p;
  DoubleDouble<F> W, B1;
  SeriesTail<F> B;  // B2 .. B5
};
template <class F>
inline WeightSeries<F> weight_series(const DoubleDouble<F> &W, F p, F e) {
  const ExactPair<F> sq = two_prod(p, p);
  // 1 - p^2, ordered: p^2 <= e^2 < 1
  const ExactPair<F> d = fast_two_sum(1, -sq.s);
  const ExactPair<F> den = fast_two_sum(d.s, d.e - sq.e);
  const F g = 1 / den.s;
  const ExactPair<F> ew = two_prod(-e, W.hi);
  const DoubleDouble<F> B1 =
      quotient(DoubleDouble<F>{ew.s, mad(-e, W.lo, ew.e)}, DoubleDouble<F>{den.s, den.e}, g);
  const F w = W.hi;
  const F b1 = -e * g, b2 = (0.5 * g) * (mad(2, p, -e) * b1);
  const F b3 = (g * (1.0 / 3)) * mad(mad(4, p, -e), b2, b1);
  const F b4 = (0.25 * g) * mad(mad(6, p, -e), b3, 2 * b2);
  const F b5 = (0.2 * g) * mad(mad(8, p, -e), b4, 3 * b3);
  return {p, W, B1, {w * b2, w * b3, w * b4, w * b5}};
}

// This pass's exact w from its stored s.
template <class F>
inline DoubleDouble<F> next_weight(const WeightSeries<F> &c, F s) {
  const F h = s - c.p;  // exact (Sterbenz: s/p within 1 +- 0.01, being within reach)
  const F h2 = h * h;
  const F low = c.B.plus(h, h2, mad(c.B1.lo, h, c.W.lo));
  const ExactPair<F> m = mul_add(c.B1.hi, h, c.W.hi);  // |B1 h| < |W| / 40000
  const ExactPair<F> v = fast_two_sum(m.s, m.e + low);
  return {v.s, v.e};
}

// atan(r + h) - atan r = sum d_n h^n, d_n = (-1)^(n-1) Im((r - i)^-n)/n:
//   d1 = D, d2 = -r D^2, d3 = (3u - D) D^2/3, d4 = -r (u - D) D^3,
//   d5 = (5u^2 - 10u D + D^2) D^3/5,  D = 1/(1 + r^2), u = r^2 D = 1 - D,
// written in D and u so that nothing overflows up to r = 2^500. For the
// first pass's w = r: 2 d1 h (up to 2.4e-5 of the size of phi) in dd, the
// rest (below 4e-10) in doubles; each kept as -2 d_n, as next_phi takes
// them.
template <class F>
struct AtanSeries {
  F r;
  DoubleDouble<F> minus_2d1;
  SeriesTail<F> minus_2d;  // -2 d2 .. -2 d5
};
template <class F>
inline AtanSeries<F> atan_series(F r) {
  const ExactPair<F> sq = two_prod(r, r);
  const DoubleDouble<F> den = fast::add(1, DoubleDouble<F>{sq.s, sq.e});  // 1 + r^2
  const F y = 1 / den.hi;
  const DoubleDouble<F> minus_2d1 = quotient({-2, 0}, den, y);
  const F d = y, u = 1 - d, d2 = d * d, d3 = d2 * d;  // D in doubles, for the rest
  return {r,
          minus_2d1,
          {2 * r * d2, (3 * u - d) * d2 * (-2.0 / 3), 2 * r * (u - d) * d3,
           mad(5 * u, u, mad(-10 * u, d, d2)) * d3 * -0.4}};
}

// This pass's exact phi from its stored w: phi_exact - 2 (atan w - atan r).
template <class F>
inline DoubleDouble<F> next_phi(const DoubleDouble<F> &phi_exact, const AtanSeries<F> &c, F w) {
  const F h = w - c.r;  // exact (Sterbenz: |w/r - 1| < 2.5e-5)
  const F h2 = h * h;
  const F low = c.minus_2d.plus(h, h2, mad(c.minus_2d1.lo, h, phi_exact.lo));
  // |2 atan(w) - 2 atan(r)| <= |phi|/147
  const ExactPair<F> m = mul_add(c.minus_2d1.hi, h, phi_exact.hi);
  const ExactPair<F> v = fast_two_sum(m.s, m.e + low);
  return {v.s, v.e};
}

// The first pass's phi from phi0's exact value phi0* = delta + gd(x0),
// x0 = -ln t, by gd's Taylor series at x0: the stored w = W(s) t (1 + eps)
// gives -ln w = x0 + E - ln(1 + eps), E = e atanh s = -ln W(s), so
//   phi = phi0* + [gd(x0 + E) - gd(x0)] - gd'(x0 + E) eps,
// the bracket c E - c s E^2/2 + c sum_(n=3..9) g_n(s) E^n with c = sech x0
// = cos theta, s = tanh x0 = sin theta (theta = phi0* - delta) and g_n the
// coefficients of the table of gd's series (table::gd_taylor). E <= e
// atanh(e) < 0.0068 (a radius of pi/2 or more), so the E^10 term is below
// 2^-78. e cos theta and e sin theta come from those of the double phi0
// turned by eta = phi0 - theta (delta plus phi0's rounding, below 2^-37);
// c E (up to 0.0034) and c s E^2/2 (up to 7.5e-6) are formed in dd, with
// E = e A, A = atanh s; the rest (below 1.7e-8) in doubles, as is the
// rounding eps of w (half a unit), through gd' to its E^2 term (2^-24).
// All but eps is known before w: phi waits for w by a few operations,
// where the arctangent of (w - t)/(1 + w t) would wait for a division.
template <class F>
inline DoubleDouble<F> first_phi(const DoubleDouble<F> &phi_exact, F phi0,
                                 const fast::SinCosOf<F> &esc, const DoubleDouble<F> &A, F e,
                                 F inv_e, const DoubleDouble<F> &wt, F w, F inv_t) {
  const F eta = ((phi0 - phi_exact.hi) - phi_exact.lo) + constant::delta.a;
  const DoubleDouble<F> ec = {esc.cos.hi, mad(eta, esc.sin.hi, esc.cos.lo)};   // e cos theta
  const DoubleDouble<F> es = {esc.sin.hi, mad(-eta, esc.cos.hi, esc.sin.lo)};  // e sin theta
  // c E = (e cos theta) A
  const ExactPair<F> p1 = two_prod(ec.hi, A.hi);
  const F t1_lo = p1.e + mad(ec.hi, A.lo, ec.lo * A.hi);
  // -c s E^2/2 = -(e cos theta)(e sin theta) A^2/2
  const ExactPair<F> cs = two_prod(ec.hi, es.hi);
  const F cs_lo = cs.e + mad(ec.hi, es.lo, ec.lo * es.hi);
  const ExactPair<F> a2 = two_prod(A.hi, A.hi);
  const F a2_lo = mad(2 * A.hi, A.lo, a2.e);
  const ExactPair<F> p2 = two_prod(-0.5 * cs.s, a2.s);
  const F t2_lo = mad(-0.5, mad(cs.s, a2_lo, cs_lo * a2.s), p2.e);
  // the E^3 term and beyond, from c and s turned by eta too (without the
  // turn, 2^-41 of them, the E^3 term would move by 2^-64)
  const F c = (ec.hi + ec.lo) * inv_e, sn = (es.hi + es.lo) * inv_e, E = A.hi * e;
  const table::TaylorOf<F> g = table::gd_taylor(sn);
  const F tail = c * (E * E * E) * estrin(E, g.g);
  // w's rounding: eps = (w - wt)/wt, 1/wt = exp(E)/t to 2^-24
  const F eps = ((w - wt.hi) - wt.lo) * (inv_t * mad(E, mad(0.5, E, 1), 1));
  const F slope = c * mad(E, mad(sn * sn - 0.5, E, -sn), 1);  // gd'(x0 + E)
  // |phi0*| >= 147 |c E| >= |c s E^2/2|: ordered
  const ExactPair<F> m = fast_two_sum(phi_exact.hi, p1.s);
  const ExactPair<F> v = fast_two_sum(m.s, p2.s);
  const F low = ((phi_exact.lo + t1_lo) + (t2_lo + tail)) + mad(-slope, eps, m.e + v.e);
  const ExactPair<F> r = fast_two_sum(v.s, low);
  return {r.s, r.e};
}

// e sin and e cos of the stored phi0, the double nearest phi0* = pi'/2 -
// 2 atan(t), from t by algebra rather than from phi0 through the table, so
// that they need not wait for phi0's arctangent: with z = (1 - t)/(1 + t),
// sin 2 atan z = (1 - t^2)/(1 + t^2) and cos 2 atan z = 2t/(1 + t^2), and
// phi0* = delta + 2 atan z; then the step to phi0, rho = phi0 - phi0*
// (half a unit or less, its square below 2^-106), through the
// derivatives. (1 - t)(1 + t) is exact, so nothing cancels at t = 1.
template <class F>
inline fast::SinCosOf<F> first_sincos(F t, F phi, const DoubleDouble<F> &phi_exact, Same<F> e) {
  using D = DoubleDouble<F>;
  const ExactPair<F> om = two_sum(F(1), -t), op = two_sum(F(1), t);
  const D diff = D{om.s, om.e} * D{op.s, op.e};  // 1 - t^2
  const ExactPair<F> t2 = two_prod(t, t);
  const D den = fast::add(1, D{t2.s, t2.e});
  const ExactPair<F> ts = two_prod(2 * t, F(constant::sin_delta.a));
  const D num_s =
      diff + D{ts.s, ts.e + mad(diff.hi, F(constant::cos_delta.b), 2 * t * constant::sin_delta.b)};
  const D num_c =
      fast::add(2 * t, D{-diff.hi * constant::sin_delta.a,
                         mad(-diff.lo, F(constant::sin_delta.a), 2 * t * constant::cos_delta.b)});
  // two quotients by one reciprocal
  const F y = 1 / den.hi;
  const D S = quotient(num_s, den, y), C = quotient(num_c, den, y);
  const F rho = (phi - phi_exact.hi) - phi_exact.lo;
  const D sine = S + D{C.hi * rho, 0}, cosine = C + D{-S.hi * rho, 0};
  return {sine * e, cosine * e};
}

// The passes after the first, all from the first pass's values: with
// phi0 (the double the first pass started from), its e sin and e cos, and
// the first pass's s, exact w and stored w, and exact phi,
//   e sin phi = those of phi0 turned by D = phi - phi0;
//   w = W(s) t by weight_series about the first pass's s and exact w;
//   phi_next = phi1 - 2 (atan w - atan w1) by atan_series about its w.
// The coefficients are formed once, for every later pass. The iteration
// contracts (each move at most e^2 of the last), so every later phi lies
// within 1.01 |phi1 - phi0| of phi0; the series are bounded
// out to the reach 1.03 |phi1 - phi0|, |s - s1| <= e times that and |w/w1
// - 1| < 2.5e-5, and `covers` checks that reach for each pass.
template <class F>
class LaterPasses {
 public:
  LaterPasses(F phi0, const fast::SinCosOf<F> &esc0, F s1, const DoubleDouble<F> &wt1, F w1, F phi1,
              const DoubleDouble<F> &phi1_exact, F e)
      : phi0_(phi0),
        esc0_(esc0),
        phi1_exact_(phi1_exact),
        reach_(magnitude(phi1 - phi0) * 1.03125),
        // (both fused steps of sine() ordered for every D within reach)
        fused_(both(reach_ * magnitude(esc0.sin.hi) <= 0.5 * magnitude(esc0.cos.hi),
                    reach_ * magnitude(esc0.cos.hi) <= 0.25 * magnitude(esc0.sin.hi))),
        far_(magnitude(phi0) - reach_ >= 0x1p-20),
        weight_(weight_series(wt1, s1, e)),
        atan_(atan_series(w1)),
        tail_{esc0.cos.hi * (-1.0 / 6), esc0.sin.hi * (1.0 / 24), esc0.cos.hi * (1.0 / 120),
              esc0.sin.hi * (-1.0 / 720), esc0.cos.hi * (-1.0 / 5040)} {}

  // Whether phi, the start of a pass, lies within the series' reach; NaN
  // does not.
  MaskOf<F> covers(F phi) const { return magnitude(phi - phi0_) <= reach_; }
  // Whether sine() takes its fused form (the lanes' only one).
  MaskOf<F> fused() const { return fused_; }

  // moved(phi, previous) for a pass that started from a covered previous,
  // in two operations: where every covered latitude is 2^-20 or more from
  // 0 (far_), phi - previous is exact or else at least |previous|/2 >=
  // 2^-21, far above 1e-8 (Sterbenz), so that the rounded difference
  // decides as the exact one does; the tolerance's low part being
  // negative, |difference| > 1e-8 (to 64 bits) is |difference| >= its
  // high part for a double.
  // Elsewhere moved() itself. NaN has not moved. (Lanes take each lane's
  // own of the two.)
  MaskOf<F> moved_from(F phi, F previous) const {
    static_assert(constant::tolerance.b < 0, "the tolerance lies below its high part");
    if constexpr (std::is_same_v<F, double>) {
      if (!far_) return moved(phi, previous);
      return magnitude(phi - previous) >= constant::tolerance.a;
    } else {
      const MaskOf<F> far = magnitude(phi - previous) >= constant::tolerance.a;
      if (!any(!far_)) return far;  // (every lane: the blocks near the equator aside)
      const MaskOf<F> near = moved(phi, previous);
      return (far_ & far) | ((!far_) & near);
    }
  }

  // e sin phi for the pass starting at phi: S + C sin D + S (cos D - 1)
  // with S, C = e sin, e cos of phi0. The sum is led by S + D (C - S D/2),
  // in two fused steps (mul_add), so that the stored s follows D by four
  // operations; the rest, below 2^-26 of S (C D^3/6 <= e^2 D^2 S/6 while
  // the first pass's move is at most e^2 tan phi0 of phi0), in doubles to
  // D^7, by Estrin's scheme on coefficients formed once (tail_), and summed
  // so that it is ready when the leading step's error is: s then waits on
  // no more than those two fused steps and the final sum. Where S and C D
  // are not so ordered (phi0 = 0), the rotation with two-sums (in the
  // scalar steps only: lanes so placed take them).
  DoubleDouble<F> sine(F phi) const {
    const DoubleDouble<F> &S = esc0_.sin, &C = esc0_.cos;
    if constexpr (std::is_same_v<F, double>) {
      if (!fused_) {
        const ExactPair<F> D = two_sum(phi, -phi0_);
        return fast::rotate<false>(S, C, fast::small_angle(D.s, D.e)).sin;
      }
    }
    // Exact (Sterbenz): within reach |D| <= |tan phi0|/4 (fused_) and |D| <
    // 0.004, so phi/phi0 lies within 1 -+ 0.4.
    const F d = phi - phi0_, d2 = d * d;
    const ExactPair<F> g = mul_add(-0.5 * S.hi, d, C.hi);  // C - S D/2
    const ExactPair<F> m = mul_add(g.s, d, S.hi);
    // C (sin D - D) + S (cos D - 1 + D^2/2) = D^3 (t3 + t4 D + ... + t7 D^4),
    // then the low parts: S.lo (1 - D^2/2) + C.lo D, and g's error times D.
    const F tail =
        mad(d2, mad(d2, tail_[4], mad(d, tail_[3], tail_[2])), mad(d, tail_[1], tail_[0]));
    const F base = mad(d2, -0.5 * S.lo, mad(d, C.lo, S.lo));
    const F low = mad(d2 * d, tail, mad(d, g.e, base));
    const ExactPair<F> v = fast_two_sum(m.s, m.e + low);
    return {v.s, v.e};
  }
  // W(s) t for the pass's stored s.
  DoubleDouble<F> weight(F s) const { return next_weight(weight_, s); }
  // The pass's phi from its stored w.
  DoubleDouble<F> latitude(F w) const { return next_phi(phi1_exact_, atan_, w); }

 private:
  F phi0_;
  fast::SinCosOf<F> esc0_;
  DoubleDouble<F> phi1_exact_;
  F reach_;
  MaskOf<F> fused_, far_;
  WeightSeries<F> weight_;
  AtanSeries<F> atan_;
  F tail_[5];  // sine()'s D^3 .. D^7 terms: -C/3!, S/4!, C/5!, -S/6!, -C/7!
};

// The first pass's weight W(s) t = exp(-e A) t, A = atanh s (which the
// first pass's phi takes too). -e A is not renormalised: exp_small takes
// its low part to first order, and its leading part is at hand one product
// after A's.
template <class F>
[[gnu::always_inline]] inline DoubleDouble<F> first_weight(const DoubleDouble<F> &A, F e, F t) {
  const ExactPair<F> ae = two_prod(A.hi, e);
  return fast::exp_small(DoubleDouble<F>{-ae.s, -mad(A.lo, e, ae.e)}) * t;
}

// MTinv's latitude loop on the fast paths from phi0 (its double, its exact
// value, and e sin, e cos of the double): every pass's s, w and phi the
// correctly rounded value of its step, the first pass's from the full
// forms and the later ones from the series.
inline double passes_from(double phi, const dd &phi_exact, const fast::SinCos &esc, double t,
                          double e, int max_passes) {
  const double phi0 = phi;
  double s = correctly_rounded_value(
      {esc.sin, magnitude(esc.sin.hi)},
      [=](auto zero) { return inverse_s_value<decltype(zero)>(phi0, e); }, bound::turned_s);
  // The first pass: w from the full forms, phi from phi0's by gd's series.
  const double inv_t = 1 / t, inv_e = 1 / e;  // (ahead of need: off the path)
  const dd A = fast::atanh_small(s);
  const dd wt = first_weight(A, e, t);
  double w = correctly_rounded_value(
      {wt, magnitude(wt.hi)}, [=](auto zero) { return w_value<decltype(zero)>(s, e, t); },
      Relative{bound::w});
  const dd turned = first_phi(phi_exact, phi0, esc, A, e, inv_e, wt, w, inv_t);
  phi = correctly_rounded_value(
      {turned, magnitude(turned.hi) + magnitude(phi_exact.hi)},
      [=](auto zero) { return phi_value<decltype(zero)>(w); }, bound::turned_phi);
  if (!moved(phi, phi0) || max_passes <= 1) return phi;
  // The later passes, by the series about the first pass's values.
  const LaterPasses later(phi0, esc, s, wt, w, phi, turned, e);
  double previous_phi;
  int passes = 1;
  do {
    previous_phi = phi;
    if (!later.covers(phi)) {
      // (Beyond the contraction's reach: met by no input tried; the full
      // forms, still correctly rounded.)
      phi = orvane::phi(orvane::w(inverse_s(phi, e), e, t));
      continue;
    }
    const dd sv = later.sine(phi);
    s = correctly_rounded_value(
        {sv, magnitude(sv.hi)},
        [=](auto zero) { return inverse_s_value<decltype(zero)>(previous_phi, e); },
        Relative{bound::later_s});
    const dd wv = later.weight(s);
    w = correctly_rounded_value(
        {wv, magnitude(wv.hi)}, [=](auto zero) { return w_value<decltype(zero)>(s, e, t); },
        Relative{bound::turned_w});
    const dd pv = later.latitude(w);
    phi = correctly_rounded_value(
        {pv, magnitude(pv.hi)}, [=](auto zero) { return phi_value<decltype(zero)>(w); },
        Relative{bound::later_phi});
  } while (++passes < max_passes && later.moved_from(phi, previous_phi));
  return phi;
}

// The loop for 2^-900 <= t <= 2^499, phi0 from t's table (fast.hpp), e sin
// and e cos of phi0 from t by algebra (first_sincos).
inline double latitude_loop(double t, double e, int max_passes) {
  const Value<dd> p0 = phi_fast(t);
  const double phi = correctly_rounded_value(
      p0, [=](auto zero) { return phi_value<decltype(zero)>(t); }, bound::phi);
  return passes_from(phi, p0.v, first_sincos(t, phi, p0.v, e), t, e, max_passes);
}

// e sin and e cos of a latitude |phi| < 1.6, from the table's sine and
// cosine; beyond 70 degrees of the angle to pi/2, formed exactly in dd.
inline fast::SinCos scaled_sincos(double phi, double e) {
  const double a = magnitude(phi);
  if (a <= 1.2217) {
    const fast::SinCos sc = fast::sincos(dd{phi, 0});
    return {sc.sin * e, sc.cos * e};
  }
  const fast::SinCos sc = fast::sincos(of<dd>(constant::half_pi) - a);
  return {(phi < 0 ? -sc.cos : sc.cos) * e, sc.sin * e};
}

// Whether the loop starts from q: 1/16 <= |q| <= 4, latitudes between about
// 3.6 and 88 degrees (fast::latitude_of_q).
inline bool from_q(double q) { return magnitude(q) >= 1.0 / 16 && magnitude(q) <= 4; }

// The loop for from_q(q): t and phi0 side by side (fast::latitude_of_q),
// the sine and cosine of phi0 from its double.
inline double latitude_loop_near(double q, double e, int max_passes) {
  const dd V = fast::exp(q, 0);
  const double t = correctly_rounded_value(
      {V, V.hi}, [=](auto zero) { return t_value<decltype(zero)>(q); }, Relative{bound::t});
  const fast::Latitude l = fast::latitude_of_q(q, V, t);
  const double phi = correctly_rounded_value(
      {l.v, l.size}, [=](auto zero) { return phi_value<decltype(zero)>(t); }, bound::phi);
  return passes_from(phi, l.v, scaled_sincos(phi, e), t, e, max_passes);
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_LATITUDE_LOOP_HPP
