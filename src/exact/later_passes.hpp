// MTinv's later passes: from the second pass on, each pass's s, w and phi
// by short series about the first pass's exact values.
#ifndef ORVANE_LATER_PASSES_HPP
#define ORVANE_LATER_PASSES_HPP

#include <type_traits>

#include "exact/fast_gd.hpp"
#include "exact/inverse_steps.hpp"
#include "numeric/constants.hpp"

ORVANE_NAMESPACE_BEGIN

// From the second pass on, phi stays within the first pass's move of phi0
// (each move is e^2 or less of the last), so every later pass's
// quantities follow from the first pass's exact values, without a table:
//   e sin phi_k: e sin and e cos of phi0 turned by the exact D = phi_(k-1)
//     - phi0;
//   w_k = W(s_k) t, W(s) = exp(-e atanh s): a power series in the exact
//     h = s_k - s_1 about the first pass's exact w (w_series);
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
inline WeightSeries<F> w_series(const DoubleDouble<F> &W, F p, F e) {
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
  const ExactPair<F> m = add_product_pair(c.B1.hi, h, c.W.hi);  // |B1 h| < |W| / 40000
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
  const ExactPair<F> m = add_product_pair(c.minus_2d1.hi, h, phi_exact.hi);
  const ExactPair<F> v = fast_two_sum(m.s, m.e + low);
  return {v.s, v.e};
}

// The passes after the first, all from the first pass's values: with
// phi0 (the double the first pass started from), its e sin and e cos, and
// the first pass's s, exact w and stored w, and exact phi,
//   e sin phi = those of phi0 turned by D = phi - phi0;
//   w = W(s) t by w_series about the first pass's s and exact w;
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
        weight_(w_series(wt1, s1, e)),
        atan_(atan_series(w1)),
        tail_{esc0.cos.hi * (-1.0 / 6), esc0.sin.hi * (1.0 / 24), esc0.cos.hi * (1.0 / 120),
              esc0.sin.hi * (-1.0 / 720), esc0.cos.hi * (-1.0 / 5040)} {}

  // Whether phi, the start of a pass, lies within the series' reach; NaN
  // does not.
  MaskOf<F> covers(F phi) const { return magnitude(phi - phi0_) <= reach_; }
  // Whether sine() takes its fused form (the lanes' only one).
  MaskOf<F> fused() const { return fused_; }

  // beyond_tolerance(phi, previous) for a pass that started from a covered previous,
  // in two operations: where every covered latitude is 2^-20 or more from
  // 0 (far_), phi - previous is exact or else at least |previous|/2 >=
  // 2^-21, far above 1e-8 (Sterbenz), so that the rounded difference
  // decides as the exact one does; the tolerance's low part being
  // negative, |difference| > 1e-8 (to 64 bits) is |difference| >= its
  // high part for a double.
  // Elsewhere beyond_tolerance() itself. NaN has not moved. (Lanes take each lane's
  // own of the two.)
  MaskOf<F> beyond_tolerance_from(F phi, F previous) const {
    static_assert(constant::tolerance.b < 0, "the tolerance lies below its high part");
    if constexpr (std::is_same_v<F, double>) {
      if (!far_) return beyond_tolerance(phi, previous);
      return magnitude(phi - previous) >= constant::tolerance.a;
    } else {
      const MaskOf<F> far = magnitude(phi - previous) >= constant::tolerance.a;
      if (!any(!far_)) return far;  // (every lane: the blocks near the equator aside)
      const MaskOf<F> near = beyond_tolerance(phi, previous);
      return (far_ & far) | ((!far_) & near);
    }
  }

  // e sin phi for the pass starting at phi: S + C sin D + S (cos D - 1)
  // with S, C = e sin, e cos of phi0. The sum is led by S + D (C - S D/2),
  // in two fused steps (add_product_pair), so that the stored s follows D by four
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
    const ExactPair<F> g = add_product_pair(-0.5 * S.hi, d, C.hi);  // C - S D/2
    const ExactPair<F> m = add_product_pair(g.s, d, S.hi);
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

ORVANE_NAMESPACE_END

#endif  // ORVANE_LATER_PASSES_HPP
