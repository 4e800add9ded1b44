// The double build's MT: the exact build's steps (exact/forward.hpp) in
// doubles, with the radius and the latitude's s and n1 by the double
// build's own forms. Within 1e-5 m of the correctly rounded values, not
// their bits.
#ifndef ORVANE_DOUBLE_FORWARD_HPP
#define ORVANE_DOUBLE_FORWARD_HPP

#include <cstdint>

#include "double/functions.hpp"
#include "exact/forward.hpp"

ORVANE_NAMESPACE_BEGIN
namespace working_double {

// C0 by its polynomial within 45 degrees, after the reduction of a
// parallel beyond 2^52 degrees (so that a parallel and its remainder
// agree); elsewhere the generic form in doubles.
inline double c0_step(double sp) {
  if (!parallel_in_reach(sp)) return sp - sp;
  return magnitude(sp) <= 45 ? c0_double(sp) : c0_value<double>(sp).v;
}

inline double k_step(const Ellipsoid &ell, double C0) {
  if (!(C0 - C0 == 0)) return C0;
  return k_double(ell, C0);
}

using orvane::ForwardRadius;

inline ForwardRadius forward_radius(double standardParallel, std::int32_t ellipsoid) {
  const Ellipsoid &ell = forward_ellipsoid(ellipsoid);
  return {&ell, working_double::k_step(ell, working_double::c0_step(standardParallel))};
}

// s and n1 within 80 degrees by the exact build's tables in doubles: n1
// from the table of gd^-1, the sine from the trigonometric one; the
// equator's n1, and beyond 80 degrees both, by the generic forms.
inline SineAndN1 sine_and_n1(double lat, double e) {
  if (lat == 0) return {lat * e, angles<double>(lat).n1.v};  // s is +-0 exactly
  if (magnitude(lat) <= 80) {
    const double A = constant::radians_per_degree.a * lat + constant::radians_per_degree.b * lat;
    return {sincos(A).sin * e, isometric_double(A + constant::delta.a)};
  }
  const Angles<double> a = angles<double>(lat);
  return {a.sine.v * e, a.n1.v};
}

inline void forward_point(const ForwardRadius &radius, double latitude, double longitude,
                          double centralMeridian, double *easting, double *northing) {
  forward_point_by<working_double::sine_and_n1>(radius, latitude, longitude, centralMeridian,
                                                easting, northing);
}

}  // namespace working_double
ORVANE_NAMESPACE_END

#endif  // ORVANE_DOUBLE_FORWARD_HPP
