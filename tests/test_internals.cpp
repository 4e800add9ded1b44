// The floors below the exports, against MPFR: the constants and series
// coefficients; the error bound of every fast path (dd) that its rounding
// test relies on, and the accuracy of the accurate path (td); and the
// ellipsoid table's derived constants. Each bound is checked with a
// factor 16 to spare on inputs that reach the ends of its range: the
// cancellations near the equator and the poles, huge standard parallels.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "double/forms.hpp"
#include "exact/quantities.hpp"
#include "internals_support.hpp"
#include "reference.hpp"
#include "runs/copy_choice.hpp"
#include "support.hpp"

namespace {

using namespace orvane;
using namespace internals_test;

TEST(Constants, AgreeWithMpfr) {
  const struct {
    const char *name;
    const Constant &k;
  } rows[] = {{"pi/2", constant::half_pi},
              {"pi'/180", constant::radians_per_degree},
              {"180/pi'", constant::degrees_per_radian},
              {"delta", constant::delta},
              {"cos delta", constant::cos_delta},
              {"sin delta", constant::sin_delta},
              {"ln2", constant::ln2}};
  for (const auto &row : rows) {
    const reference::Value want = reference::step::constant(row.name);
    EXPECT_LE(error_of(of<td>(row.k), want), std::fabs(want.a) * 0x1p-155) << row.name;
  }
  for (int k = 0; k < constant::max_terms; ++k) {
    const reference::Value f = reference::step::constant("1/k!", k);
    const double sign = k % 2 ? -1 : 1;
    const td exp_k = of<td>(constant::exp_series.c[k]);
    EXPECT_LE(error_of(exp_k, f), f.a * 0x1p-150) << k;
    if (2 * k + 1 < 40) {
      const reference::Value odd = reference::step::constant("1/k!", 2 * k + 1);
      EXPECT_LE(error_of(of<td>(constant::sin_series.c[k]) * sign, odd), odd.a * 0x1p-150) << k;
      const reference::Value even = reference::step::constant("1/k!", 2 * k);
      EXPECT_LE(error_of(of<td>(constant::cos_series.c[k]) * sign, even), even.a * 0x1p-150) << k;
    }
    const reference::Value r = reference::step::constant("1/(2k+1)", k);
    EXPECT_LE(error_of(of<td>(constant::atanh_series.c[k]), r), r.a * 0x1p-150) << k;
    EXPECT_LE(error_of(of<td>(constant::atan_series.c[k]) * sign, r), r.a * 0x1p-150) << k;
  }
}

// Every entry of the fast paths' tables, as the compiler built it.
TEST(Tables, AgreeWithMpfr) {
  auto check = [](const dd &got, const reference::Value &want, const char *name, int k) {
    EXPECT_LE(error_of(got, want), std::fabs(want.a) * 0x1p-104) << name << " " << k;
  };
  for (int k = 0; k < table::trig_points; ++k) {
    check(table::trig.sin[k], reference::step::function("sin", k / 256.0), "sin", k);
    check(table::trig.cos[k], reference::step::function("cos", k / 256.0), "cos", k);
  }
  for (int k = 0; k < table::degree_points; ++k) {
    check(table::degrees.sin[k], reference::step::forward_s(k / 4.0, 1), "sin of degrees", k);
    check(table::degrees.cos[k], reference::step::C0(k / 4.0), "cos of degrees", k);
  }
  for (int k = 0; k < table::atan_points; ++k) {
    check(table::atan.v[k], reference::step::function("atan", k / 256.0), "atan", k);
  }
  const reference::Value delta = reference::step::constant("delta");
  for (int k = 0; k < table::atan_points; ++k) {
    const reference::Value a = reference::step::function("atan", k / 256.0);
    const td d{delta.a, delta.b, delta.c}, twice = td{a.a, a.b, a.c} * 2.0;
    const td below = d + twice, above = d - twice;
    check(table::latitudes.below[k], {below.a, below.b, below.c}, "delta + 2 atan", k);
    check(table::latitudes.above[k], {above.a, above.b, above.c}, "delta - 2 atan", k);
  }
  for (int j = 0; j < table::exp_points; ++j) {
    check(table::exp2.v[j], reference::step::function("exp2", j / 64.0), "2^(j/64)", j);
  }
  for (int i = 0; i < table::log_points; ++i) {
    const reference::Value l = reference::step::function("log", table::log.c[i]);
    check(table::log.minus_log_c[i], {-l.a, -l.b, -l.c}, "-ln c", i);
  }
  for (int k = 0; k < table::isometric_points; ++k) {
    check(table::isometric.n1.v[k], reference::step::function("gd^-1", k / 256.0), "gd^-1", k);
    check(table::isometric.sec.v[k], reference::step::function("sec", k / 256.0), "sec", k);
    check(table::isometric.tan.v[k], reference::step::function("tan", k / 256.0), "tan", k);
  }
  for (int k = 0; k < table::gd_points; ++k) {
    check(table::gd.gd.v[k], reference::step::function("gd", k / 64.0), "gd", k);
    check(table::gd.sech.v[k], reference::step::function("sech", k / 64.0), "sech", k);
    check(table::gd.tanh.v[k], reference::step::function("tanh", k / 64.0), "tanh", k);
  }
}

TEST(EllipsoidTable, DerivedConstantsAreTheExactEvaluation) {
  const struct {
    const Ellipsoid &table;
    std::int32_t code;
    bool forward;
  } rows[] = {
      {krassowsky_1940, 1, true},   {krassowsky_1940, 1, false}, {iag_1975_forward, 2, true},
      {iag_1975_inverse, 2, false}, {wgs_84_forward, 3, true},   {wgs_84_inverse, 3, false},
  };
  for (const auto &row : rows) {
    const reference::Ellipsoid want = reference::ellipsoid(row.code, row.forward);
    EXPECT_TRUE(support::same_bits(row.table.e, want.e)) << row.code << row.forward;
    EXPECT_TRUE(support::same_bits(row.table.ep2, want.ep2)) << row.code << row.forward;
    EXPECT_TRUE(support::same_bits(row.table.c, want.c)) << row.code << row.forward;
    const Ellipsoid &chosen =
        row.forward ? forward_ellipsoid(row.code) : inverse_ellipsoid(row.code);
    EXPECT_EQ(&chosen, &row.table);
  }
}

// The double build's weight, one polynomial per ellipsoid in place of
// atanh and exp: within a few units of 2^-53 over |s| <= e, the ends
// included.
TEST(DoubleBuild, WeightPolynomialAgreesWithMpfr) {
  std::mt19937_64 rng(5);
  for (std::int32_t code : {1, 2, 3}) {
    const double e = inverse_ellipsoid(code).e;
    const WeightPolynomial &weight = inverse_weight(code);
    double worst = 0;
    for (int i = 0; i < 20000; ++i) {
      const double s = i < 2 ? (i == 0 ? e : -e) : uniform(rng, -e, e);
      double hi, lo;
      reference::weight(s, e, &hi, &lo);
      worst = std::fmax(worst, magnitude((estrin(s, weight.c) - hi) - lo) / hi);
    }
    std::printf("  weight     code %d: 2^%.1f\n", code, std::log2(worst));
    EXPECT_LE(worst, 0x1p-50) << code;
  }
}

// The rounding test accepts exactly the values whose whole interval rounds
// alike: one unit's midpoint is undecidable at any positive error.
TEST(RoundingTest, DecidesOnlyWhatTheIntervalDecides) {
  double out = 0;
  EXPECT_TRUE(rounds(dd{1.0, 0x1p-60}, 0x1p-70, &out));
  EXPECT_EQ(out, 1.0);
  EXPECT_FALSE(rounds(dd{1.0, 0x1p-53}, 0x1p-100, &out));  // a midpoint
  EXPECT_FALSE(rounds(dd{1.0, 0x1p-53 - 0x1p-90}, 0x1p-80, &out));
  EXPECT_TRUE(rounds(dd{1.0, 0x1p-53 - 0x1p-70}, 0x1p-80, &out));
  EXPECT_EQ(out, 1.0);
  EXPECT_FALSE(rounds(dd{std::nan(""), 0}, 0x1p-80, &out));
}

// Ziv's form of the test, against MPFR: whenever it passes, both ends of
// the interval, hi + lo -+ b |hi|, round to hi. The values lie near the
// midpoints that make it fail, on both sides of powers of 2, of odd and
// even significands; it must still pass away from them.
TEST(RoundingTest, RelativeFormDecidesOnlyWhatTheIntervalDecides) {
  mpfr_t x;
  mpfr_init2(x, 400);
  const auto rounds_to = [&](double hi, double lo, double err) {
    mpfr_set_d(x, hi, MPFR_RNDN);
    mpfr_add_d(x, x, lo, MPFR_RNDN);  // exact at 400 bits
    mpfr_add_d(x, x, err, MPFR_RNDN);
    return mpfr_get_d(x, MPFR_RNDN) == hi;
  };
  std::mt19937_64 rng(3);
  std::vector<double> his = {1.0,      1.5, 0x1p-40, 0x1.fffffffffffffp+3, 0x1.0000000000001p0,
                             6378137.0};
  for (int i = 0; i < 200; ++i) his.push_back(std::ldexp(uniform(rng, 1, 2), int(rng() % 80) - 40));
  long passed = 0, tried = 0;
  for (double hi : his) {
    for (double b : {0x1p-67, 0x1p-69, 0x1p-92, 0x1p-100}) {
      const double e = relative_factor(b), err = b * std::fabs(hi);
      for (double side : {1.0, -1.0}) {
        // half the gap to the neighbour on that side: the interval's reach
        const double r = std::fabs(std::nextafter(hi, side * INFINITY) - hi) * 0.5;
        for (int j = 0; j <= 62; ++j) {
          const double lo = side * r * (1 - std::ldexp(1.0, -j)) * (j == 0 ? 0 : 1);
          double out = 0;
          ++tried;
          if (!rounds_relative(dd{hi, lo}, e, &out)) continue;
          ++passed;
          EXPECT_EQ(out, hi);
          EXPECT_TRUE(rounds_to(hi, lo, err) && rounds_to(hi, lo, -err))
              << hi << " " << lo << " " << b;
        }
        double out = 0;
        EXPECT_TRUE(rounds_relative(dd{hi, side * r * 0.5}, e, &out)) << hi << " " << b;
      }
    }
  }
  mpfr_clear(x);
  std::printf("  relative   %ld of %ld values near midpoints passed, each checked\n", passed,
              tried);
  EXPECT_GT(passed, tried / 4);
  double out = 0;
  EXPECT_FALSE(rounds_relative(dd{1.0, 0x1p-53}, relative_factor(0x1p-100), &out));  // a midpoint
  EXPECT_FALSE(rounds_relative(dd{std::nan(""), 0}, relative_factor(0x1p-67), &out));
  EXPECT_FALSE(rounds_relative(dd{std::numeric_limits<double>::max(), 0x1p970},
                               relative_factor(0x1p-67), &out));
}

// MT's stored s = e sin(phi pi'/180) where phi is so small that its
// products leave the normal range: below 2^-800 degrees, down to the
// smallest subnormal (s itself subnormal below 2^-1015 or so), and just
// above the scaled form's reach, on the three ellipsoids.
TEST(StoredQuantities, ForwardSineOfTinyLatitudes) {
  if (rounding == Rounding::working_double) GTEST_SKIP() << "the double build rounds no quantity";
  std::mt19937_64 rng(5);
  std::vector<double> lats = {0x1p-1074,
                              -0x1p-1074,
                              0x1p-1022,
                              0x1p-800,
                              -0x1p-800,
                              std::nextafter(0x1p-800, 0.0),
                              0x1.fffffffffffffp-801 * 2};
  for (int i = 0; i < 20000; ++i)
    lats.push_back(std::ldexp(uniform(rng, -1, 1), -760 - int(rng() % 320)));
  long wrong = 0;
  for (std::int32_t code : {1, 2, 3}) {
    const double e = forward_ellipsoid(code).e;
    for (double lat : lats) {
      const double s = sine_and_n1(lat, e).s, want = reference::step::forward_s(lat, e).a;
      if (s != want && ++wrong <= 5)
        ADD_FAILURE() << std::hexfloat << lat << ": " << s << " " << want;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The copy a processor runs, from its features: x86-64-v3 needs AVX2 and
// FMA both, x86-64-v4 those and all five AVX-512 subsets; anything less
// runs the copy below.
TEST(CopyChoice, FromTheFeaturesAProcessorReports) {
  const struct {
    orvane_features f;
    orvane_copy want;
  } table[] = {
      {{false, false, false, false, false, false, false}, orvane_copy_baseline},
      {{true, false, false, false, false, false, false}, orvane_copy_baseline},  // FMA alone
      {{false, true, false, false, false, false, false}, orvane_copy_baseline},  // AVX2 alone
      {{false, true, true, true, true, true, true}, orvane_copy_baseline},       // AVX-512, no FMA
      {{true, true, false, false, false, false, false}, orvane_copy_v3},
      {{true, true, true, false, false, false, false}, orvane_copy_v3},  // AVX-512F alone
      {{true, true, true, true, true, true, false}, orvane_copy_v3},     // no CD
      {{true, true, true, true, false, true, true}, orvane_copy_v3},     // no BW
      {{true, true, true, true, true, true, true}, orvane_copy_v4},
  };
  for (const auto &row : table) {
    const orvane_features &f = row.f;
    EXPECT_EQ(orvane_copy_for(f), row.want) << f.fma << f.avx2 << " " << f.avx512f << f.avx512vl
                                            << f.avx512bw << f.avx512dq << f.avx512cd;
  }
}

}  // namespace
