// The accuracy promise: against the exact evaluation of the defined steps
// (reference.cpp), over a fresh random sample of every ellipsoid code,
// standard parallel and central meridian, weighted towards the equator
// (where the literal formulas cancel) and the poles (where they are
// ill-conditioned). The seed is printed; ORVANE_SEED repeats a run and
// ORVANE_SAMPLES sets its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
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

}  // namespace
