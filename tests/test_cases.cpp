// The fixed table of cases.inc, the one the Windows host also runs.
#include <gtest/gtest.h>

#include <cmath>

#include "cases.h"
#include "support.hpp"
#include "tolerances.hpp"

namespace {

TEST(FixedTable, EveryCaseWithinTheAccuracyPromise) {
  long identical = 0, total = 0;
  for (const orvane_case &c : orvane_cases) {
    const support::Pair got = c.inverse ? support::mtinv(c.x, c.y, c.sp, c.cm, c.code)
                                        : support::mt(c.x, c.y, c.sp, c.cm, c.code);
    const double scale2 = c.inverse ? c.want2 - c.cm : c.want2;
    const bool metres = !c.inverse;
    identical += support::same_bits(got.first, c.want1) + support::same_bits(got.second, c.want2);
    total += 2;
    if (tol::double_build) {
      // (Its bounds are for coordinates of the Earth; the table's huge
      // arguments get a few of their own units.)
      const double bound = metres ? tol::double_build_metres : tol::double_build_degrees;
      EXPECT_NEAR(got.first, c.want1, std::fmax(bound, 1e-14 * std::fabs(c.want1)));
      EXPECT_NEAR(got.second, c.want2, std::fmax(bound, 1e-14 * std::fabs(c.want2)));
    } else {
      EXPECT_LE(support::ulps(got.first, c.want1, c.want1), tol::reference_ulps)
          << c.inverse << " " << c.x << " " << c.y;
      EXPECT_LE(support::ulps(got.second, c.want2, scale2), tol::reference_ulps)
          << c.inverse << " " << c.x << " " << c.y;
    }
  }
  if (!tol::double_build) {
    EXPECT_GE(double(identical) / total, tol::reference_identical_share);
  }
}

}  // namespace
