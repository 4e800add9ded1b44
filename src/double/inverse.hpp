// The double build's MTinv: the longitude and q by products with 1/K, the
// latitude's loop by the double build's forms (forms.hpp) where t lies
// within 2^-900 .. 2^499, else the defined loop in doubles. Within 1e-12
// degrees of the correctly rounded values, not their bits.
#ifndef ORVANE_DOUBLE_INVERSE_HPP
#define ORVANE_DOUBLE_INVERSE_HPP

#include <cstdint>

#include "double/forms.hpp"
#include "double/forward.hpp"
#include "exact/inverse.hpp"

ORVANE_NAMESPACE_BEGIN
namespace working_double {

struct InverseRadius {
  const Ellipsoid *ell;
  const WeightPolynomial *weight;
  double inverse_K;  // divisions by K as products with 1/K
};

inline InverseRadius inverse_radius(double standardParallel, std::int32_t ellipsoid) {
  const Ellipsoid &ell = inverse_ellipsoid(ellipsoid);
  const double C0 = working_double::c0_step(standardParallel);
  return {&ell, &inverse_weight(ellipsoid), inverse_k_double(ell, C0)};
}

inline double latitude_of_q(double q, double e, const WeightPolynomial &weight) {
  const double t = t_step(q);
  if (!(t >= 0x1p-900 && t <= 0x1p499)) return literal_loop(t, e);
  const double phi0 = magnitude(q) <= 4 ? phi0_double(q) : phi_value<double>(t).v;
  return latitude_loop_double(t, phi0, e, weight, max_passes);
}

inline void inverse_point(const InverseRadius &radius, double easting, double northing,
                          double centralMeridian, double *latitude, double *longitude) {
  const double e = radius.ell->e;
  const double lon = easting * radius.inverse_K * constant::degrees_per_radian.a + centralMeridian;
  const double q = -northing * radius.inverse_K;
  const double phi = latitude_of_q(q, e, *radius.weight);
  *latitude = orvane::latitude(phi);
  *longitude = lon;
}

}  // namespace working_double
ORVANE_NAMESPACE_END

#endif  // ORVANE_DOUBLE_INVERSE_HPP
