// The ellipsoid table and the quantities that MT and MTinv derive from the
// ellipsoid and the standard parallel, afresh on every call.
#ifndef ORVANE_ELLIPSOID_HPP
#define ORVANE_ELLIPSOID_HPP

#include <cmath>
#include <cstdint>

#include "exact.hpp"
#include "precision.hpp"

namespace orvane {

// The semi-axes of one ellipsoid, metres.
struct Axes {
  double a;
  double b;
};

// The table. MTinv reads shorter semi-minor axes for IAG 1975 and WGS 84
// than MT does; that is part of the module's behaviour, kept on purpose.
constexpr Axes krassowsky_1940{6378245.0, 6356863.0188};
constexpr Axes iag_1975_forward{6378140.0, 6356755.2882};
constexpr Axes iag_1975_inverse{6378140.0, 6356755.0};
constexpr Axes wgs_84_forward{6378137.0, 6356752.3142};
constexpr Axes wgs_84_inverse{6378137.0, 6356752.314};

// Codes 2 and 3 select IAG 1975 and WGS 84; every other value Krassowsky.
inline Axes forward_axes(std::int32_t code) {
  return code == 2 ? iag_1975_forward : code == 3 ? wgs_84_forward : krassowsky_1940;
}

inline Axes inverse_axes(std::int32_t code) {
  return code == 2 ? iag_1975_inverse : code == 3 ? wgs_84_inverse : krassowsky_1940;
}

// What the two directions need of the ellipsoid and the projection.
struct Shared {
  double e;  // first eccentricity
  double K;  // radius of the standard parallel, metres
};

// C0, e, e'^2, c and K, in this order, each stored as a double.
// K = c / sqrt(1 + e'^2 C0^2) * C0 is the prime-vertical radius at the
// standard parallel, written with the polar radius c so that it needs no
// sine, times the parallel's cosine. Every one of them is rounded once
// (exact.hpp): they scale every output, and MTinv amplifies a last-bit
// change of any into its latitude.
inline Shared prepare(Axes axes, double standardParallel) {
  const double C0 = exact::cos_of_degrees(standardParallel);
  const double r1 = axes.b / axes.a;  // one operation: rounded once, in doubles
  const double e = exact::eccentricity(r1);
  const double r2 = axes.a / axes.b;
  const double ep2 = exact::square_minus_one(r2);
  const double c = exact::square_over(axes.a, axes.b);
  const double K = exact::parallel_radius(c, ep2, C0);
  return {e, K};
}

}  // namespace orvane

#endif  // ORVANE_ELLIPSOID_HPP
