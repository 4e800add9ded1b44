// MT: geodetic latitude/longitude to Mercator easting/northing.
//
//   easting  = (lambda - lambda0) * K * pi'/180
//   northing = K * [ln tan(pi'/4 + phi/2) + (e/2) ln((1 - s)/(1 + s))],
//              s = e sin(phi), phi = latitude * pi'/180,
//
// the isometric latitude of the ellipsoid scaled by the radius K of the
// standard parallel. The definition stores as doubles: the easting; s;
// n1 = ln tan(pi'/4 + phi/2); n2 = n1 + (e/2) ln((1 - s)/(1 + s)); and the
// northing K * n2. This file computes those same doubles, but not with the
// literal formulas where they are ill-conditioned:
//
//  - ln tan(pi'/4 + x), x = phi/2. Near the equator tan is near 1 and the
//    rounding of the sum pi'/4 + x alone costs about 2^-64/|x| relative
//    (some thirty units of a double at 0.001 degrees); near the poles the
//    tangent's argument is near pi/2 or 0 and its rounding costs
//    2^-64/(distance to it). So x is formed in pairs (exact.hpp), and with
//    y = x + (pi'/4 - pi/4) the value is
//      2 atanh(tan y)            for |y| <= pi/8,
//      -ln tan(pi/4 - y)         towards the north pole,
//      ln tan(pi'/4 + x)         towards the south pole,
//    each with the argument's low part added through the derivative, and
//    the tangent taken as sine over cosine, whose pair also gives
//    sin(phi): each form is well-conditioned where it is used.
//  - ln((1 - s)/(1 + s)) = -2 atanh(s): the quotient is near 1 for every
//    latitude near the equator, where the logarithm would cancel.
//
// Departures from the literal steps, which give no meaningful northing
// there: latitude +90 gives +inf * sign(K), -90 gives -inf * sign(K), and
// so does every latitude between 90 - 5.85e-10 and 90, where pi'/4 + x
// already lies past pi/2 and tan turns negative; beyond +-90 or NaN gives
// NaN.
#include <limits>

#include "ellipsoid.hpp"
#include "exact.hpp"
#include "kernels.hpp"
#include "orvane.h"

