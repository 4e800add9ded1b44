// MTinv: Mercator easting/northing back to geodetic latitude/longitude.
//
// With t = exp(-northing / K), the latitude phi is the fixed point of
//
//   phi = pi'/2 - 2 atan(t * ((1 - e sin phi)/(1 + e sin phi))^(e/2)),
//
// started from the conformal latitude pi'/2 - 2 atan(t) and iterated until
// two successive values differ by at most 1e-8 rad. The map contracts by
// about e^2 per pass, so three or four passes suffice at mid-latitudes, one
// at the equator. The defined evaluation stores q = -northing/K, t, each
// phi, each s = e sin(phi) and each w, the latitude and the longitude as
// doubles; this file computes those same doubles with these rewritings:
//
//  - pi'/2 - 2 atan(w) = (pi'/2 - pi/2) + 2 atan((1 - w)/(1 + w)), from
//    pi/4 - atan(w) = atan((1 - w)/(1 + w)). The literal difference cancels
//    for w near 1, i.e. for every latitude near the equator, down to the
//    rounding of atan(w) (2^-64 absolute against a result of 1e-5 rad at
//    0.001 degrees). 1 - w is exact there, so the rewritten form is
//    relatively accurate.
//  - ((1 - s)/(1 + s))^(e/2) = exp(-e atanh(s)) (the quotient is near 1,
//    where the logarithm would cancel), summed as one power series in s
//    (kernel::weight).
//  - sin(phi) from w by algebra (sincos_from), stepped to the stored phi
//    through the cosine: no sine series per pass.
//
// Departure from the defined loop, which has no bound: the loop also ends
// after max_passes passes. The contraction makes that unreachable for a
// finite northing; it stops a runaway such as one of NaN's, which the
// comparison below already ends by failing.
#include <limits>

#include "ellipsoid.hpp"
#include "exact.hpp"
#include "kernels.hpp"
#include "orvane.h"

namespace {

using orvane::real;

constexpr real tolerance = ORVANE_REAL(1e-8);  // rad, between two passes
constexpr int max_passes = 64;

// Bounds on the relative error of t and w as first formed in `real`, for
// the rounding test of exact.hpp: exp_any and the weight are each within
// 4 units of 2^-64, with half a unit for the product with t
// (tests/test_internals.cpp); the bounds of 8 units leave about twice
// that. A wider bound sends more values to the pair arithmetic, each of
// which costs as much as a hundred first evaluations.
constexpr double t_error = 0x1p-61;
constexpr double w_error = 0x1p-61;

// t = exp(q), rounded once.
double exp_of(double q) {
  const real v = orvane::kernel::exp_any(q);
  if (!orvane::extended || orvane::exact::rounds_safely(v, t_error)) return double(v);
  return orvane::exact::round_to_double(orvane::exact::exp({q, 0}));
}

// w = ((1 - s)/(1 + s))^(e/2) * t, rounded once; the weight comes from
// its power series in s (kernel::weight_series), one polynomial in place
// of an atanh and an exp.
double next_w(double s, const orvane::Ellipsoid &ellipsoid, double t) {
  const real v = orvane::kernel::weight(ellipsoid.weight, s) * t;
  if (!orvane::extended || orvane::exact::rounds_safely(v, w_error)) return double(v);
  using namespace orvane::exact;
  return round_to_double(mul(exp_small(mul(atanh_small(s), -real(ellipsoid.e))), real(t)));
}

// pi'/2 - 2 atan(w), for w >= 0 or NaN; `eighth` as kernel::twice_atan_of_w
// takes it.
real latitude_from(double w, int eighth) {
  if (w > std::numeric_limits<double>::max()) {
    // w = +inf: (1 - w)/(1 + w) would be NaN, and nothing cancels here.
    return orvane::half_pi_p - 2 * std::atan(real(w));
  }
  return orvane::kernel::twice_atan_of_w(w, orvane::half_pi_excess, eighth);
}

// sin and cos of phi = pi'/2 - 2 atan(w) from w alone, with d = pi'/2 -
// pi/2 (cos d = 1 and sin d = d to 2^-75):
//   sin phi = ((1 - w)(1 + w) + 2 w d)/(1 + w^2),
//   cos phi = (2 w - (1 - w)(1 + w) d)/(1 + w^2).
// 1 - w is exact, so neither cancels near the equator. For huge w (phi
// near -90) both are divided through by w^2, so that w = inf gives the
// limits and w^2 cannot overflow.
orvane::kernel::SinCos sincos_from(double w) {
  const real d = orvane::half_pi_excess;
  if (w > 0x1p100) {
    const real v = 1 / real(w), inverse = 1 / (1 + v * v);
    return {(v * v - 1 + 2 * v * d) * inverse, (2 * v + (1 - v * v) * d) * inverse};
  }
  const real one_minus_w2 = (1 - real(w)) * (1 + real(w)), inverse = 1 / (1 + real(w) * w);
  return {(one_minus_w2 + 2 * real(w) * d) * inverse, (2 * real(w) - one_minus_w2 * d) * inverse};
}

// e sin(phi) from w alone, as sincos_from has it but with the one division
// last, for a double build's loop, which needs no cosine.
double e_sine_from(double w, double e) {
  if (w > 0x1p100) return double(sincos_from(w).sin * e);
  return (e * ((1 - w) * (1 + w)) + 2 * e * double(orvane::half_pi_excess) * w) / (1 + w * w);
}

// s = e sin(phi) for the stored phi, the double nearest phi_exact: the
// sine of phi_exact comes from w (above), and the step to the stored
// double, phi - phi_exact, at most half a unit of phi, is taken through
// the cosine (the second-order term is under 2^-100 of the sine).
double s_of(double phi, real phi_exact, double w, double e) {
  // The products with e come first: they do not wait for phi.
  const orvane::kernel::SinCos sc = sincos_from(w);
  return sc.sin * e + sc.cos * e * (phi - phi_exact);
}

// latitude = phi * 180 / pi', rounded once (in pairs where the first
// evaluation cannot decide; the product is exact there).
double degrees_of(double phi) {
  if (!orvane::extended) return real(phi) * 180 / orvane::pi_p;
  using namespace orvane::exact;
  // First in `real` (the product's rounding and the constant's, under
  // 2^-64), in pairs only where that cannot decide the double.
  const real v = phi * degrees_per_radian;
  if (rounds_safely(v, 0x1p-62)) return double(v);
  return round_to_double(mul(Pair{phi, 0}, degree_per_rad));
}

// longitude = easting / K * 180 / pi' + lambda0, rounded once: in pairs,
// since the sum with the central meridian would otherwise round a second
// time what the quotient had already rounded. Non-finite values keep the
// plain evaluation.
double longitude_of(double easting, double K, double centralMeridian) {
  if (!orvane::extended || !(std::fabs(easting) < double(orvane::exact::pair_range) * 0x1p-200 &&
                             std::fabs(K) > 0x1p-200 && std::fabs(centralMeridian) < 0x1p800)) {
    return real(easting) / K * 180 / orvane::pi_p + centralMeridian;
  }
  using namespace orvane::exact;
  // First in `real`: the angle within 2^-63 of its own size, the sum
  // rounded once more; in pairs only where that cannot decide the double.
  const real first = real(easting) / K * degrees_per_radian, v = first + centralMeridian;
  if (rounds_safely_within(v, (std::fabs(first) + std::fabs(v)) * 0x1p-61)) return double(v);
  const Pair angle = mul(div({easting, 0}, real(K)), degree_per_rad);
  return round_to_double(add(angle, {centralMeridian, 0}));
}

}  // namespace

