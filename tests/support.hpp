// Small helpers shared by the tests.
#ifndef ORVANE_TESTS_SUPPORT_HPP
#define ORVANE_TESTS_SUPPORT_HPP

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "orvane.h"

namespace support {

struct Pair {
  double first;
  double second;
};

inline Pair mt(double lat, double lon, double sp, double cm, std::int32_t code) {
  Pair r{};
  MT(lat, lon, &r.first, &r.second, sp, cm, code);
  return r;
}

inline Pair mtinv(double e, double n, double sp, double cm, std::int32_t code) {
  Pair r{};
  MTinv(e, n, &r.first, &r.second, sp, cm, code);
  return r;
}

// |got - want| in units in the last place of max(|scale|, 1).
inline double ulps(double got, double want, double scale) {
  if (got == want) return 0;
  return std::fabs(got - want) /
         std::ldexp(DBL_EPSILON, std::ilogb(std::fmax(std::fabs(scale), 1)));
}

inline bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

}  // namespace support

#endif
