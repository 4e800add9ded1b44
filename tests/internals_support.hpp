// What the tests of the floors below the exports share: an error against
// the exact evaluation, and uniform draws from raw bits, the same on every
// platform.
#ifndef ORVANE_TESTS_INTERNALS_SUPPORT_HPP
#define ORVANE_TESTS_INTERNALS_SUPPORT_HPP

#include <random>

#include "exact/quantities.hpp"
#include "reference.hpp"

namespace internals_test {

using namespace orvane;

// |x - want| as a double, the difference taken in td.
inline double error_of(const td &x, const reference::Value &want) {
  return magnitude(lead(x - td{want.a, want.b, want.c}));
}
inline double error_of(const dd &x, const reference::Value &want) {
  return error_of(td{x.hi, x.lo, 0}, want);
}

inline double uniform(std::mt19937_64 &rng, double lo, double hi) {
  return lo + (hi - lo) * (double(rng() >> 11) * 0x1p-53);
}

}  // namespace internals_test

#endif
