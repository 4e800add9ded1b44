// What the header promises a host, grouped by behaviour. Expected values
// come from the exact evaluation of reference.cpp, from hand derivation, or
// from relations between calls; none from the library's own output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "reference.hpp"
#include "support.hpp"
#include "tolerances.hpp"

namespace {

using support::mt;
using support::mtinv;
using support::Pair;
using support::same_bits;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// pi' = 3.1415926536 and its excess over pi, from the definition.
constexpr double pi_p = 3.1415926536;
const double excess = 3.1415926536L - 3.14159265358979323846264338327950288L;

void expect_forward_matches_reference(double lat, double lon, double sp, double cm,
                                      std::int32_t code) {
  const reference::Result want = reference::MT(lat, lon, sp, cm, code);
  const Pair got = mt(lat, lon, sp, cm, code);
  EXPECT_NEAR(got.first, want.first, tol::point_metres(want.first));
  EXPECT_NEAR(got.second, want.second, tol::point_metres(want.second));
}

TEST(TypicalRequest, Wgs84At31North121EastForParallel30Meridian120) {
  const Pair en = mt(31, 121, 30, 120, ORVANE_WGS_84);
  const reference::Result want = reference::MT(31, 121, 30, 120, ORVANE_WGS_84);
  EXPECT_NEAR(en.first, want.first, tol::point_metres(want.first));
  EXPECT_NEAR(en.second, want.second, tol::point_metres(want.second));
  // By hand: K is the radius of the 30th parallel, a cos(phi0) / sqrt(1 -
  // e^2 sin^2(phi0)), and the easting is one degree of it.
  const double a = 6378137.0, b = 6356752.3142, e2 = 1 - (b / a) * (b / a);
  const double phi0 = 30 * pi_p / 180;
  const double K = a * std::cos(phi0) / std::sqrt(1 - e2 * std::sin(phi0) * std::sin(phi0));
  EXPECT_NEAR(en.first, K * pi_p / 180, 1e-8);

  const Pair back = mtinv(en.first, en.second, 30, 120, ORVANE_WGS_84);
  EXPECT_NEAR(back.first, 31, tol::roundtrip_degrees_wgs_84);
  EXPECT_NEAR(back.second, 121, tol::roundtrip_longitude_relative_wgs_84);
}

// Every code but 2 and 3 is Krassowsky 1940, in both directions.
TEST(EllipsoidCodes, EveryCodeButTwoAndThreeIsKrassowsky) {
  const std::int32_t others[] = {0,
                                 4,
                                 -1,
                                 5,
                                 100,
                                 std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
  const Pair f1 = mt(48.5, 17.25, 40, 15, ORVANE_KRASSOWSKY_1940);
  const Pair i1 = mtinv(-250000, 5500000, 40, 15, ORVANE_KRASSOWSKY_1940);
  for (std::int32_t code : others) {
    const Pair f = mt(48.5, 17.25, 40, 15, code), i = mtinv(-250000, 5500000, 40, 15, code);
    EXPECT_TRUE(same_bits(f.first, f1.first) && same_bits(f.second, f1.second)) << code;
    EXPECT_TRUE(same_bits(i.first, i1.first) && same_bits(i.second, i1.second)) << code;
  }
  for (std::int32_t code : {2, 3}) {
    EXPECT_NE(mt(48.5, 17.25, 40, 15, code).second, f1.second) << code;
    expect_forward_matches_reference(48.5, 17.25, 40, 15, code);
  }
}

TEST(StandardParallel, ZeroMakesKTheSemiMajorAxis) {
  const struct {
    std::int32_t code;
    double a;
  } table[] = {{1, 6378245.0}, {2, 6378140.0}, {3, 6378137.0}};
  for (const auto &row : table) {
    const double easting = mt(10, 12.5, 0, 2.5, row.code).first;
    EXPECT_NEAR(easting, row.a * 10 * pi_p / 180, 4e-16 * std::fabs(easting)) << row.code;
  }
}

TEST(StandardParallel, SignDoesNotMatter) {
  for (std::int32_t code : {1, 2, 3}) {
    for (double sp : {0.5, 30.0, 61.25, 89.0}) {
      const Pair n = mt(-33, 151, sp, 150, code), s = mt(-33, 151, -sp, 150, code);
      EXPECT_TRUE(same_bits(n.first, s.first) && same_bits(n.second, s.second)) << sp;
      const Pair in = mtinv(1e5, -4e6, sp, 150, code), is = mtinv(1e5, -4e6, -sp, 150, code);
      EXPECT_TRUE(same_bits(in.first, is.first) && same_bits(in.second, is.second)) << sp;
    }
  }
}

// From 2^52 on, every double is an integer and the parallel is taken
// modulo 360 first, sign kept (the header says so): the same bits as the
// remainder's own call, both ways. The remainders are exact integer
// arithmetic (Python's int(x) % 360).
TEST(StandardParallel, FromTwoToTheFiftyTwoTakenModulo360) {
  const struct {
    double sp, remainder;
  } table[] = {
      {0x1p52, 16},  {-0x1p52, -16}, {0x1.0000000000002p+52, 18},
      {1e17, 280},   {-1e17, -280},  {0x1.8000000000002p+54, 104},
      {0x1p1023, 8}, {DBL_MAX, 128},
  };
  for (const auto &row : table) {
    for (std::int32_t code : {1, 2, 3}) {
      const Pair f = mt(45, 10, row.sp, 0, code), want_f = mt(45, 10, row.remainder, 0, code);
      EXPECT_TRUE(same_bits(f.first, want_f.first) && same_bits(f.second, want_f.second))
          << std::hexfloat << row.sp;
      const Pair i = mtinv(1e5, 5e6, row.sp, 7, code),
                 want_i = mtinv(1e5, 5e6, row.remainder, 7, code);
      EXPECT_TRUE(same_bits(i.first, want_i.first) && same_bits(i.second, want_i.second))
          << std::hexfloat << row.sp;
    }
  }
}

// cos(pi'/2) is a tiny negative number, so K is too: the plane shrinks to
// almost nothing and flips, and MTinv with the same parallel undoes it.
TEST(StandardParallel, NinetyFlipsThePlaneAndStillRoundTrips) {
  for (double sp : {90.0, -90.0}) {
    const Pair en = mt(45, 10, sp, 0, ORVANE_KRASSOWSKY_1940);
    EXPECT_LT(en.first, 0);
    EXPECT_LT(en.second, 0);
    EXPECT_LT(std::fabs(en.second), 1e-3);
    expect_forward_matches_reference(45, 10, sp, 0, ORVANE_KRASSOWSKY_1940);
    const Pair back = mtinv(en.first, en.second, sp, 0, ORVANE_KRASSOWSKY_1940);
    EXPECT_NEAR(back.first, 45, tol::roundtrip_degrees_same_axes);
    EXPECT_NEAR(back.second, 10, 10 * tol::roundtrip_longitude_relative_same_axes);
  }
}

TEST(Forward, OriginIsOffsetNorthByQuarterPiExcess) {
  for (std::int32_t code : {1, 2, 3}) {
    const Pair en = mt(0, 37, 20, 37, code);
    EXPECT_TRUE(same_bits(en.first, 0.0)) << code;
    // ln tan(pi'/4) = 2 (pi'/4 - pi/4) to first order: K * excess / 2,
    // about three hundredths of a millimetre.
    const double K = reference::K(20, code, true);
    EXPECT_NEAR(en.second, K * excess / 2, 1e-9) << code;
    EXPECT_GT(en.second, 2e-5);
    EXPECT_LT(en.second, 4e-5);
  }
}

TEST(Forward, SignsAndSymmetry) {
  for (std::int32_t code : {1, 2, 3}) {
    for (double d : {1e-9, 0.5, 3.0, 179.0, 400.0}) {
      const double east = mt(12, 30 + d, 0, 30, code).first;
      const double west = mt(12, 30 - d, 0, 30, code).first;
      EXPECT_GT(east, 0);
      EXPECT_EQ(west, -east) << d;
    }
    EXPECT_LT(mt(-1e-6, 0, 0, 0, code).second, 0);
    EXPECT_LT(mt(-45, 0, 10, 0, code).second, 0);
    // Within about 2.9e-10 degrees south of the equator the pi'/4 offset
    // still keeps the northing positive.
    EXPECT_GT(mt(-1e-10, 0, 0, 0, code).second, 0);
    EXPECT_LT(mt(-1e-9, 0, 0, 0, code).second, 0);
  }
}

TEST(Forward, LongitudeDifferenceIsNotReduced) {
  const double e370 = mt(5, 370, 0, 0, ORVANE_WGS_84).first;
  const double e10 = mt(5, 10, 0, 0, ORVANE_WGS_84).first;
  EXPECT_NEAR(e370, 37 * e10, 1e-6);
  expect_forward_matches_reference(5, 370, 0, 0, ORVANE_WGS_84);
}

TEST(Forward, OneVariableForBothOutputsEndsHoldingTheNorthing) {
  double both = 0;
  MT(40, 5, &both, &both, 30, 0, ORVANE_WGS_84);
  EXPECT_TRUE(same_bits(both, mt(40, 5, 30, 0, ORVANE_WGS_84).second));
}

// The literal steps give NaN at +90 and NaN or a huge number at -90; the
// library gives the limits instead, and NaN beyond.
TEST(Forward, PolesAndBeyond) {
  const struct {
    double lat;
    double sp;
    double northing;
  } table[] = {
      {90, 30, inf},
      {-90, 30, -inf},
      {90, 90, -inf},  // K < 0 flips the sign, as everywhere else
      {-90, 90, inf},
      {90 - 1e-10, 0, inf},  // pi'/4 + phi/2 is already past pi/2
      {std::nextafter(90.0, 100.0), 0, nan},
      {std::nextafter(-90.0, -100.0), 0, nan},
      {135, 0, nan},
      {1e300, 0, nan},
      {inf, 0, nan},
      {-inf, 0, nan},
      {nan, 0, nan},
  };
  for (const auto &row : table) {
    const Pair en = mt(row.lat, 3, row.sp, 0, ORVANE_WGS_84);
    if (std::isnan(row.northing)) {
      EXPECT_TRUE(std::isnan(en.second)) << row.lat;
    } else {
      EXPECT_EQ(en.second, row.northing) << row.lat << " " << row.sp;
    }
    // The easting never depends on the latitude.
    EXPECT_TRUE(same_bits(en.first, mt(0, 3, row.sp, 0, ORVANE_WGS_84).first)) << row.lat;
  }
  // Just inside the poles the northing is finite and of the right sign.
  EXPECT_GT(mt(90 - 1e-9, 0, 0, 0, 1).second, 1e8);
  EXPECT_LT(mt(-90 + 1e-9, 0, 0, 0, 1).second, -1e8);
  EXPECT_TRUE(std::isfinite(mt(-90 + 1e-9, 0, 0, 0, 1).second));
}

// The +inf band below +90: the literal tangent turns negative where
// pi'/4 + phi/2 passes pi/2. At the last double outside the band the
// northing is finite and exact; from the first double inside it, +inf.
// The boundary comes from the 320-bit evaluation, by bisection over the
// doubles.
TEST(Forward, InfinityBandStartsWhereTheTangentTurns) {
  double outside = 90 - 1e-9, inside = 90;  // n1 finite at the first, not at the second
  ASSERT_TRUE(std::isfinite(reference::step::n1(outside).a));
  while (std::nextafter(outside, 90.0) < inside) {
    const double mid = outside + (inside - outside) / 2;
    const double probe = mid == outside ? std::nextafter(outside, 90.0) : mid;
    (std::isfinite(reference::step::n1(probe).a) ? outside : inside) = probe;
  }
  EXPECT_GT(90 - outside, 5.8e-10);
  EXPECT_LT(90 - outside, 5.9e-10);
  for (std::int32_t code : {1, 2, 3}) {
    const Pair below = mt(outside, 0, 30, 0, code);
    EXPECT_TRUE(std::isfinite(below.second)) << code;
    // (The double build forms the angle to the pole in doubles, which
    // there loses most of its bits: its bound does not reach this far.)
    if (!tol::double_build) {
      expect_forward_matches_reference(outside, 0, 30, 0, code);
    }
    EXPECT_EQ(mt(inside, 0, 30, 0, code).second, inf) << code;
    EXPECT_EQ(mt(inside, 0, 90, 0, code).second, -inf) << code;  // K < 0
  }
}

TEST(Forward, NonFiniteArgumentsFlowIntoTheirOutputs) {
  EXPECT_TRUE(std::isnan(mt(10, nan, 0, 0, 3).first));
  EXPECT_TRUE(std::isfinite(mt(10, nan, 0, 0, 3).second));
  EXPECT_TRUE(std::isnan(mt(10, 20, 0, nan, 3).first));
  const Pair sp = mt(10, 20, nan, 0, 3);
  EXPECT_TRUE(std::isnan(sp.first) && std::isnan(sp.second));
  EXPECT_EQ(mt(10, inf, 0, 0, 3).first, inf);
}

TEST(Inverse, EastingZeroGivesTheCentralMeridianExactly) {
  for (std::int32_t code : {1, 2, 3})
    for (double cm : {0.0, -77.125, 179.999})
      EXPECT_TRUE(same_bits(mtinv(0, 3e6, 25, cm, code).second, cm)) << code << " " << cm;
}

TEST(Inverse, NorthingZeroGivesTheHalfPiExcess) {
  for (std::int32_t code : {1, 2, 3}) {
    const double lat = mtinv(0, 0, 15, 0, code).first;
    // pi'/2 - 2 atan(1) = (pi' - pi)/2 rad, and one pass barely moves it.
    EXPECT_NEAR(lat, excess / 2 * 180 / pi_p, 1e-11) << code;
    const double want = reference::MTinv(0, 0, 15, 0, code).first;
    EXPECT_NEAR(lat, want, tol::point_degrees(want)) << code;
  }
}

TEST(Inverse, InfiniteAndHugeNorthings) {
  for (std::int32_t code : {1, 2, 3}) {
    // Exactly 90 as the definition gives it; a double build rounds once more.
    for (double northing : {inf, 1e300}) {
      const double lat = mtinv(0, northing, 0, 0, code).first;
      if (tol::double_build) {
        EXPECT_NEAR(lat, 90, tol::double_build_degrees);
      } else {
        EXPECT_EQ(lat, 90);
      }
    }
    // t = exp(+inf) = inf, and 2 atan(inf) is the true pi: pi'/2 - pi.
    const double south = mtinv(0, -inf, 0, 0, code).first;
    EXPECT_NEAR(south, (excess / 2 - 3.14159265358979323846 / 2) * 180 / pi_p, 1e-13);
    EXPECT_GT(south, -90);
    EXPECT_EQ(mtinv(0, -1e300, 0, 0, code).first, south);
    // t = exp(-northing/K) near the ends of the double range, both ways.
    for (double q : {-745.0, -699.0, -690.0, -40.0, 40.0, 690.0, 699.0, 709.0}) {
      const double northing = -q * reference::K(0, code, false);
      const double want = reference::MTinv(1e5, northing, 0, 0, code).first;
      EXPECT_NEAR(mtinv(1e5, northing, 0, 0, code).first, want, tol::point_degrees(want)) << q;
    }
    EXPECT_GT(mtinv(0, 6e7, 0, 0, code).first, 89.99);
    EXPECT_LT(mtinv(0, -6e7, 0, 0, code).first, -89.99);
  }
}

// The defined loop never ends on NaN; the library's does, and the NaN
// reaches the outputs it flows into.
TEST(Inverse, NonFiniteArgumentsReturnAndFlow) {
  const struct {
    double e, n, sp, cm;
    bool lat_nan, lon_nan;
  } table[] = {
      {1e5, nan, 30, 0, true, false},   {nan, 3e6, 30, 0, false, true},
      {1e5, 3e6, nan, 0, true, true},   {1e5, 3e6, inf, 0, true, true},
      {1e5, 3e6, 30, nan, false, true}, {nan, nan, nan, nan, true, true},
  };
  for (const auto &row : table) {
    const Pair ll = mtinv(row.e, row.n, row.sp, row.cm, ORVANE_WGS_84);
    EXPECT_EQ(std::isnan(ll.first), row.lat_nan) << row.e << " " << row.n << " " << row.sp;
    EXPECT_EQ(std::isnan(ll.second), row.lon_nan) << row.e << " " << row.n << " " << row.sp;
    if (!row.lat_nan) {
      EXPECT_TRUE(std::isfinite(ll.first));
    }
    if (!row.lon_nan) {
      EXPECT_TRUE(std::isfinite(ll.second));
    }
  }
  EXPECT_EQ(mtinv(inf, 3e6, 30, 0, ORVANE_WGS_84).second, inf);
  // Huge finite arguments return too.
  const Pair huge = mtinv(1e308, -1e308, 1e308, -1e308, -7);
  EXPECT_FALSE(std::fabs(huge.first) > 90);
}

// An infinite easting leaves the latitude as a zero easting gives it and
// makes the longitude infinite, with the sign of easting / K.
TEST(Inverse, InfiniteEastingLeavesTheLatitude) {
  for (std::int32_t code : {1, 2, 3}) {
    const double lat = mtinv(0, 4e6, 30, 10, code).first;
    const Pair east = mtinv(inf, 4e6, 30, 10, code), west = mtinv(-inf, 4e6, 30, 10, code);
    EXPECT_TRUE(same_bits(east.first, lat) && same_bits(west.first, lat)) << code;
    EXPECT_EQ(east.second, inf);
    EXPECT_EQ(west.second, -inf);
    EXPECT_EQ(mtinv(inf, 4e6, 90, 10, code).second, -inf);  // K < 0
  }
}

TEST(Inverse, OutputsWrittenLatitudeFirst) {
  double both = 0;
  MTinv(2e5, 4e6, &both, &both, 30, 100, ORVANE_WGS_84);
  EXPECT_TRUE(same_bits(both, mtinv(2e5, 4e6, 30, 100, ORVANE_WGS_84).second));
}

}  // namespace
