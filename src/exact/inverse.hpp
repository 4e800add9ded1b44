// MTinv's steps: Mercator easting/northing back to geodetic latitude/longitude.
//
// With t = exp(-northing / K), the latitude phi is the fixed point of
//
//   phi = pi'/2 - 2 atan(t ((1 - e sin phi)/(1 + e sin phi))^(e/2)),
//
// started from the conformal latitude pi'/2 - 2 atan(t) and iterated until
// two successive values differ by at most 1e-8 rad. The map contracts by
// about e^2 per pass, so three or four passes suffice at mid-latitudes, one
// at the equator. The steps below are the definition's, in its order;
// each stored double is the correctly rounded value of its step
// (quantities.hpp), and the stop test compares the exact difference.
//
// Departure from the defined loop, which has no bound: it also ends after
// max_passes passes. The contraction makes that unreachable for a finite
// northing; it stops a runaway, which NaN's failing comparison already
// ends.
//
// In two parts, as MT's (forward.hpp): the radius, from the standard
// parallel and the ellipsoid alone, and the point.
#ifndef ORVANE_INVERSE_HPP
#define ORVANE_INVERSE_HPP

#include <cstdint>

#include "exact/quantities.hpp"

ORVANE_NAMESPACE_BEGIN

constexpr int max_passes = 64;

struct InverseRadius {
  const Ellipsoid *ell;
  double K;
};

inline InverseRadius inverse_radius(double standardParallel, std::int32_t ellipsoid) {
  const Ellipsoid &ell = inverse_ellipsoid(ellipsoid);
  return {&ell, k_step(ell, c0_step(standardParallel))};
}

// The defined loop as it is written, every quantity correctly rounded:
// for the t that the fast loops do not take (below 2^-900 or above 2^499),
// and the whole loop of the accurate-only test build.
inline double literal_loop(double t, double e) {
  double phi = phi_step(t);
  int passes = 0;
  double previous;
  do {
    previous = phi;
    const double s = inverse_s(previous, e);
    const double w = w_step(s, e, t);
    phi = phi_step(w);
  } while (beyond_tolerance(phi, previous) && ++passes < max_passes);
  return phi;
}

// The latitude from q: most latitudes start from q, alongside t; the rest
// from t.
inline double latitude_exact(double q, double e) {
  if constexpr (rounding == Rounding::accurate_only) return literal_loop(t_step(q), e);
  if (from_q(q)) return latitude_loop_near(q, e, max_passes);
  const double t = t_step(q);
  if (!(t >= 0x1p-900 && t <= 0x1p499)) return literal_loop(t, e);
  return latitude_loop(t, e, max_passes);
}

inline void inverse_point(const InverseRadius &radius, double easting, double northing,
                          double centralMeridian, double *latitude, double *longitude) {
  const double e = radius.ell->e;
  const double K = radius.K;

  // The longitude needs only K: formed first, so that it overlaps the
  // latitude's loop; both are written at the end, latitude first.
  const double lon = orvane::longitude(easting, K, centralMeridian);

  const double q = -northing / K;  // one operation on doubles: rounded once
  const double phi = latitude_exact(q, e);

  *latitude = orvane::latitude(phi);
  *longitude = lon;
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_INVERSE_HPP
