// MT's stored quantities: the easting, s and n1, n2.
#ifndef ORVANE_FORWARD_STEPS_HPP
#define ORVANE_FORWARD_STEPS_HPP

#include <limits>

#include "exact/fast_gd.hpp"
#include "exact/rounding.hpp"
#include "numeric/constants.hpp"
#include "numeric/functions.hpp"
#include "numeric/triple_double.hpp"

ORVANE_NAMESPACE_BEGIN

// ---- MT ------------------------------------------------------------------

// easting = (lambda - lambda0) K pi'/180, the difference exact.
template <class T>
Value<T> easting_value(double lon, double cm, double K) {
  const T v = Number<T>::sum(lon, -cm) * K * of<T>(constant::radians_per_degree);
  return {v, magnitude(lead(v))};
}

// The fast path: the same dd operations, for a double or for lanes.
template <class F>
inline DoubleDouble<F> easting_fast(F lon, F cm, F K) {
  const ExactPair<F> d = two_sum(lon, -cm);
  const DoubleDouble<F> radians = {F(constant::radians_per_degree.a),
                                   F(constant::radians_per_degree.b)};
  return (DoubleDouble<F>{d.s, d.e} * K) * radians;
}

inline double easting_within(double lon, double cm, double K) {
  return correctly_rounded(
      [&] {
        const dd v = easting_fast(lon, cm, K);
        return Value<dd>{v, magnitude(v.hi)};
      },
      [=](auto zero) { return easting_value<decltype(zero)>(lon, cm, K); },
      Relative{bound::easting});
}

inline double easting(double lon, double cm, double K) {
  if (!moderate_scale(K)) return (lon - cm) * 0x1p-64 * K * constant::radians_per_degree.a * 0x1p64;
  if (magnitude(lon) <= huge && magnitude(cm) <= huge) {
    const double d = lon - cm;  // (no overflow: a host may trap it)
    if (moderate(d)) return easting_within(lon, cm, K);
    if (d != 0 && magnitude(d) < tiny) {
      // A difference this small leaves both below 2^-748 (a larger one's
      // unit is at least 2^-800), so both scale; d itself may be rounded.
      const double l = lon * tiny_scale_up, m = cm * tiny_scale_up;
      return scaled_back(easting_within(l, m, K),
                         [=](auto zero) { return easting_value<decltype(zero)>(l, m, K); });
    }
    if (d == 0 || !(d - d == 0)) return d * K * constant::radians_per_degree.a;  // zero, or NaN
  } else if (!(lon - lon == 0 && cm - cm == 0)) {
    // Not finite: one plain evaluation.
    return (lon - cm) * K * constant::radians_per_degree.a;
  }
  // Beyond 2^800 (where d may overflow and its easting not): the scaled
  // difference is at least 2^148.
  return easting_within(lon * tiny_scale_down, cm * tiny_scale_down, K) * tiny_scale_up;
}

// sin(phi pi'/180) and n1 = ln tan(phi pi'/360 + pi'/4) for |phi| < 90,
// from one sine and cosine. With A = phi pi'/180 and delta = pi'/2 - pi/2,
// the tangent's argument is pi/4 + (A + delta)/2, so
//   n1 = atanh(sin(A + delta)) = ln cot(z) = ln tan(u),
// the last two near the poles, where the angle to the pole is formed from
// b = 90 - |phi| (exact for |phi| >= 45) and nothing cancels:
//   north: z = b pi'/360 - delta, sin A = cos(2z + delta);
//   south: u = b pi'/360,         sin A = -cos(2u - delta).
// Just south of the equator, sin(A + delta) cancels; its absolute error
// counts in the size. So does the error of z in ln cot(z) as z nears 0,
// where the literal tangent turns negative (the band just below +90,
// which the caller has already sent to +inf).
template <class T>
struct Angles {
  Value<T> sine, n1;
};

template <class T>
Angles<T> angles(double lat) {
  using N = Number<T>;
  const T cd = of<T>(constant::cos_delta), sd = of<T>(constant::sin_delta);
  if (magnitude(lat) <= 45) {
    const SinCos<T> sc = sincos(of<T>(constant::radians_per_degree) * lat);
    const T u = sc.sin * cd + sc.cos * sd;
    const double ul = lead(u);
    const T n1 =
        magnitude(ul) <= 0.1716 ? atanh_wide(u) : N::scale(log((u + 1.0) / (-u + 1.0)), 0.5);
    return {{sc.sin, magnitude(lead(sc.sin))},
            {n1, magnitude(lead(n1)) + 2 * magnitude(lead(sc.sin)) + 0x1p-36}};
  }
  const double b = 90 - magnitude(lat);
  const T half_angle = of<T>(constant::radians_per_degree) * (0.5 * b);
  if (lat > 0) {
    const T z = half_angle - of<T>(constant::delta);
    const SinCos<T> sc = sincos(z);
    const T c2 = sc.cos * sc.cos - sc.sin * sc.sin, s2 = N::scale(sc.sin * sc.cos, 2);
    const T sine = c2 * cd - s2 * sd;
    const T n1 = log(sc.cos / sc.sin);
    const double lever = (lead(half_angle) + 0x1p-37) / (lead(sc.sin) * lead(sc.cos));
    return {{sine, magnitude(lead(sine))}, {n1, magnitude(lead(n1)) + lever}};
  }
  const SinCos<T> sc = sincos(half_angle);
  const T c2 = sc.cos * sc.cos - sc.sin * sc.sin, s2 = N::scale(sc.sin * sc.cos, 2);
  const T sine = -(c2 * cd + s2 * sd);
  const T n1 = log(sc.sin / sc.cos);
  return {{sine, magnitude(lead(sine))}, {n1, magnitude(lead(n1)) + 1}};
}

