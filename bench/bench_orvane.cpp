// Per-call time of MT and MTinv against PROJ's proj_trans on one PJ for the
// same Mercator, ellipsoid, standard parallel and central meridian, on the
// same 2^18 random points, walked in order: too many for the branch
// predictor to learn, as a host streaming new points would call. Built in
// each working-precision tree; the ratios are printed by bench/run.sh.
#include <benchmark/benchmark.h>
#include <proj.h>

#include <random>
#include <vector>

#include "orvane.h"
#include "runs.hpp"

namespace {

constexpr double kStandardParallel = 30, kCentralMeridian = 120;
constexpr double kA = 6378137.0, kB = 6356752.3142;  // WGS 84, MT's axes

// Enough points that the branch predictor cannot learn them, as a host
// streaming new points sees the calls; walked in order, each once per
// pass.
constexpr std::size_t kPoints = std::size_t{1} << 18;

struct Points {
  std::vector<double> lat, lon, e, n;
  Points() {
    std::mt19937_64 rng(20261220);
    std::uniform_real_distribution<> la(-80, 80), lo(-60, 300);
    for (std::size_t i = 0; i < kPoints; ++i) {
      lat.push_back(la(rng));
      lon.push_back(lo(rng));
      double x, y;
      MT(lat.back(), lon.back(), &x, &y, kStandardParallel, kCentralMeridian, ORVANE_WGS_84);
      e.push_back(x);
      n.push_back(y);
    }
  }
};

const Points &points() {
  static const Points p;
  return p;
}

// Times one call of `call(i)` per iteration, i walking the points.
template <typename Call>
void run(benchmark::State &state, Call call) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(call(i));
    i = (i + 1) & (kPoints - 1);
  }
}

struct Pair {
  double first, second;
};

void BM_MT(benchmark::State &state) {
  const Points &p = points();
  run(state, [&](std::size_t i) {
    Pair r;
    MT(p.lat[i], p.lon[i], &r.first, &r.second, kStandardParallel, kCentralMeridian, ORVANE_WGS_84);
    return r;
  });
}

void BM_MTinv(benchmark::State &state) {
  const Points &p = points();
  run(state, [&](std::size_t i) {
    Pair r;
    MTinv(p.e[i], p.n[i], &r.first, &r.second, kStandardParallel, kCentralMeridian, ORVANE_WGS_84);
    return r;
  });
}

// A standard parallel that changes on every call (30 and 30.5 in turn):
// the radius computed each time, the worst case of the per-thread radius.
void BM_MT_parallels(benchmark::State &state) {
  const Points &p = points();
  run(state, [&](std::size_t i) {
    Pair r;
    MT(p.lat[i], p.lon[i], &r.first, &r.second, kStandardParallel + 0.5 * double(i & 1),
       kCentralMeridian, ORVANE_WGS_84);
    return r;
  });
}

void BM_MTinv_parallels(benchmark::State &state) {
  const Points &p = points();
  run(state, [&](std::size_t i) {
    Pair r;
    MTinv(p.e[i], p.n[i], &r.first, &r.second, kStandardParallel + 0.5 * double(i & 1),
          kCentralMeridian, ORVANE_WGS_84);
    return r;
  });
}

// The batch kernels (the array loops of the Python module and the
// command, at this processor's widest lanes): kBatch points per iteration,
// walking the same points; bench/run.sh divides by kBatch.
constexpr std::size_t kBatch = 1024;

template <typename Loop>
void run_batch(benchmark::State &state, Loop loop, const std::vector<double> &a,
               const std::vector<double> &b) {
  static const double sp = kStandardParallel, cm = kCentralMeridian;
  std::vector<double> first(kBatch), second(kBatch);
  std::size_t i = 0;
  for (auto _ : state) {
    const orvane_run r{std::ptrdiff_t(kBatch),
                       reinterpret_cast<const char *>(&a[i]),
                       reinterpret_cast<const char *>(&b[i]),
                       reinterpret_cast<const char *>(&sp),
                       reinterpret_cast<const char *>(&cm),
                       sizeof(double),
                       sizeof(double),
                       0,
                       0,
                       ORVANE_WGS_84,
                       first.data(),
                       second.data()};
    loop(r);
    benchmark::DoNotOptimize(first.data());
    benchmark::ClobberMemory();
    i = (i + kBatch) & (kPoints - 1);
  }
}

void BM_MT_batch(benchmark::State &state) {
  run_batch(state, orvane_best_mt_run(), points().lat, points().lon);
}
void BM_MTinv_batch(benchmark::State &state) {
  run_batch(state, orvane_best_mtinv_run(), points().e, points().n);
}

struct Proj {
  PJ_CONTEXT *ctx = proj_context_create();
  PJ *pj = proj_create(ctx, "+proj=merc +over +lat_ts=30 +lon_0=120 +a=6378137 +b=6356752.3142");
  ~Proj() {
    proj_destroy(pj);
    proj_context_destroy(ctx);
  }
};

void BM_PROJ_forward(benchmark::State &state) {
  const Points &p = points();
  const Proj proj;
  run(state, [&](std::size_t i) {
    return proj_trans(proj.pj, PJ_FWD,
                      proj_coord(proj_torad(p.lon[i]), proj_torad(p.lat[i]), 0, 0));
  });
}

void BM_PROJ_inverse(benchmark::State &state) {
  const Points &p = points();
  const Proj proj;
  run(state,
      [&](std::size_t i) { return proj_trans(proj.pj, PJ_INV, proj_coord(p.e[i], p.n[i], 0, 0)); });
}

}  // namespace

BENCHMARK(BM_MT);
BENCHMARK(BM_MTinv);
BENCHMARK(BM_MT_parallels);
BENCHMARK(BM_MTinv_parallels);
BENCHMARK(BM_PROJ_forward);
BENCHMARK(BM_PROJ_inverse);
BENCHMARK(BM_MT_batch);
BENCHMARK(BM_MTinv_batch);
BENCHMARK_MAIN();
