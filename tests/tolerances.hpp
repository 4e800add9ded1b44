// Every tolerance the tests use, in one place, with the reason for it.
#ifndef ORVANE_TESTS_TOLERANCES_HPP
#define ORVANE_TESTS_TOLERANCES_HPP

#include <cfloat>
#include <cmath>

#include "cases.h"

namespace tol {

// Whether the library under test computes in doubles between the stored
// quantities (ORVANE_WORKING_PRECISION=double).
#if defined(ORVANE_TEST_DOUBLE_BUILD)
constexpr bool double_build = true;
#else
constexpr bool double_build = false;
#endif

// Against the exact evaluation of the defined steps, default build: the
// library's own accuracy promise, bit for bit.
constexpr double reference_ulps = ORVANE_REFERENCE_ULPS;
constexpr double reference_identical_share = ORVANE_REFERENCE_IDENTICAL_SHARE;
// The same, double build (cases.h).
constexpr double double_build_metres = ORVANE_DOUBLE_METRES;
constexpr double double_build_degrees = ORVANE_DOUBLE_DEGREES;
// One named point checked against the reference (typical request, edge
// cases): the per-output bound of either build.
inline double point_metres(double reference) {
  return double_build ? double_build_metres
                      : reference_ulps *
                            std::ldexp(DBL_EPSILON, std::ilogb(std::fmax(std::fabs(reference), 1)));
}
inline double point_degrees(double reference) {
  return double_build ? double_build_degrees
                      : reference_ulps *
                            std::ldexp(DBL_EPSILON, std::ilogb(std::fmax(std::fabs(reference), 1)));
}

// Against PROJ's Mercator, which uses the true pi. pi' = 3.1415926536
// exceeds it by 1.02e-11, moving the latitude in radians by that relative
// amount and pi'/4 by 2.55e-12 rad: together up to about 0.11 mm of
// northing at 60 degrees and 0.75 mm at 85, at most 0.07 mm of easting.
constexpr double proj_metres_to_60 = 0.15e-3;
constexpr double proj_metres_to_85 = 1e-3;
// Inverse against PROJ: the loop stops once a pass moves the latitude by
// at most 1e-8 rad; with a contraction of about e^2 per pass that leaves
// up to 7e-11 rad (4e-9 degrees), plus the pi' offsets above.
constexpr double proj_inverse_degrees = 1e-8;

// MTinv(MT(p)), codes with the same axes both ways: the defined loop stops
// once a pass moves the latitude by at most 1e-8 rad, and it contracts by
// e^2 cos^2(phi) per pass, which leaves up to 6.7e-11 rad (3.8e-9 degrees)
// near the equator, plus the pi'/4 and pi'/2 offsets (5.8e-10): the exact
// evaluation of the definition itself is 4.4e-9 off near 1.9 degrees.
constexpr double roundtrip_degrees_same_axes = 5e-9;
// WGS 84: b differs by 0.2 mm between the directions, which adds little.
constexpr double roundtrip_degrees_wgs_84 = 5e-9;
// IAG 1975: b differs by 0.29 m; the latitude moves poleward by up to
// about 3 dm on the ground.
constexpr double roundtrip_degrees_iag_1975 = 5e-6;
// The returned longitude difference, relative: for codes 2 and 3 it comes
// back scaled by K_forward/K_inverse, and dK/K = (1/2) d(e^2) sin^2(phi0)
// / (1 - e^2 sin^2(phi0)) with d(e^2) = 2 b db / a^2: up to 4.5e-8 for
// IAG 1975 (db = 0.2882 m) and 3.1e-11 for WGS 84 (db = 0.2 mm) as the
// standard parallel nears 90.
constexpr double roundtrip_longitude_relative_iag_1975 = 5e-8;
constexpr double roundtrip_longitude_relative_wgs_84 = 4e-11;
// Rounding only, for codes with the same axes both ways.
constexpr double roundtrip_longitude_relative_same_axes = 1e-14;

}  // namespace tol

#endif
