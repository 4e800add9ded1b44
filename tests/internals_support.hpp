// What the tests of the floors below the exports share: an error against
// the exact evaluation, and the accuracy test's uniform draws from raw
// bits, the same on every platform.
#ifndef ORVANE_TESTS_INTERNALS_SUPPORT_HPP
#define ORVANE_TESTS_INTERNALS_SUPPORT_HPP

#include <random>

#include "exact/quantities.hpp"
#include "reference.hpp"
#include "sampling.hpp"

namespace internals_test {

using namespace orvane;

// |x - want| as a double, the difference taken in td.
inline double error_of(const td &x, const reference::Value &want) {
  return magnitude(lead(x - td{want.a, want.b, want.c}));
}
inline double error_of(const dd &x, const reference::Value &want) {
  return error_of(td{x.hi, x.lo, 0}, want);
}

using sampling::uniform;

}  // namespace internals_test

#endif