namespace {

using orvane::real;
using orvane::exact::Pair;

// n1 = ln tan(pi'/4 + x), x being half the latitude in radians, and
// sin 2x, the sine of the latitude, for |latitude| < 90. One sine and
// cosine pair serves both. With d = pi'/4 - pi/4 (so x = y - d), to within
// d^2 = 6.5e-24 relative:
//   sin 2x = sin 2y - 2d cos 2y = 2 S C - 2d (C^2 - S^2),
// with S, C the sine and cosine of y, and likewise near the poles from
// those of z = pi/4 - y or u = pi/4 + y; no form cancels where it is used.
struct Isometric {
  real n1;
  real sine;
};

Isometric isometric_latitude(double latitude) {
  using namespace orvane::exact;
  using orvane::kernel::sincos_near;
  constexpr real d = orvane::quarter_pi_excess;
  constexpr real inf = std::numeric_limits<real>::infinity();
  constexpr real eighth_pi = ORVANE_REAL(0.392699081698724154807830422909937861);
  const real half = real(0.5) * latitude;
  const Pair x = mul(Pair{half, 0}, rad_per_degree);
  const Pair quarter{orvane::quarter_pi_p_hi, orvane::quarter_pi_p_lo};
  const Pair y = add(x, {d, 0});
  if (std::fabs(y.hi) <= eighth_pi) {
    const orvane::kernel::SinCos sc = sincos_near(std::fabs(y.hi));
    const real S = y.hi < 0 ? -sc.sin : sc.sin, C = sc.cos;
    // d/dy 2 atanh(tan y) = 2 (1 + t^2)/(1 - t^2); the low part of y is
    // 2^-64 of it, so the correction needs doubles only.
    const double dt = double(S) / double(C);
    const real n1 = orvane::kernel::twice_atanh_ratio(S, C) +
                    real(2 * double(y.lo) * (1 + dt * dt) / (1 - dt * dt));
    return {n1, 2 * S * C - 2 * d * (C * C - S * S)};
  }
  if (y.hi > 0) {
    // pi/4 - y = pi'/4 - x - (pi'/2 - pi/2); at or below zero the sum is
    // past the pole already. ln tan(pi/4 + y) = -ln tan z, d/dz ln tan z =
    // (1 + t^2)/t, and sin 2x = cos 2(z + d).
    const Pair z = add(add(quarter, neg(x)), {-orvane::half_pi_excess, 0});
    if (!(z.hi > 0)) return {inf, 1};
    const orvane::kernel::SinCos sc = sincos_near(z.hi);
    const real t = sc.sin / sc.cos;
    const double dt = double(t);
    const real n1 = -orvane::kernel::log_positive(t) - real(double(z.lo) * (1 + dt * dt) / dt);
    return {n1, (sc.cos * sc.cos - sc.sin * sc.sin) - 4 * d * sc.sin * sc.cos};
  }
  // u = pi/4 + y = pi'/4 + x; ln tan(pi/4 + y) = ln tan u, and
  // sin 2x = -cos 2(u - d).
  const Pair u = add(quarter, x);
  if (!(u.hi > 0)) return {-inf, -1};
  const orvane::kernel::SinCos sc = sincos_near(u.hi);
  const real t = sc.sin / sc.cos;
  const double dt = double(t);
  const real n1 = orvane::kernel::log_positive(t) + real(double(u.lo) * (1 + dt * dt) / dt);
  return {n1, -((sc.cos * sc.cos - sc.sin * sc.sin) + 4 * d * sc.sin * sc.cos)};
}

// The same for 1e-6 <= |latitude| <= 89.9 in the default build, shaped for
// the x87's latencies: pi'/180 = r1 + r2 with r1 of eight bits, so that
// (latitude/2) r1 is exact and x comes without a split product; the sine
// and cosine from sincos_small; 2 atanh(tan y) and the logarithms of the
// polar forms each with one x87 division (twice_atanh_tan, log_ratio);
// the derivative corrections in doubles. Within 1e-6 degrees of the
// equator y = x + d could cancel, and within 0.1 of the poles the angle
// needs x to more than r2's rounding gives: there, the general form.
Isometric isometric_latitude_extended(double latitude) {
  using namespace orvane::exact;
  using namespace orvane::kernel;
  constexpr real d = orvane::quarter_pi_excess;
  constexpr double r1 = 0x1.1ep-6;
  constexpr real r2 = (real(rad_per_degree.hi) - r1) + real(rad_per_degree.lo);
  const real half = 0.5 * latitude;
  const real xa = half * r1, xb = half * r2;
  const Pair y = two_sum(xa, xb + d);
  // y in doubles (2^-52 relative, enough for the tails), from the latitude
  // rather than from the x87.
  const double yd = 0.5 * latitude * rad_per_degree.hi + double(d);
  if (std::fabs(yd) <= 0.39269908169872414) {  // pi/8
    const SinCosBoth sc = sincos_small(y.hi, yd);
    // d/dy 2 atanh(tan y) = 2/cos 2y.
    const double correction = 2 * double(y.lo) / (sc.cosd * sc.cosd - sc.sind * sc.sind);
    return {twice_atanh_tan(sc, yd) + correction,
            2 * sc.sin * sc.cos - 2 * d * (sc.cos * sc.cos - sc.sin * sc.sin)};
  }
  // z = pi/4 - y = (pi'/4 - x) - (pi'/2 - pi/2), or u = pi/4 + y = pi'/4 +
  // x, both from the distance to the pole in degrees, b = 90 - |latitude|
  // (exact): z = (b/2) pi'/180 - (pi'/2 - pi/2) in the north, u = (b/2)
  // pi'/180 in the south. Formed so, the angle keeps its relative accuracy
  // at any x87 precision, also where the host has set double precision
  // and (b/2) r1 is not exact. d/dz ln tan z = 1/(sin z cos z). The two
  // hemispheres share one sequence, with sigma = +-1, rather than a branch
  // that would follow the data.
  const double sigma = latitude > 0 ? 1.0 : -1.0, pole = latitude > 0 ? 1.0 : 0.0;
  const real b = 0.5 * (90 - std::fabs(latitude));
  const Pair z = fast_two_sum(b * r1, b * r2 - pole * orvane::half_pi_excess);
  const SinCosBoth sc = sincos_small(z.hi, double(z.hi));
  const real n1 = log_ratio(sc) - real(double(z.lo) / (sc.sind * sc.cosd));
  const real c2 = sc.cos * sc.cos - sc.sin * sc.sin, s2 = 4 * d * sc.sin * sc.cos;
  return {n1 * sigma, c2 * sigma - s2};
}

// The same for |latitude| <= 89.9 in a double build, where a well-conditioned
// form in doubles is enough: with h = pi'/2 - pi/2, ln tan(pi'/4 + phi/2) =
// gd^-1(phi + h), the inverse Gudermannian, odd in its argument, which is
// taken at a = |phi| +- h: as atanh(sin a) = log1p(2 sin a/(1 - sin a))/2
// up to 45 degrees, which keeps the relative accuracy near the equator,
// and as ln((1 + sin a)/cos a) beyond, where the cosine keeps its own
// (sincos_of_degrees). Neither cancels. sin a and cos a follow from
// those of |phi| to within h^2 = 2.6e-23.
Isometric isometric_latitude_double(double latitude) {
  const orvane::kernel::SinCos sc = orvane::exact::sincos_of_degrees(latitude);
  const real h = latitude < 0 ? -orvane::half_pi_excess : orvane::half_pi_excess;
  const real S = sc.sin + h * sc.cos, C = sc.cos - h * sc.sin;
  const real n1 =
      std::fabs(latitude) <= 45 ? std::log1p(2 * S / (1 - S)) / 2 : std::log((1 + S) / C);
  return latitude < 0 ? Isometric{-n1, -sc.sin} : Isometric{n1, sc.sin};
}

// easting = (lambda - lambda0) * K * pi' / 180, rounded once: in pairs
// where the first evaluation cannot decide, since the plain evaluation
// rounds four times before the final rounding to double.
double easting_of(double longitude, double centralMeridian, double K) {
  // The pairs need every intermediate below 2^900: a cheap bound first
  // (NaN and infinities fail it too).
  if (!orvane::extended || !(std::fabs(longitude - centralMeridian) * std::fabs(K) <
                             double(orvane::exact::pair_range))) {
    return (real(longitude) - centralMeridian) * K * orvane::pi_p / 180;
  }
  using namespace orvane::exact;
  // First in `real`: three roundings and the constant's, under 2^-63 in
  // all; the pairs only where that cannot decide the double.
  const real v = (real(longitude) - centralMeridian) * K * radians_per_degree;
  if (rounds_safely(v, 0x1p-61)) return double(v);
  return round_to_double(mul(mul(two_sum(longitude, -centralMeridian), real(K)), rad_per_degree));
}

}  // namespace