// The fast path of angles() within 80 degrees, for a double or for lanes:
// n1 = gd^-1(A + delta) from its table (fast::isometric), the sine of A
// from the trigonometric one at the same table point: |A| = |A + delta|
// -+ delta, so its small angle is h -+ delta, formed exactly (delta is
// 2^-37.5; the angle stays within 2^-9 and a little). Within 2^-30 of
// the equator, where A + delta may not have A's sign, the sine takes its
// own reduction instead (angles_fast; the lanes leave it to the scalar
// steps): `angle` is |A|'s leading part, for that choice.
// A = pr.s + A_lo, and A + delta by one two-sum of the leading parts,
// the low parts added to its error without renormalising: the table
// point and the series' leading terms need only the leading part, and
// the series take the low part to first order (A's low part and
// delta's are each far below the larger of A and delta). n1 and the
// sine, on MT's longest path, then wait for one product and one sum
// where a dd product and a dd sum, each renormalised, took six steps.
template <class F>
struct NearAngles {
  DoubleDouble<F> sine, n1;
  F n1_size, angle;
  DoubleDouble<F> A;
};
template <class F>
[[gnu::always_inline]] inline NearAngles<F> angles_near(F lat) {
  using D = DoubleDouble<F>;
  const ExactPair<F> pr = two_prod(F(constant::radians_per_degree.a), lat);
  const F A_lo = mad(F(constant::radians_per_degree.b), lat, pr.e);
  const ExactPair<F> x = two_sum(pr.s, F(constant::delta.a));
  const fast::PointOf<F> p = fast::point_of(D{x.s, x.e + (A_lo + constant::delta.b)});
  const D n1 = fast::isometric_at(p);
  // The small angle's low part, too, unnormalised: up to 2^-52 of |A|
  // where its leading part may be 2^-9, so it is taken with its
  // derivative to h^2 (hl cos h), which small_angle leaves out for a
  // low part below its own leading part's unit.
  const F sd = select(p.negative, F(1), F(-1));
  const ExactPair<F> h = two_sum(p.hh, sd * constant::delta.a);
  const F hl = h.e + mad(sd, F(constant::delta.b), p.al);
  const TrigEntry<F> entry = trig_entry(p.k);
  const D turned = fast::rotate<true>(entry.sin, entry.cos,
                                      fast::small_angle(h.s, mad(-0.5 * (h.s * h.s), hl, hl)))
                       .sin;
  // x's error (below 2^-103 of A: A_lo's and the low parts' roundings,
  // proofs/forward_angle.g) moves n1 as much: it counts where A + delta
  // cancels, just south of the equator, n1 there down to 2^-95 where A
  // is 2^-37.5. bound::n1 (2^-68) times 2^-32 covers it 8 times over
  // (proofs/n1_total.g).
  return {select(p.negative, -turned, turned), n1, magnitude(n1.hi) + magnitude(pr.s) * 0x1p-32,
          magnitude(pr.s), D{pr.s, A_lo}};
}

// The fast path of angles(): the same forms, the table's sine and cosine,
// arctanh and logarithm.
[[gnu::always_inline]] inline Angles<dd> angles_fast(double lat) {
  if (magnitude(lat) <= 80) {
    NearAngles<double> a = angles_near(lat);
    if (!(a.angle >= 0x1p-30)) a.sine = fast::sin(a.A);
    return {{a.sine, magnitude(a.sine.hi)}, {a.n1, a.n1_size}};
  }
  const double cd_lo = constant::cos_delta.b, sd = constant::sin_delta.a;
  const double b = 90 - magnitude(lat);
  const dd half_angle = of<dd>(constant::radians_per_degree) * (0.5 * b);
  const dd angle = lat > 0 ? half_angle - of<dd>(constant::delta) : half_angle;
  const fast::SinCos sc = fast::sincos(angle);
  const dd c2 = sc.cos * sc.cos - sc.sin * sc.sin, s2 = Number<dd>::scale(sc.sin * sc.cos, 2);
  // cos(2z + delta) or cos(2u - delta), sin(delta) to a double (2^-106)
  const dd shift = Number<dd>::scale(s2 * sd, lat > 0 ? -1 : 1);
  const dd cosine = c2 + c2 * cd_lo + shift;
  if (lat > 0) {
    const dd n1 = fast::log_ratio(sc.cos, sc.sin);
    const double lever = (half_angle.hi + 0x1p-37) / (sc.sin.hi * sc.cos.hi);
    return {{cosine, magnitude(cosine.hi)}, {n1, magnitude(n1.hi) + lever}};
  }
  const dd n1 = fast::log_ratio(sc.sin, sc.cos);
  return {{-cosine, magnitude(cosine.hi)}, {n1, magnitude(n1.hi) + 1}};
}

