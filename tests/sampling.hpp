// The mix of random points that the accuracy test and the fixed table use:
// every ellipsoid code, standard parallels within 85 degrees (every tenth
// one 0), any central meridian, and latitudes a third each within 0.001
// degrees of the equator (where the literal formulas cancel), between 85
// and 89.999 degrees north or south (where they are ill-conditioned), and
// anywhere between.
#ifndef ORVANE_TESTS_SAMPLING_HPP
#define ORVANE_TESTS_SAMPLING_HPP

#include <cstdint>
#include <random>

namespace sampling {

struct Point {
  std::int32_t code;
  double sp, cm, lat, lon;
};

// The i-th point from rng; the draws come in a fixed order, so a seed
// gives the same points on every run.
inline Point draw(std::mt19937_64 &rng, long i) {
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<>(lo, hi)(rng);
  };
  const std::int32_t codes[] = {1, 2, 3, 0, 4, -1};
  Point p{};
  p.code = codes[rng() % 6];
  p.sp = (i % 10 == 0) ? 0.0 : uniform(-85, 85);
  p.cm = uniform(-180, 180);
  switch (i % 3) {
    case 0:
      p.lat = uniform(-0.001, 0.001);
      break;
    case 1:
      p.lat = (rng() & 1 ? 1 : -1) * uniform(85, 89.999);
      break;
    default:
      p.lat = uniform(-85, 85);
  }
  p.lon = p.cm + uniform(-180, 180);
  return p;
}

}  // namespace sampling

#endif
