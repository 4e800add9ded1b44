// What the header promises of a conversion there and back: per code, the
// longitude's scale for codes 2 and 3, the loop's stop. Expected values
// come from the exact evaluation of reference.cpp or from hand derivation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "reference.hpp"
#include "support.hpp"
#include "tolerances.hpp"

namespace {

using support::mt;
using support::mtinv;
using support::Pair;

// pi' = 3.1415926536, from the definition.
constexpr double pi_p = 3.1415926536;

// MTinv(MT(p)): exact up to rounding and the loop's stop for the codes
// with the same axes both ways; displaced by the shorter inverse axis for
// codes 2 and 3.
TEST(RoundTrip, PerCode) {
  const struct {
    std::int32_t code;
    double degrees;
    double longitude_relative;
  } codes[] = {
      {1, tol::roundtrip_degrees_same_axes, tol::roundtrip_longitude_relative_same_axes},
      {0, tol::roundtrip_degrees_same_axes, tol::roundtrip_longitude_relative_same_axes},
      {3, tol::roundtrip_degrees_wgs_84, tol::roundtrip_longitude_relative_wgs_84},
      {2, tol::roundtrip_degrees_iag_1975, tol::roundtrip_longitude_relative_iag_1975},
  };
  const double lats[] = {-85, -60, -33.3, -10, -1e-3, 0, 1e-7, 0.5, 20, 45, 71.5, 85, 89.9};
  const double sps[] = {0, 30, -52.5};
  for (const auto &c : codes) {
    double iag_largest = 0;
    for (double sp : sps) {
      for (double lat : lats) {
        const double cm = 20, lon = 20 + 100.5;
        const Pair en = mt(lat, lon, sp, cm, c.code);
        const Pair ll = mtinv(en.first, en.second, sp, cm, c.code);
        EXPECT_NEAR(ll.first, lat, c.degrees) << c.code << " " << sp << " " << lat;
        EXPECT_NEAR(ll.second - cm, lon - cm, c.longitude_relative * (lon - cm))
            << c.code << " " << sp << " " << lat;
        if (c.code == 2) {
          // The shorter b moves the latitude poleward (or leaves it).
          if (lat > 1 && lat < 86) {
            EXPECT_GE(ll.first, lat);
          }
          if (lat < -1 && lat > -86) {
            EXPECT_LE(ll.first, lat);
          }
          iag_largest = std::fmax(iag_largest, std::fabs(ll.first - lat));
        }
        if (sp == 0 && c.code != 1 && c.code != 0) {
          // K = a both ways: the longitude comes back up to rounding.
          EXPECT_NEAR(ll.second, lon, 1e-13);
        }
      }
    }
    if (c.code == 2) {
      EXPECT_GT(iag_largest, 1e-6);  // the displacement is real
    }
  }
}

// Found by the fuzzer: at -1.866 degrees the round trip is 4.3e-9 degrees
// off, three times the 1.5e-9 first documented. That is the defined loop
// (the exact evaluation gives the same), not a fault of the library: it
// guards the documented bound, and that the loop still stops where the
// definition stops it rather than iterating to full convergence.
// Codes 2 and 3 read shorter semi-minor axes in MTinv, so the two
// directions' K differ and the longitude difference comes back scaled by
// their ratio, most as the standard parallel nears 90: by hand, the
// inverse's larger e^2 makes its K larger by
// dK/K = (1/2) d(e^2) sin^2(phi0) / (1 - e^2 sin^2(phi0)),
// d(e^2) = 2 b db / a^2, about 4.5e-8 (code 2) and 3.1e-11 (code 3), and
// the longitude difference smaller by as much.
TEST(RoundTrip, LongitudeScalesWithTheParallelForCodesTwoAndThree) {
  const struct {
    std::int32_t code;
    double a, b, db, bound;
  } table[] = {{2, 6378140.0, 6356755.0, 0.2882, tol::roundtrip_longitude_relative_iag_1975},
               {3, 6378137.0, 6356752.314, 0.0002, tol::roundtrip_longitude_relative_wgs_84}};
  for (const auto &row : table) {
    for (double sp : {0.0, 45.0, 89.0, 89.999}) {
      const double d = 2.5;
      const Pair en = mt(10, d, sp, 0, row.code);
      const double back = mtinv(en.first, en.second, sp, 0, row.code).second;
      const double relative = (back - d) / d;
      const double s2 = std::sin(sp * pi_p / 180) * std::sin(sp * pi_p / 180);
      const double e2 = 1 - (row.b / row.a) * (row.b / row.a);
      const double by_hand = 0.5 * (2 * row.b * row.db / (row.a * row.a)) * s2 / (1 - e2 * s2);
      EXPECT_NEAR(relative, -by_hand, 0.02 * by_hand + 1e-15) << row.code << " " << sp;
      EXPECT_LE(std::fabs(relative), row.bound) << row.code << " " << sp;
    }
  }
}

TEST(RoundTrip, LoopStopNearTwoDegreesSouth) {
  const double lat = -0x1.ddb7eae861ep+0;
  for (std::int32_t code : {0, 3}) {
    const Pair en = mt(lat, 0, 0, 0, code);
    const Pair ll = mtinv(en.first, en.second, 0, 0, code);
    EXPECT_NEAR(ll.first, lat, tol::roundtrip_degrees_same_axes) << code;
    EXPECT_GT(std::fabs(ll.first - lat), 3e-9) << code;
    const reference::Result want = reference::MTinv(en.first, en.second, 0, 0, code);
    EXPECT_NEAR(ll.first, want.first, tol::point_degrees(want.first)) << code;
  }
}

}  // namespace
