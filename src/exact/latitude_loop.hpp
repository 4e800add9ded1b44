// MTinv's latitude loop on the fast paths: the first pass from the full
// forms (first_pass.hpp), the later passes by series about the first
// pass's values (later_passes.hpp).
#ifndef ORVANE_LATITUDE_LOOP_HPP
#define ORVANE_LATITUDE_LOOP_HPP

#include "exact/first_pass.hpp"
#include "exact/later_passes.hpp"
#include "exact/rounding.hpp"

ORVANE_NAMESPACE_BEGIN

// value, and e sin, e cos of the double): every pass's s, w and phi the
// correctly rounded value of its step, the first pass's from the full
// forms and the later ones from the series.
inline double loop_from_phi0(double phi, const dd &phi_exact, const fast::SinCos &esc, double t,
                             double e, int max_passes) {
  const double phi0 = phi;
  double s = correctly_rounded_value(
      {esc.sin, magnitude(esc.sin.hi)},
      [=](auto zero) { return inverse_s_value<decltype(zero)>(phi0, e); }, bound::first_pass_s);
  // The first pass: w from the full forms, phi from phi0's by gd's series.
  const double inv_t = 1 / t, inv_e = 1 / e;  // (ahead of need: off the path)
  const dd A = fast::atanh_small(s);
  const dd w_exact = first_pass_w(A, e, t);
  double w = correctly_rounded_value(
      {w_exact, magnitude(w_exact.hi)}, [=](auto zero) { return w_value<decltype(zero)>(s, e, t); },
      Relative{bound::w});
  const dd turned = first_phi(phi_exact, phi0, esc, A, e, inv_e, w_exact, w, inv_t);
  phi = correctly_rounded_value(
      {turned, magnitude(turned.hi) + magnitude(phi_exact.hi)},
      [=](auto zero) { return phi_value<decltype(zero)>(w); }, bound::first_pass_phi);
  if (!beyond_tolerance(phi, phi0) || max_passes <= 1) return phi;
  // The later passes, by the series about the first pass's values.
  const LaterPasses later(phi0, esc, s, w_exact, w, phi, turned, e);
  double previous_phi;
  int passes = 1;
  do {
    previous_phi = phi;
    if (!later.covers(phi)) {
      // (Beyond the contraction's reach: met by no input tried; the full
      // forms, still correctly rounded.)
      phi = phi_step(w_step(inverse_s(phi, e), e, t));
      continue;
    }
    const dd sv = later.sine(phi);
    s = correctly_rounded_value(
        {sv, magnitude(sv.hi)},
        [=](auto zero) { return inverse_s_value<decltype(zero)>(previous_phi, e); },
        Relative{bound::later_pass_s});
    const dd wv = later.weight(s);
    w = correctly_rounded_value(
        {wv, magnitude(wv.hi)}, [=](auto zero) { return w_value<decltype(zero)>(s, e, t); },
        Relative{bound::every_pass_w});
    const dd pv = later.latitude(w);
    phi = correctly_rounded_value(
        {pv, magnitude(pv.hi)}, [=](auto zero) { return phi_value<decltype(zero)>(w); },
        Relative{bound::later_pass_phi});
  } while (++passes < max_passes && later.beyond_tolerance_from(phi, previous_phi));
  return phi;
}

// The loop for 2^-900 <= t <= 2^499, phi0 from t's table (fast.hpp), e sin
// and e cos of phi0 from t by algebra (first_sincos).
inline double latitude_loop(double t, double e, int max_passes) {
  const Value<dd> p0 = phi_fast(t);
  const double phi = correctly_rounded_value(
      p0, [=](auto zero) { return phi_value<decltype(zero)>(t); }, bound::phi);
  return loop_from_phi0(phi, p0.v, first_sincos(t, phi, p0.v, e), t, e, max_passes);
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
  return loop_from_phi0(phi, l.v, scaled_sincos(phi, e), t, e, max_passes);
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_LATITUDE_LOOP_HPP
