// The ellipsoid table, as each direction reads it.
#ifndef ORVANE_ELLIPSOID_HPP
#define ORVANE_ELLIPSOID_HPP

#include <cstdint>

#include "numeric/triple_double.hpp"

ORVANE_NAMESPACE_BEGIN

// One ellipsoid as one direction sees it: the semi-axes (metres) and the
// quantities that depend on them alone, e = sqrt(1 - r1 r1) with r1 = b/a,
// e'^2 = r2 r2 - 1 with r2 = a/b, and c = a a / b, each the double nearest
// the exact value of its step from the stored doubles before it. They are
// the same for every call, so they are constants here: the exact
// evaluation of those steps (320-bit MPFR, tests/reference.cpp) rounded to
// double, which EllipsoidTable.DerivedConstantsAreTheExactEvaluation
// checks.
struct Ellipsoid {
  double a, b;
  double e, ep2, c;
};

// The table. MTinv reads shorter semi-minor axes for IAG 1975 and WGS 84
// than MT does; that is part of the module's behaviour, kept on purpose.
constexpr Ellipsoid krassowsky_1940 = {6378245.0, 6356863.0188, 0x1.4f1b7f9c2232ep-4,
                                       0x1.b99db23e1f35bp-8, 0x1.869b4b9b65d06p+22};
constexpr Ellipsoid iag_1975_forward = {6378140.0, 6356755.2882, 0x1.4f21abffcbde8p-4,
                                        0x1.b9ae13d922f64p-8, 0x1.8699b29b97894p+22};
constexpr Ellipsoid iag_1975_inverse = {6378140.0, 6356755.0, 0x1.4f223fbf87e66p-4,
                                        0x1.b9af9beb7cf0ap-8, 0x1.8699b3c4b29cp+22};
constexpr Ellipsoid wgs_84_forward = {6378137.0, 6356752.3142, 0x1.4f21a3d398ebdp-4,
                                      0x1.b9adfe2939e5bp-8, 0x1.8699a680d2c2p+22};
constexpr Ellipsoid wgs_84_inverse = {6378137.0, 6356752.314, 0x1.4f21a3edd87bcp-4,
                                      0x1.b9adfe6ee10e8p-8, 0x1.8699a681078a3p+22};

// Codes 2 and 3 select IAG 1975 and WGS 84; every other value Krassowsky.
inline const Ellipsoid &forward_ellipsoid(std::int32_t code) {
  return code == 2 ? iag_1975_forward : code == 3 ? wgs_84_forward : krassowsky_1940;
}

inline const Ellipsoid &inverse_ellipsoid(std::int32_t code) {
  return code == 2 ? iag_1975_inverse : code == 3 ? wgs_84_inverse : krassowsky_1940;
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_ELLIPSOID_HPP
