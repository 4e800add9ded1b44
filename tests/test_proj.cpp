// Agreement with PROJ's ellipsoidal Mercator, an independent
// implementation of the same projection. PROJ uses the true pi, so the two
// differ by the pi' offsets (see tolerances.hpp), not bitwise.
#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "support.hpp"
#include "tolerances.hpp"

namespace {

// Checks the library's forward and inverse Mercator against PROJ over grids of ellipsoids,
// standard parallels and points. An Ellipsoid ties a library code to the axes PROJ must be given
// for it; a Proj built from one holds that projection for the points beneath it. Each point then
// goes through both implementations, in degrees and metres, and the two outputs are compared
// separately.
struct Ellipsoid {
  std::int32_t code;
  double a, b;  // MT's axes
};
constexpr Ellipsoid ellipsoids[] = {
    {ORVANE_KRASSOWSKY_1940, 6378245.0, 6356863.0188},
    {ORVANE_IAG_1975, 6378140.0, 6356755.2882},
    {ORVANE_WGS_84, 6378137.0, 6356752.3142},
};

class Proj {
 public:
  // A failed proj_create leaves pj_ null, so ok() must be asserted before forward() or inverse().
  Proj(const Ellipsoid &el, double sp, double cm) {
    char text[256];
    // 17 significant digits bring each double back unchanged; plain %g would turn 6356863.0188
    // into 6356860, 3 m off.
    std::snprintf(text, sizeof text,
                  "+proj=merc +over +lat_ts=%.17g +lon_0=%.17g +a=%.17g +b=%.17g", sp, cm, el.a,
                  el.b);
    ctx_ = proj_context_create();
    pj_ = proj_create(ctx_, text);
  }
  ~Proj() {
    // The projection goes before the context it was created in.
    if (pj_) proj_destroy(pj_);
    proj_context_destroy(ctx_);
  }
  bool ok() const { return pj_ != nullptr; }
  support::Pair forward(double lat, double lon) const {
    // PROJ takes longitude first and in radians, so the arguments swap here and in inverse()'s
    // result.
    const PJ_COORD c = proj_trans(pj_, PJ_FWD, proj_coord(proj_torad(lon), proj_torad(lat), 0, 0));
    return {c.xy.x, c.xy.y};
  }
  support::Pair inverse(double easting, double northing) const {
    const PJ_COORD c = proj_trans(pj_, PJ_INV, proj_coord(easting, northing, 0, 0));
    return {proj_todeg(c.lp.phi), proj_todeg(c.lp.lam)};
  }

 private:
  PJ_CONTEXT *ctx_;
  PJ *pj_;  // +over: no wrapping of longitudes, as the library
};

TEST(AgainstProj, ForwardWithinTheOffsetsOfPiPrime) {
  // The scale is largest, 1, at sp = 0, so metre offsets peak there and the bounds cover the other
  // parallels.
  const double sps[] = {0, 22.5, -41, 60, 80};
  const double cm = 33;
  for (const Ellipsoid &el : ellipsoids) {
    for (double sp : sps) {
      const Proj proj(el, sp, cm);
      ASSERT_TRUE(proj.ok());
      // Steps of 2.5 are exact in binary, so the loop does reach 85.
      for (double lat = -85; lat <= 85; lat += 2.5) {
        for (double dlon : {-179.5, -60.0, -0.25, 0.0, 7.0, 123.0, 180.0}) {
          const double bound =
              std::fabs(lat) <= 60 ? tol::proj_metres_to_60 : tol::proj_metres_to_85;
          const support::Pair got = support::mt(lat, cm + dlon, sp, cm, el.code);
          const support::Pair want = proj.forward(lat, cm + dlon);
          EXPECT_NEAR(got.first, want.first, bound) << el.code << " " << sp << " " << lat;
          EXPECT_NEAR(got.second, want.second, bound) << el.code << " " << sp << " " << lat;
        }
      }
    }
  }
}

// The inverse against PROJ's inverse on the same projection; for codes 2
// and 3 PROJ is given MTinv's own shorter semi-minor axis.
TEST(AgainstProj, InverseWithinTheLoopsStop) {
  const Ellipsoid inverse_axes[] = {
      {ORVANE_KRASSOWSKY_1940, 6378245.0, 6356863.0188},
      {ORVANE_IAG_1975, 6378140.0, 6356755.0},
      {ORVANE_WGS_84, 6378137.0, 6356752.314},
  };
  const double cm = -71;
  for (const Ellipsoid &el : inverse_axes) {
    for (double sp : {0.0, 35.0, -62.5}) {
      const Proj proj(el, sp, cm);
      ASSERT_TRUE(proj.ok());
      for (double northing = -2e7; northing <= 2e7; northing += 1.25e6) {
        // Eastings can pass half a turn: -1.5e7 at sp = -62.5 lies about 291 degrees west of cm,
        // which +over keeps unwrapped.
        for (double easting : {-1.5e7, -3e5, 0.0, 1e3, 8e6}) {
          const support::Pair got = support::mtinv(easting, northing, sp, cm, el.code);
          const support::Pair want = proj.inverse(easting, northing);
          EXPECT_NEAR(got.first, want.first, tol::proj_inverse_degrees)
              << el.code << " " << northing;
          EXPECT_NEAR(got.second, want.second, tol::proj_inverse_degrees)
              << el.code << " " << easting;
        }
      }
    }
  }
}

}  // namespace
