// MTinv's stored quantities: q and t, phi, each pass's s and w, and the
// stop test.
#ifndef ORVANE_INVERSE_STEPS_HPP
#define ORVANE_INVERSE_STEPS_HPP

#include <limits>

#include "exact/fast_gd.hpp"
#include "exact/rounding.hpp"
#include "numeric/constants.hpp"
#include "numeric/functions.hpp"
#include "numeric/triple_double.hpp"

ORVANE_NAMESPACE_BEGIN

// ---- MTinv -----------------------------------------------------------------

// t = exp(q), times 2^extra.
template <class T>
Value<T> t_value(double q, int extra = 0) {
  const T v = exp_any<T>(q, extra);
  return {v, magnitude(lead(v))};
}

inline double t_step(double q) {
  constexpr double big = std::numeric_limits<double>::max();
  if (!(q <= 709.79)) return q > 0 ? big * big : q;  // overflow (raised), or NaN
  if (!(q >= -745.2)) return 0x1p-1000 * 0x1p-1000;  // underflow to 0
  // Below exp(-600) the low parts would lose bits to underflow: the value
  // is rounded at 2^200 times its size, and scaled back exactly (rounded
  // a second time only where it is subnormal, beyond the reach).
  const int extra = q < -600 ? 200 : 0;
  return correctly_rounded(
             [&] {
               const dd v = fast::exp(q, extra);
               return Value<dd>{v, v.hi};
             },
             [=](auto zero) { return t_value<decltype(zero)>(q, extra); }, Relative{bound::t}) *
         pow2(-extra);
}

// phi = pi'/2 - 2 atan(w) = delta + 2 atan((1 - w)/(1 + w)), from
// pi/4 - atan(w) = atan((1 - w)/(1 + w)). The literal difference cancels
// for w near 1, i.e. for every latitude near the equator; 1 - w is exact,
// so the rewritten form keeps its relative accuracy, but for the
// cancellation of delta against the arctangent, which the size counts.
template <class T>
Value<T> phi_value(double w) {
  using N = Number<T>;
  // A huge w scales both sides of the quotient alike, so that no product
  // inside the division overflows.
  const double scale = w > 0x1p500 ? 0x1p-600 : 1;
  const T z = w > std::numeric_limits<double>::max()
                  ? of<T>(-1.0)
                  : N::scale(N::sum(1, -w), scale) / N::scale(N::sum(1, w), scale);
  const T twice = Number<T>::scale(atan_unit(z), 2);
  const T v = of<T>(constant::delta) + twice;
  return {v, magnitude(lead(v)) + magnitude(lead(twice))};
}

// The fast path: from the table of latitudes (fast.hpp).
inline Value<dd> phi_fast(double w) {
  if (!(w <= 0x1p500)) return phi_value<dd>(w);
  const fast::Latitude l = fast::latitude_of_w(w);
  return {l.v, l.size};
}

inline double phi_step(double w) {
  if (!(w >= 0)) return w;  // NaN
  return correctly_rounded([&] { return phi_fast(w); },
                           [=](auto zero) { return phi_value<decltype(zero)>(w); }, bound::phi);
}

// s = sin(phi) e, the sine near the poles from the angle to pi/2, formed
// exactly in T.
template <class T>
Value<T> inverse_s_value(double phi, double e) {
  const double a = magnitude(phi);
  T sine;
  if (a <= 0.785) {
    sine = sincos(of<T>(phi)).sin;
  } else {
    sine = cos_only(of<T>(constant::half_pi) - a);
    if (phi < 0) sine = -sine;
  }
  const T v = sine * e;
  return {v, magnitude(lead(v))};
}

inline Value<dd> inverse_s_fast(double phi, double e) {
  const double a = magnitude(phi);
  dd sine;
  if (a <= 0.785) {
    sine = fast::sin(dd{phi, 0});
  } else {
    sine = fast::cos(of<dd>(constant::half_pi) - a);
    if (phi < 0) sine = -sine;
  }
  const dd v = sine * e;
  return {v, magnitude(v.hi)};
}

inline double inverse_s(double phi, double e) {
  return correctly_rounded([&] { return inverse_s_fast(phi, e); },
                           [=](auto zero) { return inverse_s_value<decltype(zero)>(phi, e); },
                           bound::inverse_s);
}

// w = exp(ln((1 - s)/(1 + s)) (0.5 e)) t = exp(-e atanh(s)) t, for
// 2^-900 <= t <= 2^900; the quotient is near 1, as in n2.
template <class T>
Value<T> w_value(double s, double e, double t) {
  const T v = exp_small(-(atanh_small(of<T>(s)) * e)) * t;
  return {v, magnitude(lead(v))};
}

inline Value<dd> w_fast(double s, double e, double t) {
  const dd v = fast::exp_small(-fast::e_atanh(s, e)) * t;
  return {v, magnitude(v.hi)};
}

inline double w_step(double s, double e, double t) {
  if (!(t >= 0x1p-900 && t <= 0x1p900)) {
    if (!(t > 0 && t <= std::numeric_limits<double>::max())) return t * 1.0;  // 0, inf, NaN
    // Beyond the reach: the same evaluation on t scaled into range, and
    // scaled back (exact but where the result is subnormal).
    const double scale = t > 1 ? 0x1p-512 : 0x1p512;
    const double ts = t * scale;
    return correctly_rounded([&] { return w_fast(s, e, ts); },
                             [=](auto zero) { return w_value<decltype(zero)>(s, e, ts); },
                             bound::w) /
           scale;
  }
  return correctly_rounded([&] { return w_fast(s, e, t); },
                           [=](auto zero) { return w_value<decltype(zero)>(s, e, t); }, bound::w);
}

// Whether another pass runs: |phi - previous| > 1e-8 (64-bit), with the
// difference exact. Compared as pairs: the tolerance's low part breaks the
// tie of the high parts. NaN ends the loop.
template <class F>
inline MaskOf<F> beyond_tolerance(F phi, F previous) {
  const ExactPair<F> d = two_sum(phi, -previous);
  const F high = magnitude(d.s), low = select(d.s < 0, -d.e, d.e);
  return either(high > constant::tolerance.a,
                both(high == constant::tolerance.a, low > constant::tolerance.b));
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_INVERSE_STEPS_HPP