extern "C" void ORVANE_CALL MTinv(double easting, double northing, double *latitude,
                                  double *longitude, double standardParallel,
                                  double centralMeridian, std::int32_t ellipsoid) {
  const orvane::Ellipsoid &table = orvane::inverse_ellipsoid(ellipsoid);
  const orvane::Shared p = orvane::prepare(table, standardParallel);

  // One operation on doubles: done in doubles, so rounded once.
  const double q = -northing / p.K;
  const double t = exp_of(q);
  int passes = 0;
  double phi;
  if (orvane::extended) {
    // The defined loop on the stored doubles phi and s, the sine of each
    // phi taken from its w.
    // The arctangent's table point for t serves every pass: w stays within
    // 0.7% of t, as the weight does of 1.
    const int eighth = orvane::kernel::atan_eighth_of_w(t);
    real exact = latitude_from(t, eighth);
    phi = double(exact);
    double w = t;
    real change;
    do {
      const double previous = phi;
      const double s = s_of(previous, exact, w, p.e);
      w = next_w(s, table, t);
      exact = latitude_from(w, eighth);
      phi = double(exact);
      change = std::fabs(real(phi) - previous);
    } while (change > tolerance && ++passes < max_passes);
  } else {
    // A double build iterates on w alone, with the sine of phi from w and
    // the change of phi from the two w values, phi - phi' = -2 atan((w -
    // w')/(1 + w w')), where atan of a change near 1e-8 is the change
    // itself to 1e-16 relative: one arctangent for the whole loop.
    double w = t;
    double change;
    do {
      const double previous = w;
      const double s = e_sine_from(previous, p.e);
      w = next_w(s, table, t);
      change = std::fabs(2 * (w - previous) / (1 + w * previous));
    } while (change > tolerance && ++passes < max_passes);
    phi = double(latitude_from(w, orvane::kernel::atan_eighth_of_w(w)));
  }

  *latitude = degrees_of(phi);
  *longitude = longitude_of(easting, p.K, centralMeridian);
}