extern "C" void ORVANE_CALL MT(double latitude, double longitude, double *easting, double *northing,
                               double standardParallel, double centralMeridian,
                               std::int32_t ellipsoid) {
  const orvane::Shared p = orvane::prepare(orvane::forward_ellipsoid(ellipsoid), standardParallel);

  // Written before anything else: the easting is valid whatever the
  // latitude, and a caller passing one variable for both outputs ends
  // holding the northing.
  *easting = easting_of(longitude, centralMeridian, p.K);

  double n1, s;
  if (!(std::fabs(latitude) < 90)) {
    if (!(std::fabs(latitude) == 90)) {
      *northing = std::numeric_limits<double>::quiet_NaN();
      return;
    }
    n1 = latitude > 0 ? std::numeric_limits<double>::infinity()
                      : -std::numeric_limits<double>::infinity();
    s = orvane::kernel::sin_half(latitude * orvane::pi_p / 180) * p.e;
  } else {
    const double a = std::fabs(latitude);
    const Isometric iso = !(a <= 89.9)        ? isometric_latitude(latitude)
                          : !orvane::extended ? isometric_latitude_double(latitude)
                          : a >= 1e-6         ? isometric_latitude_extended(latitude)
                                              : isometric_latitude(latitude);
    n1 = iso.n1;
    s = iso.sine * p.e;
  }
  // (e/2) ln((1 - s)/(1 + s)) = -e atanh(s); the product 0.5 * e of the
  // defined form is exact, so this is the same value.
  const double n2 = -orvane::kernel::atanh_small(s) * p.e + n1;
  *northing = p.K * n2;  // one operation: in doubles, rounded once
}