// Whether phi lies in the band just below +90 where pi'/4 + x is already
// past pi/2: z = b pi'/360 - delta <= 0, decided in dd (exactly, but for
// a |z| under 2^-140, which no double b comes near) on every path.
inline bool past_the_pole(double lat) {
  if (!(lat > 89)) return false;  // (the band is 5.9e-10 degrees wide)
  const dd z = of<dd>(constant::radians_per_degree) * (0.5 * (90 - lat)) - of<dd>(constant::delta);
  return !(z.hi > 0);
}

struct SineAndN1 {
  double s, n1;
};

// s = sin(phi pi'/180) e and n1, for |phi| < 90 and not past the pole.
inline SineAndN1 sine_and_n1(double lat, double e) {
  if (!(magnitude(lat) >= tiny)) {
    // n1 is delta and A to far below its unit: the fast path decides it.
    const double n1 =
        correctly_rounded([&] { return angles_fast(lat).n1; },
                          [=](auto zero) { return angles<decltype(zero)>(lat).n1; }, bound::n1);
    if (lat == 0) return {lat * e, n1};  // s is +-0 exactly
    // Below 2^-800 degrees A's product and its error term, and s's, may
    // leave the normal range, and s rounded twice (to the dd's leading
    // part, then to the subnormal grid) is not s rounded once. sin A is A
    // to 2^-1600 of itself here, and e A the easting's form with e for K:
    // from lat scaled up, rounded, and scaled back as the easting is. The
    // 2^-1600 moves no rounding: e A pi'/180's odd part keeps pi'/3's 57
    // bits, so it is no midpoint (the easting's argument, rounding.hpp).
    const double l = lat * tiny_scale_up;
    const double s = scaled_back(easting_within(l, 0, e),
                                 [=](auto zero) { return easting_value<decltype(zero)>(l, 0, e); });
    return {s, n1};
  }
  double s = 0, n1 = 0;
  bool have_s = false, have_n1 = false;
  if constexpr (rounding != Rounding::accurate_only) {
    // One dd evaluation serves both fast paths.
    const Angles<dd> fast = angles_fast(lat);
    const dd fs = fast.sine.v * e;
    have_s = rounds(fs, magnitude(fs.hi) * bound::forward_s, &s);
    have_n1 = rounds(fast.n1.v, fast.n1.size * bound::n1, &n1);
    if (have_s && have_n1) return {s, n1};
  }
  const Angles<td> slow = angles<td>(lat);
  if (!have_s) {
    const td v = slow.sine.v * e;
    s = round_td(v, magnitude(v.a) * bound::accurate);
  }
  if (!have_n1) n1 = round_td(slow.n1.v, slow.n1.size * bound::accurate);
  return {s, n1};
}

// n2 = ln((1 - s)/(1 + s)) (0.5 e) + n1 = n1 - e atanh(s): the quotient is
// near 1 at every latitude near the equator, where its logarithm would
// cancel; 0.5 e is exact. n2 crosses zero 2.9e-10 degrees south of the
// equator, where the two terms cancel: both count in the size.
template <class T>
Value<T> n2_value(double n1, double s, double e) {
  const T correction = atanh_small(of<T>(s)) * e;
  const T v = of<T>(n1) - correction;
  return {v, magnitude(n1) + magnitude(lead(correction))};
}

// The fast path: n1 less e atanh(s)'s parts, the two leading ones by
// two-sums (exact in either order of size: the terms cancel just south of
// the equator) and the rest with the sums' errors, so that n2, on MT's
// longest path, follows s by two sums and the tail's few steps where the
// dd of e atanh(s) and then a dd sum would each renormalise in series.
template <class F>
inline Value<DoubleDouble<F>> n2_fast(F n1, F s, NotDeduced<F> e) {
  const fast::PartsOf<F> c = fast::e_atanh_parts(s, e);
  const ExactPair<F> u1 = two_sum(n1, -c.lead);
  const ExactPair<F> u2 = two_sum(u1.s, -c.next);
  // Ordered but where n2 cancels to below its low parts, whose sum's error
  // is then far inside the size's bound.
  const ExactPair<F> v = fast_two_sum(u2.s, (u1.e - c.rest) + u2.e);
  return {{v.s, v.e}, magnitude(n1) + magnitude(c.lead) + magnitude(c.next)};
}

inline double n2(double n1, double s, double e) {
  return correctly_rounded([&] { return n2_fast(n1, s, e); },
                           [=](auto zero) { return n2_value<decltype(zero)>(n1, s, e); },
                           bound::n2);
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_FORWARD_STEPS_HPP
