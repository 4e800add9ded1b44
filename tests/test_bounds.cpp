// The error bound of every fast path (dd) that its rounding test relies
// on, and the accuracy of the accurate path (td), against MPFR. Each bound
// is checked with a factor 16 to spare on inputs that reach the ends of
// its range: the cancellations near the equator and the poles, huge
// standard parallels.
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

#include "exact/quantities.hpp"
#include "internals_support.hpp"
#include "reference.hpp"

namespace {

using namespace orvane;
using namespace internals_test;

// The worst error of each path, relative to the size the quantity states:
// below its bound 16 times over where the bound is measured, below it
// where proofs/ proves it (a worst above it would be a wrong proof, or a
// code path the proof does not describe).
struct Worst {
  const char *name;
  double fast_bound;
  bool proven = false;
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
    std::printf(
        "  %-10s %6ld inputs: fast 2^%.1f (bound 2^%.0f%s), accurate 2^%.1f (bound 2^%.0f)\n", name,
        count, std::log2(fast), std::log2(fast_bound), proven ? ", proven" : "",
        std::log2(accurate), std::log2(bound::accurate));
    EXPECT_LE(fast, proven ? fast_bound : fast_bound / 16) << name;
    EXPECT_LE(accurate, bound::accurate / 16) << name;
  }
};

// Latitudes that reach every branch and every cancellation of MT.
std::vector<double> latitudes() {
  std::mt19937_64 rng(1);
  std::vector<double> v = {0.0,         45.0,        -45.0,        1e-300,        -1e-300,
                           -2.93e-10,   -2.9346e-10, 89.999999999, 90 - 5.86e-10, 90 - 5.9e-10,
                           -90 + 1e-12, 89.9,        -89.9,        1e-8,          -1e-8,
                           70.0,        -70.0,       70 - 1e-9,    70 + 1e-9,     45.8,
                           80.0,        -80.0,       80 - 1e-9,    -80 - 1e-9,    79.99};
  // Where A + delta, and n1 with it, crosses zero (n1 = -2^-95 at the
  // first): n1 there is far below A, whose own error then counts.
  double crossing = -0x1.417fe56c0e30cp-32;
  for (int i = 0; i < 4000; ++i) crossing = std::nextafter(crossing, 0.0);
  for (int i = 0; i < 8000; ++i, crossing = std::nextafter(crossing, -1.0)) v.push_back(crossing);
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
  Worst c0{"C0", bound::C0}, k{"K", bound::K, true}, east{"easting", bound::easting, true},
      s{"s", bound::forward_s, true}, n1{"n1", bound::n1, true}, n2{"n2", bound::n2, true};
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
  Worst t{"t", bound::t, true}, phi{"phi", bound::phi}, s{"s", bound::inverse_s, true},
      w{"w", bound::w, true}, lat{"latitude", bound::latitude, true},
      lon{"longitude", bound::longitude, true}, phi_q{"phi from q", bound::phi},
      s0{"e sin phi0", bound::first_pass_s};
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
            if (later.beyond_tolerance_from(next, phi) != beyond_tolerance(next, phi))
              ++stop_disagreements;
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

}  // namespace
