// The constants of the ellipsoid table and the shared quantities C0 and K,
// against the exact evaluation of their defining steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "ellipsoid.hpp"
#include "reference.hpp"
#include "support.hpp"

namespace {

TEST(EllipsoidTable, DerivedConstantsAreTheExactEvaluation) {
  const struct {
    const orvane::Ellipsoid &table;
    std::int32_t code;
    bool forward;
  } rows[] = {
      {orvane::krassowsky_1940, 1, true},  {orvane::krassowsky_1940, 1, false},
      {orvane::iag_1975_forward, 2, true}, {orvane::iag_1975_inverse, 2, false},
      {orvane::wgs_84_forward, 3, true},   {orvane::wgs_84_inverse, 3, false},
  };
  for (const auto &row : rows) {
    const reference::Ellipsoid want = reference::ellipsoid(row.code, row.forward);
    EXPECT_TRUE(support::same_bits(row.table.e, want.e)) << row.code << row.forward;
    EXPECT_TRUE(support::same_bits(row.table.ep2, want.ep2)) << row.code << row.forward;
    EXPECT_TRUE(support::same_bits(row.table.c, want.c)) << row.code << row.forward;
    const orvane::Ellipsoid &chosen =
        row.forward ? orvane::forward_ellipsoid(row.code) : orvane::inverse_ellipsoid(row.code);
    EXPECT_EQ(&chosen, &row.table);
  }
}

// C0 and K are rounded once: identical to the exact evaluation, also at
// +-90 where the cosine is tiny, in the default build.
TEST(SharedQuantities, RadiusOfTheStandardParallelIsRoundedOnce) {
  if (!orvane::extended) GTEST_SKIP() << "double working precision rounds every step";
  int mismatches = 0, total = 0;
  for (double sp = -90; sp <= 90; sp += 0.0137) {
    for (double edge : {sp, 90.0, -90.0, 89.99, 0.0}) {
      for (std::int32_t code : {1, 2, 3}) {
        const orvane::Shared got = orvane::prepare(orvane::forward_ellipsoid(code), edge);
        mismatches += !support::same_bits(got.K, reference::K(edge, code, true));
        ++total;
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << total;
}

// The first evaluation of C0 that the rounding test decides on (exact.hpp)
// must lie within its assumed error, 2^-60, for every standard parallel it
// serves; the bound checked leaves a factor two of room.
TEST(SharedQuantities, FirstCosineIsWithinTheRoundingTestBound) {
  if (!orvane::extended) GTEST_SKIP() << "no rounding test at double working precision";
  double worst = 0;
  for (double sp = 0; sp <= 89.9; sp += 0.00731) {
    double hi, lo;
    reference::cos_of_degrees(sp, &hi, &lo);
    const orvane::real got = orvane::exact::first_cos_of_degrees(sp);
    worst = std::fmax(worst, std::fabs(double((got - hi - lo) / hi)));
  }
  EXPECT_LE(worst, 0x1p-61);
}

// MTinv's t = exp(q): the rounding test assumes the first evaluation within
// 2^-61; checked at half that over the whole range the kernel serves,
// where the reduction's k grows to 1010.
TEST(LoopWeight, ExponentialIsWithinTheRoundingTestBound) {
  if (!orvane::extended) GTEST_SKIP() << "the C library's exp at double working precision";
  double worst = 0;
  for (double q = -699.99; q <= 699.99; q += 0.0173) {
    double hi, lo;
    reference::exp(q, &hi, &lo);
    const orvane::real got = orvane::kernel::exp_any(q);
    worst = std::fmax(worst, std::fabs(double((got - hi - lo) / hi)));
  }
  EXPECT_LE(worst, 0x1p-62) << worst * 0x1p64;
}

// MTinv's weight comes from one power series in s; its rounding test
// (inverse.cpp) assumes it within 2^-61 of the true weight, with room for
// the product with t. Checked over the whole range of s = e sin(phi).
TEST(LoopWeight, PowerSeriesIsWithinTheRoundingTestBound) {
  const double bound = orvane::extended ? 0x1p-62 : 0x1p-51;
  for (const orvane::Ellipsoid *table :
       {&orvane::krassowsky_1940, &orvane::iag_1975_inverse, &orvane::wgs_84_inverse}) {
    double worst = 0;
    for (int i = -2000; i <= 2000; ++i) {
      const double s = table->e * i / 2000;
      double hi, lo;
      reference::weight(s, table->e, &hi, &lo);
      const orvane::real got = orvane::kernel::polynomial(table->weight, orvane::real(s));
      worst = std::fmax(worst, std::fabs(double((got - hi - lo) / hi)));
    }
    EXPECT_LE(worst, bound) << table->e;
  }
}

}  // namespace
