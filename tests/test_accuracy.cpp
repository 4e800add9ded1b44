// The accuracy promise: against the exact evaluation of the defined steps
// (reference.cpp), over a fresh random sample of every ellipsoid code,
// standard parallel and central meridian, weighted towards the equator
// (where the literal formulas cancel) and the poles (where they are
// ill-conditioned). The seed is printed; ORVANE_SEED repeats a run and
// ORVANE_SAMPLES sets its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "reference.hpp"
#include "sampling.hpp"
#include "support.hpp"
#include "tolerances.hpp"

namespace {

struct Tally {
  const char *name;
  bool metres;
  long identical = 0;
  long total = 0;
  double worst_ulps = 0;
  double worst_abs = 0;
  void add(double got, double want, double scale) {
    ++total;
    if (support::same_bits(got, want)) ++identical;
    worst_ulps = std::max(worst_ulps, support::ulps(got, want, scale));
    worst_abs = std::max(worst_abs, std::fabs(got - want));
  }
};

// CI's seed is fixed, so that every platform draws the same points;
// ORVANE_SEED=random draws a fresh one for a soak run.
std::uint64_t seed_from_environment() {
  const char *s = std::getenv("ORVANE_SEED");
  if (s && std::string(s) == "random") {
    return (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
  }
  if (s) return std::strtoull(s, nullptr, 10);
  return 20261220;
}

long samples_from_environment() {
  if (const char *s = std::getenv("ORVANE_SAMPLES")) return std::max(1L, std::atol(s));
  return 20000;
}

TEST(Accuracy, RandomSampleAgainstExactEvaluation) {
  const std::uint64_t seed = seed_from_environment();
  const long samples = samples_from_environment();
  std::printf("seed %" PRIu64 ", %ld points, %s working precision\n", seed, samples,
              tol::double_build ? "double" : "exact");
  std::mt19937_64 rng(seed);
  Tally easting{"easting", true}, northing{"northing", true}, latitude{"latitude", false},
      longitude{"longitude", false};
  for (long i = 0; i < samples; ++i) {
    const sampling::Point pt = sampling::draw(rng, i);
    const std::int32_t code = pt.code;
    const double sp = pt.sp, cm = pt.cm, lat = pt.lat, lon = pt.lon;

    const reference::Result want_f = reference::MT(lat, lon, sp, cm, code);
    const support::Pair got_f = support::mt(lat, lon, sp, cm, code);
    easting.add(got_f.first, want_f.first, want_f.first);
    northing.add(got_f.second, want_f.second, want_f.second);

    // The inverse of the exact forward result: plane coordinates of the
    // size the forward produces.
    const reference::Result want_i = reference::MTinv(want_f.first, want_f.second, sp, cm, code);
    const support::Pair got_i = support::mtinv(want_f.first, want_f.second, sp, cm, code);
    latitude.add(got_i.first, want_i.first, want_i.first);
    longitude.add(got_i.second, want_i.second, want_i.second - cm);
  }

  long identical = 0, total = 0;
  for (const Tally *t : {&easting, &northing, &latitude, &longitude}) {
    std::printf("  %-9s %6.2f%% identical, worst %.2f ulp, %.3g %s\n", t->name,
                100.0 * t->identical / t->total, t->worst_ulps, t->worst_abs,
                t->metres ? "m" : "deg");
    identical += t->identical;
    total += t->total;
    if (tol::double_build) {
      EXPECT_LE(t->worst_abs, t->metres ? tol::double_build_metres : tol::double_build_degrees)
          << t->name << ", seed " << seed;
    } else {
      EXPECT_LE(t->worst_ulps, tol::reference_ulps) << t->name << ", seed " << seed;
    }
  }
  std::printf("  all       %6.2f%% identical\n", 100.0 * identical / total);
  if (!tol::double_build) {
    EXPECT_GE(double(identical) / total, tol::reference_identical_share) << "seed " << seed;
  }
}

// Just south of the equator, where n1 = ln tan(pi'/4 + phi/2) and
// e atanh(s) cancel (the northing changes sign about 2.9e-10 degrees
// south): every call there against the exact evaluation.
TEST(Accuracy, JustSouthOfTheEquatorAgainstExactEvaluation) {
  if (tol::double_build) GTEST_SKIP() << "the double build rounds the plain evaluation";
  std::mt19937_64 rng(seed_from_environment());
  const std::int32_t codes[] = {1, 2, 3};
  long identical = 0, total = 0;
  for (long i = 0; i < samples_from_environment(); ++i) {
    const std::int32_t code = codes[rng() % 3];
    const double lat = sampling::uniform(rng, -3.0e-10, -2.8e-10);
    const double sp = i % 4 == 0 ? 0.0 : sampling::uniform(rng, -85, 85);
    const double want = reference::MT(lat, 0, sp, 0, code).second;
    const double got = support::mt(lat, 0, sp, 0, code).second;
    ++total;
    if (support::same_bits(got, want)) {
      ++identical;
    } else if (total - identical <= 5) {
      ADD_FAILURE() << std::hexfloat << "MT(" << lat << ", 0, " << sp << ", 0, " << code
                    << ") northing " << got << ", exact " << want;
    }
  }
  EXPECT_EQ(identical, total);
}

// Eastings and longitude differences far below the error-free steps'
// reach (2^-800), and arguments far above it (2^800): correctly rounded
// like any other. A random half of the
// calls has its longitude difference or easting in [2^-1000, 2^-700], with
// central meridians of 0, tiny, small and ordinary; the other half is
// aimed at subnormal results that a 53-bit rounding puts on a midpoint of
// the subnormal grid, where rounding twice would go wrong (the count of
// those shows that the sample reaches them).
TEST(Accuracy, TinyAndHugeDifferencesAgainstExactEvaluation) {
  if (tol::double_build) GTEST_SKIP() << "the double build rounds the plain evaluation";
  const std::uint64_t seed = seed_from_environment();
  const long samples = std::max(2L, samples_from_environment() * 5);
  std::mt19937_64 rng(seed);
  const std::int32_t codes[] = {1, 2, 3};
  long identical = 0, total = 0, twice_would_fail = 0;
  const auto check = [&](double got, double want, const char *what, double a, double b, double sp,
                         double cm, std::int32_t code) {
    ++total;
    if (support::same_bits(got, want)) {
      ++identical;
    } else if (total - identical <= 5) {
      ADD_FAILURE() << std::hexfloat << what << "(" << a << ", " << b << ", " << sp << ", " << cm
                    << ", " << code << ") gives " << got << ", exact " << want;
    }
  };
  for (long i = 0; i < samples / 2; ++i) {
    const std::int32_t code = codes[rng() % 3];
    const double sp = sampling::uniform(rng, -85, 85);
    const double lat = sampling::uniform(rng, -85, 85);
    const double sign = rng() & 1 ? 1 : -1;
    const double tiny = sign * std::exp2(sampling::uniform(rng, -1000, -700));
    const double small_cm = (rng() & 1 ? 1 : -1) * std::exp2(sampling::uniform(rng, -1000, -400));
    // MT: lon - cm tiny, so cm is 0 or tiny itself.
    const double cm_f = i % 2 ? 0.0 : small_cm * 0x1p-300;
    const double lon = cm_f + tiny;
    const reference::Result want_f = reference::MT(lat, lon, sp, cm_f, code);
    check(support::mt(lat, lon, sp, cm_f, code).first, want_f.first, "MT", lat, lon, sp, cm_f,
          code);
    // MTinv: a tiny easting, any central meridian.
    const double cms[] = {0.0, small_cm, sampling::uniform(rng, -180, 180)};
    const double cm_i = cms[i % 3];
    const reference::Result want_i = reference::MTinv(tiny, want_f.second, sp, cm_i, code);
    check(support::mtinv(tiny, want_f.second, sp, cm_i, code).second, want_i.second, "MTinv", tiny,
          want_f.second, sp, cm_i, code);
  }
  // Far above: longitudes, central meridians and eastings up to the
  // largest double, with central meridians of every size beside them
  // (the difference may overflow where the easting does not).
  for (long i = 0; i < samples / 10; ++i) {
    const std::int32_t code = codes[rng() % 3];
    const double sp = sampling::uniform(rng, -89.99, 89.99);
    const double big = (rng() & 1 ? 1 : -1) * std::exp2(sampling::uniform(rng, 780, 1023.99));
    const double cms[] = {0.0,  17.5,     -big * 0.75,
                          -big, 0x1p-900, big * sampling::uniform(rng, -2, 2)};
    const double cm = cms[i % 6];
    check(support::mt(45, big, sp, cm, code).first, reference::MT(45, big, sp, cm, code).first,
          "MT", 45, big, sp, cm, code);
    check(support::mtinv(big, 1e6, sp, cm, code).second,
          reference::MTinv(big, 1e6, sp, cm, code).second, "MTinv", big, 1e6, sp, cm, code);
  }
  // Subnormal results: a midpoint m = (2j + 1) 2^-1075 of the subnormal
  // grid, and the arguments whose value lies next to it; K from a standard
  // parallel near 90 degrees for the easting (so that the difference is a
  // normal double), an ordinary one for the longitude.
  for (long i = 0; i < samples / 10; ++i) {
    const std::int32_t code = codes[rng() % 3];
    // (m itself is no double: 2^600 m is.)
    const double m_up = double(2 * (rng() >> 14) + 1) * 0x1p-475;
    const bool forward = i % 2 == 0;
    const double sp =
        forward ? sampling::uniform(rng, 90 - 1e-9, 90) : sampling::uniform(rng, -85, 85);
    // The result of a unit argument, K pi'/180 or 180/(pi' K): the ratio.
    const double unit = forward ? reference::MT(0, 1, sp, 0, code).first
                                : reference::MTinv(1, 0, sp, 0, code).second;
    const double x = m_up / unit * 0x1p-600;
    for (int k = -2; k <= 2; ++k) {
      const double a = std::nextafter(x, k < 0 ? -INFINITY : INFINITY);
      const double arg = k == 0                ? x
                         : (k == -1 || k == 1) ? a
                                               : std::nextafter(a, k < 0 ? -INFINITY : INFINITY);
      const double want = forward ? reference::MT(0, arg, sp, 0, code).first
                                  : reference::MTinv(arg, 0, sp, 0, code).second;
      // The exact value rounded to 53 bits, then to the subnormal grid.
      const double r = forward ? reference::MT(0, arg * 0x1p600, sp, 0, code).first
                               : reference::MTinv(arg * 0x1p600, 0, sp, 0, code).second;
      if (!support::same_bits(r * 0x1p-600, want)) ++twice_would_fail;
      const double got = forward ? support::mt(0, arg, sp, 0, code).first
                                 : support::mtinv(arg, 0, sp, 0, code).second;
      check(got, want, forward ? "MT" : "MTinv", forward ? 0 : arg, forward ? arg : 0, sp, 0, code);
    }
  }
  std::printf("seed %" PRIu64
              ": %ld of %ld tiny and huge eastings and longitudes identical; %ld subnormal "
              "results that rounding twice would miss\n",
              seed, identical, total, twice_would_fail);
  EXPECT_EQ(identical, total) << "seed " << seed;
  EXPECT_GT(twice_would_fail, 0) << "the sample reaches no midpoint of the subnormal grid";
}

}  // namespace
