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

#include "runs/copy_choice.hpp"
#include "double/forms.hpp"
#include "exact/quantities.hpp"
#include "reference.hpp"
#include "support.hpp"

namespace {

using namespace orvane;

// |x - want| as a double, the difference taken in td.
double error_of(const td &x, const reference::Value &want) {
  return magnitude(lead(x - td{want.a, want.b, want.c}));
}
double error_of(const dd &x, const reference::Value &want) {
  return error_of(td{x.hi, x.lo, 0}, want);
}

// The worst error of each path, relative to the size the quantity states.
struct Worst {
  const char *name;
  double fast_bound;
  double fast = 0, accurate = 0;
  long count = 0;
  // The fast path's function, the generic formula (for td), the value.
  template <class Fast, class Generic>
  void add(const Fast &fast_of, const Generic &value_of, const reference::Value &want) {
    const Value<dd> f = fast_of();
    const Value<td> a = value_of(td{});
    fast = std::fmax(fast, error_of(f.v, want) / f.size);
    accurate = std::fmax(accurate, error_of(a.v, want) / a.size);
    ++count;
  }
  ~Worst() {
    std::printf("  %-10s %6ld inputs: fast 2^%.1f (bound 2^%.0f), accurate 2^%.1f (bound 2^%.0f)\n",
                name, count, std::log2(fast), std::log2(fast_bound), std::log2(accurate),
                std::log2(bound::accurate));
    EXPECT_LE(fast, fast_bound / 16) << name;
    EXPECT_LE(accurate, bound::accurate / 16) << name;
  }
};

double uniform(std::mt19937_64 &rng, double lo, double hi) {
  return lo + (hi - lo) * (double(rng() >> 11) * 0x1p-53);
}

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

// Latitudes that reach every branch and every cancellation of MT.
std::vector<double> latitudes() {
  std::mt19937_64 rng(1);
  std::vector<double> v = {0.0,         45.0,        -45.0,        1e-300,        -1e-300,
                           -2.93e-10,   -2.9346e-10, 89.999999999, 90 - 5.86e-10, 90 - 5.9e-10,
                           -90 + 1e-12, 89.9,        -89.9,        1e-8,          -1e-8,
                           70.0,        -70.0,       70 - 1e-9,    70 + 1e-9,     45.8,
                           80.0,        -80.0,       80 - 1e-9,    -80 - 1e-9,    79.99};
  for (int i = 0; i < 3000; ++i) {
    v.push_back(uniform(rng, -90, 90));
    v.push_back(uniform(rng, 70, 80) * (i % 2 ? -1 : 1));  // the tables' last points
    v.push_back(uniform(rng, -1e-3, 1e-3));
    v.push_back(std::ldexp(uniform(rng, -1, 1), -int(rng() % 60)));
    const double b = std::ldexp(uniform(rng, 0.5, 1), -int(rng() % 40));  // distance to a pole
    v.push_back(90 - b);
    v.push_back(-90 + b);
  }
  return v;
}

TEST(FastPathBounds, Forward) {
  Worst c0{"C0", bound::C0}, k{"K", bound::K}, east{"easting", bound::easting},
      s{"s", bound::forward_s}, n1{"n1", bound::n1}, n2{"n2", bound::n2};
  std::mt19937_64 rng(2);
  std::vector<double> parallels = {0, 90, -90, 180, 270, 1e4, 1e6, 1e9, 1e12, 0x1p51, 90 * 0x1p40};
  for (int i = 0; i < 3000; ++i) {
    parallels.push_back(uniform(rng, -90, 90));
    parallels.push_back(90 + std::ldexp(uniform(rng, -1, 1), -int(rng() % 40)));
    parallels.push_back(std::ldexp(uniform(rng, -1, 1), int(rng() % 50)));
  }
  for (double sp : parallels) {
    c0.add([&] { return c0_fast(sp); }, [&](auto z) { return c0_value<decltype(z)>(sp); },
           reference::step::C0(sp));
    const double C0 = reference::step::C0(sp).a;
    for (std::int32_t code : {1, 2, 3}) {
      const Ellipsoid &ell = forward_ellipsoid(code);
      k.add([&] { return k_fast(ell, C0); }, [&](auto z) { return k_value<decltype(z)>(ell, C0); },
            reference::step::K(C0, code, true));
    }
    const double K = reference::step::K(C0, 3, true).a;
    const double lon = uniform(rng, -1e3, 1e3), cm = uniform(rng, -180, 180);
    east.add([&] { return easting_value<dd>(lon, cm, K); },
             [&](auto z) { return easting_value<decltype(z)>(lon, cm, K); },
             reference::step::easting(lon, cm, K));
  }
  const double e = wgs_84_forward.e;
  for (double lat : latitudes()) {
    if (!(std::fabs(lat) < 90) || past_the_pole(lat)) continue;
    s.add(
        [&] {
          const Value<dd> sine = angles_fast(lat).sine;
          return Value<dd>{sine.v * e, sine.size * e};
        },
        [&](auto z) {
          using T = decltype(z);
          const Value<T> sine = angles<T>(lat).sine;
          return Value<T>{sine.v * e, sine.size * e};
        },
        reference::step::forward_s(lat, e));
    n1.add([&] { return angles_fast(lat).n1; }, [&](auto z) { return angles<decltype(z)>(lat).n1; },
           reference::step::n1(lat));
    const double rn1 = reference::step::n1(lat).a, rs = reference::step::forward_s(lat, e).a;
    n2.add([&] { return n2_fast(rn1, rs, e); },
           [&](auto z) { return n2_value<decltype(z)>(rn1, rs, e); },
           reference::step::n2(rn1, rs, e));
  }
}

TEST(FastPathBounds, Inverse) {
  Worst t{"t", bound::t}, phi{"phi", bound::phi}, s{"s", bound::inverse_s}, w{"w", bound::w},
      lat{"latitude", bound::latitude}, lon{"longitude", bound::longitude},
      phi_q{"phi from q", bound::phi}, s0{"e sin phi0", bound::first_pass_s};
  std::mt19937_64 rng(3);
  const double e = wgs_84_inverse.e;
  std::vector<double> qs = {0, 1e-300, -1e-300, 709.7, -708.3, 1e-9, -1e-9};
  for (int i = 0; i < 6000; ++i) {
    qs.push_back(uniform(rng, -708, 709));
    qs.push_back(uniform(rng, -40, 40));
    qs.push_back(std::ldexp(uniform(rng, -1, 1), -int(rng() % 60)));
    qs.push_back(uniform(rng, -4, 4));
  }
  // the ends of the table of gd, and halfway between its points
  for (double q : {4.0, -4.0, 4 - 0x1p-50, 1.0 / 16, -1.0 / 16, 9.0 / 128, -255.5 / 64})
    qs.push_back(q);
  for (double q : qs) {
    const int extra = q < -600 ? 200 : 0;
    t.add(
        [&] {
          const dd v = fast::exp(q, extra);
          return Value<dd>{v, v.hi};
        },
        [&](auto z) { return t_value<decltype(z)>(q, extra); },
        reference::step::t(q, std::ldexp(1.0, extra)));
    const double tq = reference::step::t(q).a;
    phi.add([&] { return phi_fast(tq); }, [&](auto z) { return phi_value<decltype(z)>(tq); },
            reference::step::phi(tq));
    const double f = reference::step::phi(tq).a;
    if (from_q(q)) {
      const dd V = fast::exp(q, 0);
      phi_q.add(
          [&] {
            const fast::Latitude l = fast::latitude_of_q(q, V, tq);
            return Value<dd>{l.v, l.size};
          },
          [&](auto z) { return phi_value<decltype(z)>(tq); }, reference::step::phi(tq));
      s0.add(
          [&] {
            const dd v = scaled_sincos(f, e).sin;
            return Value<dd>{v, std::fabs(v.hi)};
          },
          [&](auto z) { return inverse_s_value<decltype(z)>(f, e); },
          reference::step::inverse_s(f, e));
    }
    s.add([&] { return inverse_s_fast(f, e); },
          [&](auto z) { return inverse_s_value<decltype(z)>(f, e); },
          reference::step::inverse_s(f, e));
    const double sv = reference::step::inverse_s(f, e).a;
    if (tq >= 0x1p-900 && tq <= 0x1p900) {
      w.add([&] { return w_fast(sv, e, tq); },
            [&](auto z) { return w_value<decltype(z)>(sv, e, tq); }, reference::step::w(sv, e, tq));
    }
    lat.add([&] { return latitude_value<dd>(f); },
            [&](auto z) { return latitude_value<decltype(z)>(f); }, reference::step::latitude(f));
    const double K = uniform(rng, 1e-5, 7e6), cm = uniform(rng, -180, 180);
    // An easting whose angle nearly cancels the central meridian, and any.
    const double easting = rng() % 2 ? -cm * K * (1 / 57.29577951) : uniform(rng, -4e7, 4e7);
    if (easting != 0) {
      lon.add([&] { return longitude_fast(easting, K, cm); },
              [&](auto z) { return longitude_value<decltype(z)>(easting, K, cm); },
              reference::step::longitude(easting, K, cm));
    }
  }
  // w near 1: the latitudes nearest the equator.
  for (int i = -2000; i <= 2000; ++i) {
    const double wv = 1 + i * 0x1p-52;
    phi.add([&] { return phi_fast(wv); }, [&](auto z) { return phi_value<decltype(z)>(wv); },
            reference::step::phi(wv));
  }
}

// MTinv's passes: the first from phi0, the later ones from the series
// about the first pass's values, pass after pass, against MPFR's values of
// the steps from the exact stored doubles; and every later pass within the
// series' reach.
TEST(FastPathBounds, LoopUpdates) {
  std::mt19937_64 rng(4);
  double worst_s = 0, worst_w = 0, worst_phi = 0, later_pass_s = 0, later_pass_phi = 0;
  long count = 0, outside = 0, stop_disagreements = 0;
  for (std::int32_t code : {1, 2, 3}) {
    const double e = inverse_ellipsoid(code).e;
    for (int i = 0; i < 4000; ++i) {
      double q = uniform(rng, -20, 20);
      if (i % 3 == 0) q = uniform(rng, -1e-3, 1e-3);
      if (i % 3 == 1) q = uniform(rng, -40, 40);
      if (i % 7 == 3) q = uniform(rng, -620, 345);  // t out to 2^-894 and 2^497
      const double t = reference::step::t(q).a;
      if (!(t >= 0x1p-900 && t <= 0x1p499)) continue;
      const double phi0 = reference::step::phi(t).a;
      // phi0 and its sine and cosine as the loop starts from them: from q
      // or from t.
      const bool near = from_q(q);
      const dd phi0_exact = near ? fast::latitude_of_q(q, fast::exp(q, 0), t).v : phi_fast(t).v;
      const fast::SinCos sc = near ? scaled_sincos(phi0, e) : first_sincos(t, phi0, phi0_exact, e);
      // The first pass.
      const reference::Value rs = reference::step::inverse_s(phi0, e);
      worst_s = std::fmax(worst_s, error_of(sc.sin, rs) / magnitude(sc.sin.hi));  // e sin from t's
      const double s1 = rs.a;
      // The first pass's weight as the loop forms it.
      const dd A = fast::atanh_small(s1);
      const dd wt1 = first_pass_w(A, e, t);
      const reference::Value rw1 = reference::step::w(s1, e, t);
      worst_w = std::fmax(worst_w, error_of(wt1, rw1) / magnitude(wt1.hi));
      const double w1 = rw1.a;
      const reference::Value rp = reference::step::phi(w1);
      const dd phi1_exact = first_phi(phi0_exact, phi0, sc, A, e, 1 / e, wt1, w1, 1 / t);
      worst_phi = std::fmax(worst_phi, error_of(phi1_exact, rp) /
                                           (magnitude(phi1_exact.hi) + magnitude(phi0_exact.hi)));
      // The later passes, to the sixth.
      const LaterPasses later(phi0, sc, s1, wt1, w1, rp.a, phi1_exact, e);
      double phi = rp.a;
      for (int k = 1; k < 6; ++k) {
        if (!later.covers(phi)) ++outside;
        const reference::Value rsk = reference::step::inverse_s(phi, e);
        const dd sv = later.sine(phi);
        const dd wv = later.weight(rsk.a);
        const reference::Value rw = reference::step::w(rsk.a, e, t);
        worst_w = std::fmax(worst_w, error_of(wv, rw) / magnitude(wv.hi));
        const dd pv = later.latitude(rw.a);
        const reference::Value rpk = reference::step::phi(rw.a);
        // s and phi relative to themselves, as the later passes' tests take them
        later_pass_s = std::fmax(later_pass_s, error_of(sv, rsk) / magnitude(sv.hi));
        later_pass_phi = std::fmax(later_pass_phi, error_of(pv, rpk) / magnitude(pv.hi));
        // the loop's stop test from a covered start, against the exact one:
        // this pass's move, and moves at the tolerance and a unit either side
        if (later.covers(phi)) {
          const double tol = constant::tolerance.a;
          for (double next : {rpk.a, phi + tol, phi - tol, std::nextafter(phi + tol, 0.0),
                              std::nextafter(phi - tol, 0.0), std::nextafter(phi + tol, 9.0)}) {
            if (later.beyond_tolerance_from(next, phi) != beyond_tolerance(next, phi)) ++stop_disagreements;
          }
        }
        phi = rpk.a;
        ++count;
      }
    }
  }
  std::printf("  first pass: s 2^%.1f, phi 2^%.1f; w in every pass 2^%.1f\n", std::log2(worst_s),
              std::log2(worst_phi), std::log2(worst_w));
  std::printf("  later      %6ld passes: s 2^%.1f, phi 2^%.1f; %ld beyond reach\n", count,
              std::log2(later_pass_s), std::log2(later_pass_phi), outside);
  EXPECT_LE(worst_s, bound::first_pass_s / 16);
  EXPECT_LE(worst_w, bound::every_pass_w / 16);
  EXPECT_LE(worst_phi, bound::first_pass_phi / 16);
  EXPECT_LE(later_pass_s, bound::later_pass_s / 16);
  EXPECT_LE(later_pass_phi, bound::later_pass_phi / 16);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(stop_disagreements, 0);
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

// The copy a processor runs, from its features: x86-64-v3 needs AVX2 and
// FMA both, x86-64-v4 those and all five AVX-512 subsets; anything less
// runs the copy below.
TEST(CopyChoice, FromTheFeaturesAProcessorReports) {
  const struct {
    orvane_features f;
    orvane_copy want;
  } table[] = {
      {{false, false, false, false, false, false, false}, orvane_copy_baseline},
      {{true, false, false, false, false, false, false}, orvane_copy_baseline},   // FMA alone
      {{false, true, false, false, false, false, false}, orvane_copy_baseline},   // AVX2 alone
      {{false, true, true, true, true, true, true}, orvane_copy_baseline},        // AVX-512, no FMA
      {{true, true, false, false, false, false, false}, orvane_copy_v3},
      {{true, true, true, false, false, false, false}, orvane_copy_v3},           // AVX-512F alone
      {{true, true, true, true, true, true, false}, orvane_copy_v3},              // no CD
      {{true, true, true, true, false, true, true}, orvane_copy_v3},              // no BW
      {{true, true, true, true, true, true, true}, orvane_copy_v4},
  };
  for (const auto &row : table) {
    const orvane_features &f = row.f;
    EXPECT_EQ(orvane_copy_for(f), row.want)
        << f.fma << f.avx2 << " " << f.avx512f << f.avx512vl << f.avx512bw << f.avx512dq
        << f.avx512cd;
  }
}

}  // namespace
