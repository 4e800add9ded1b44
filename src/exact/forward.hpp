// MT's steps: geodetic latitude/longitude to Mercator easting/northing.
//
//   easting  = (lambda - lambda0) K pi'/180
//   northing = K [ln tan(pi'/4 + phi/2) + (e/2) ln((1 - s)/(1 + s))],
//              s = e sin(phi), phi = latitude pi'/180,
//
// the isometric latitude of the ellipsoid scaled by the radius K of the
// standard parallel. The steps below are the definition's, in its order;
// each stored double is the correctly rounded value of its step
// (quantities.hpp).
//
// Departures from the literal steps, which give no meaningful northing
// there: latitude +90 gives +inf * sign(K), -90 gives -inf * sign(K), and
// so does every latitude in the band just below +90 where pi'/4 + phi/2
// already lies past pi/2 and the tangent turns negative; beyond +-90 or
// NaN gives NaN.
//
// In two parts: the radius, which depends on the standard parallel and the
// ellipsoid alone, and the point. MT takes both for every call; a loop
// over many points with one standard parallel and ellipsoid (the Python
// package's) may form the radius once, and gets the same bits.
#ifndef ORVANE_FORWARD_HPP
#define ORVANE_FORWARD_HPP

#include <cstdint>
#include <limits>

#include "exact/quantities.hpp"

ORVANE_NAMESPACE_BEGIN

struct ForwardRadius {
  const Ellipsoid *ell;
  double K;
};

inline ForwardRadius forward_radius(double standardParallel, std::int32_t ellipsoid) {
  const Ellipsoid &ell = forward_ellipsoid(ellipsoid);
  const double C0 = c0_step(standardParallel);
  return {&ell, k_step(ell, C0)};
}

// The point's steps, with s and n1 by `sine_and_n1_of` (the exact build's
// sine_and_n1; the double build has its own forms).
template <SineAndN1 (*sine_and_n1_of)(double, double)>
inline void forward_point_by(const ForwardRadius &radius, double latitude, double longitude,
                             double centralMeridian, double *easting, double *northing) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double K = radius.K;
  const double e = radius.ell->e;

  // Written before anything else: the easting is valid whatever the
  // latitude, and a caller passing one variable for both outputs ends
  // holding the northing.
  *easting = orvane::easting(longitude, centralMeridian, K);

  if (!(magnitude(latitude) < 90)) {
    *northing = magnitude(latitude) == 90 ? K * (latitude > 0 ? inf : -inf)
                                          : std::numeric_limits<double>::quiet_NaN();
    return;
  }
  if (past_the_pole(latitude)) {
    *northing = K * inf;
    return;
  }
  const SineAndN1 first = sine_and_n1_of(latitude, e);
  // The definition's steps store n1, then n2, then K n2 in the northing in
  // turn, the last reading what the one before stored: written as they are
  // (the compiler keeps only the last store).
  *northing = first.n1;
  *northing = n2(first.n1, first.s, e);
  *northing = K * *northing;  // one operation on doubles: rounded once
}

inline void forward_point(const ForwardRadius &radius, double latitude, double longitude,
                          double centralMeridian, double *easting, double *northing) {
  forward_point_by<sine_and_n1>(radius, latitude, longitude, centralMeridian, easting, northing);
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_FORWARD_HPP
