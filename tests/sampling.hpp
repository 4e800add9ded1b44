// The mix of random points that the accuracy test and the fixed table use:
// every ellipsoid code, standard parallels within 85 degrees (every tenth
// one 0), any central meridian, and latitudes a third each within 0.001
// degrees of the equator (where the literal formulas cancel), between 85
// and 89.999 degrees north or south (where they are ill-conditioned), and
// anywhere between.
//
// The draws are raw bits of std::mt19937_64, whose sequence the standard
// fixes, turned into doubles by exact operations in a fixed order: a seed
// gives the same points on every platform and compiler.
#ifndef ORVANE_TESTS_SAMPLING_HPP
#define ORVANE_TESTS_SAMPLING_HPP

#include <cstdint>
#include <random>

namespace sampling {

struct Point {
  std::int32_t code;
  double sp, cm, lat, lon;
};

// A double in [lo, hi) from 53 random bits: u in [0, 1) is exact, and so
// is each of the two roundings below in the same order everywhere.
inline double uniform(std::mt19937_64 &rng, double lo, double hi) {
  const double u = double(rng() >> 11) * 0x1p-53;
  const double width = hi - lo;
  return lo + width * u;
}

// The i-th point from rng; the draws come one per statement, in a fixed
// order.
inline Point draw(std::mt19937_64 &rng, long i) {
  const std::int32_t codes[] = {1, 2, 3, 0, 4, -1};
  Point p{};
  p.code = codes[rng() % 6];
  p.sp = (i % 10 == 0) ? 0.0 : uniform(rng, -85, 85);
  p.cm = uniform(rng, -180, 180);
  switch (i % 3) {
    case 0:
      p.lat = uniform(rng, -0.001, 0.001);
      break;
    case 1: {
      const double sign = rng() & 1 ? 1 : -1;
      p.lat = sign * uniform(rng, 85, 89.999);
      break;
    }
    default:
      p.lat = uniform(rng, -85, 85);
  }
  const double offset = uniform(rng, -180, 180);
  p.lon = p.cm + offset;
  return p;
}

}  // namespace sampling

#endif
