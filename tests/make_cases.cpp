// Writes cases.inc: a fixed sample of calls (the same mix as the accuracy
// test, from a fixed seed) and named edge points, each with its exact
// result from reference.cpp, as C initializers in hexadecimal floating
// point.
#include <cstdio>
#include <random>

#include "hard_cases.h"
#include "reference.hpp"
#include "sampling.hpp"

namespace {

void row(int inverse, double x, double y, double sp, double cm, std::int32_t code) {
  const reference::Result r =
      inverse ? reference::MTinv(x, y, sp, cm, code) : reference::MT(x, y, sp, cm, code);
  std::printf("{%d, %a, %a, %a, %a, %ld, %a, %a},\n", inverse, x, y, sp, cm, long(code), r.first,
              r.second);
}

// A forward call and the inverse of its exact result.
void both(double lat, double lon, double sp, double cm, std::int32_t code) {
  row(0, lat, lon, sp, cm, code);
  const reference::Result f = reference::MT(lat, lon, sp, cm, code);
  row(1, f.first, f.second, sp, cm, code);
}

}  // namespace

int main() {
  std::printf("/* Written by make_cases; do not edit. */\n");
  both(31, 121, 30, 120, 3);  // the typical request
  both(0, 37, 20, 37, 1);     // the origin
  both(45, 10, 90, 0, 1);     // standard parallel 90: K < 0
  both(45, 10, -90, 0, 2);
  both(-33, 151, 0, 150, -1);
  both(89.999, -179.5, 60, 0, 4);
  both(-89.999, 179.5, -60, 0, 0);
  both(5, 370, 0, 0, 3);   // unreduced longitude
  row(1, 0, 0, 15, 0, 3);  // northing 0
  row(1, 0, 3e7, 0, 0, 2);
  row(1, 0, -3e7, 0, 0, 1);
  // Hard cases: calls where a fast path's value is not the correctly
  // rounded one, so that the rounding test must fail and the accurate path
  // decide (found by search, kept in hard_cases.h).
  for (const HardCase &h : hard_cases) row(h.inverse, h.a, h.b, h.sp, h.cm, h.code);

  std::mt19937_64 rng(20261220);
  for (long i = 0; i < 600; ++i) {
    const sampling::Point p = sampling::draw(rng, i);
    both(p.lat, p.lon, p.sp, p.cm, p.code);
  }
  return 0;
}
