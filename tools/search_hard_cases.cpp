// Searches for hard cases: calls where a fast path's value rounds to
// another double than the correctly rounded one. It loads two builds of
// the module by name -- the module as it is, and one built with
// ORVANE_FAST_ONLY, which takes every fast value whether its rounding test
// passed or not -- and calls both on the accuracy test's mix of points
// (every code, both directions); where they differ, the fast value was
// wrong and the module took the accurate path. Each such call is printed
// as a row for tests/hard_cases.h, with the size of the difference in
// units in the last place.
//
//   search_hard_cases MODULE FAST_ONLY_MODULE [CALLS] [SEED]
#include <dlfcn.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "sampling.hpp"

namespace {

using Function = void (*)(double, double, double *, double *, double, double, std::int32_t);

struct Module {
  Function mt, mtinv;
};

Module load(const char *path) {
  void *h = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    std::fprintf(stderr, "search: %s\n", dlerror());
    std::exit(2);
  }
  return {reinterpret_cast<Function>(dlsym(h, "MT")),
          reinterpret_cast<Function>(dlsym(h, "MTinv"))};
}

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b); }

double ulps(double a, double b) {
  if (same(a, b)) return 0;
  return std::fabs(a - b) / std::ldexp(0x1p-52, std::ilogb(std::fmax(std::fabs(b), 0x1p-1022)));
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: search_hard_cases MODULE FAST_ONLY_MODULE [CALLS] [SEED]\n");
    return 2;
  }
  const Module exact = load(argv[1]), fast = load(argv[2]);
  const long calls = argc > 3 ? std::atol(argv[3]) : 10000000;
  std::mt19937_64 rng(argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 20261221);
  long found = 0;
  for (long i = 0; i < calls; ++i) {
    const sampling::Point p = sampling::draw(rng, i);
    double e[2], f[2];
    exact.mt(p.lat, p.lon, &e[0], &e[1], p.sp, p.cm, p.code);
    fast.mt(p.lat, p.lon, &f[0], &f[1], p.sp, p.cm, p.code);
    if (!same(e[0], f[0]) || !same(e[1], f[1])) {
      ++found;
      std::printf("    /* MT: %g and %g ulps */\n    {0, %a, %a, %a, %a, %d},\n", ulps(f[0], e[0]),
                  ulps(f[1], e[1]), p.lat, p.lon, p.sp, p.cm, int(p.code));
    }
    // The inverse of the forward result, as the accuracy test does.
    const double x = e[0], y = e[1];
    exact.mtinv(x, y, &e[0], &e[1], p.sp, p.cm, p.code);
    fast.mtinv(x, y, &f[0], &f[1], p.sp, p.cm, p.code);
    if (!same(e[0], f[0]) || !same(e[1], f[1])) {
      ++found;
      std::printf("    /* MTinv: %g and %g ulps */\n    {1, %a, %a, %a, %a, %d},\n",
                  ulps(f[0], e[0]), ulps(f[1], e[1]), x, y, p.sp, p.cm, int(p.code));
    }
  }
  std::fprintf(stderr, "search: %ld calls each way, %ld hard cases\n", calls, found);
  return 0;
}
