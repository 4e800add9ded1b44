// MTinv's first pass on the fast paths: phi0's sine and cosine, the first
// weight and the first phi, each from the full forms.
#ifndef ORVANE_FIRST_PASS_HPP
#define ORVANE_FIRST_PASS_HPP

#include <type_traits>

#include "exact/fast_gd.hpp"
#include "exact/inverse_steps.hpp"
#include "numeric/constants.hpp"

ORVANE_NAMESPACE_BEGIN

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
                                 F inv_e, const DoubleDouble<F> &w_exact, F w, F inv_t) {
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
  // w's rounding: eps = (w - w_exact)/w_exact, 1/w_exact = exp(E)/t to 2^-24
  const F eps = ((w - w_exact.hi) - w_exact.lo) * (inv_t * mad(E, mad(0.5, E, 1), 1));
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
inline fast::SinCosOf<F> first_sincos(F t, F phi, const DoubleDouble<F> &phi_exact,
                                      NotDeduced<F> e) {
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

// The first pass's weight W(s) t = exp(-e A) t, A = atanh s (which the
// first pass's phi takes too). -e A is not renormalised: exp_small takes
// its low part to first order, and its leading part is at hand one product
// after A's.
template <class F>
[[gnu::always_inline]] inline DoubleDouble<F> first_pass_w(const DoubleDouble<F> &A, F e, F t) {
  const ExactPair<F> ae = two_prod(A.hi, e);
  return fast::exp_small(DoubleDouble<F>{-ae.s, -mad(A.lo, e, ae.e)}) * t;
}

// MTinv's latitude loop on the fast paths from phi0 (its double, its exact
ORVANE_NAMESPACE_END

#endif  // ORVANE_FIRST_PASS_HPP
