// The rounding tests: whether every real within a fast value's error bound
// rounds to one double (Ziv's test, in two forms), and the accurate
// path's final rounding.
#ifndef ORVANE_ROUNDING_TEST_HPP
#define ORVANE_ROUNDING_TEST_HPP

#include "numeric/triple_double.hpp"

ORVANE_NAMESPACE_BEGIN

// Whether every real within err of v.hi + v.lo rounds to the same double;
// if so, that double is *out. The two ends of the interval decide it:
// rounding is monotonic. NaN and overflow at either end fail the test.
// Every dd here comes out of a (fast) two-sum, so hi is the nearest double
// to hi + lo, and it is the answer when the test passes: *out does not
// wait for the test's additions.
// (As a template, for a dd or a Lanes' DoubleDouble: a bool, or a Mask of
// the lanes that pass.)
template <class F>
inline auto rounds_at(const DoubleDouble<F> &v, NotDeduced<F> err) {
  const F up = v.hi + (v.lo + err), down = v.hi + (v.lo - err);
  return up == down;
}
inline bool rounds(const dd &v, double err, double *out) {
  if (!rounds_at(v, err)) return false;
  *out = v.hi;
  return true;
}

// Ziv's form of the test, for a value whose error is bounded relative to
// itself, |error| <= b |v.hi|: it passes if hi + lo e still rounds to hi,
// e = relative_factor(b) = 1 + 2^56 b. One fused step where the test above
// takes five, but it fails for about 2^56 b of the values where that one
// fails for 2^53 b: for the larger bounds the test above is the cheaper.
// Why it decides: the interval that rounds to hi reaches r >= 2^-54 |hi|
// on either side of it (a quarter unit below a power of 2, half a unit
// elsewhere). Passing means |lo| e' <= r, with e' = e, or, without FMA,
// where lo e is rounded first, e' - 1 >= (e - 1)/2 (for b >= 2^-107). The
// value then lies within r/e' + b |hi| of hi on lo's side, and r - r/e' >=
// 2^-54 |hi| (e - 1)/(2 e') = 2 b |hi|/e' > b |hi|: it rounds to hi; on
// the other side it lies within b |hi| < r. NaN fails; so does overflow
// of hi + lo e.
constexpr double relative_factor(double b) { return 1 + 0x1p56 * b; }
template <class F>
inline auto rounds_relative_at(const DoubleDouble<F> &v, NotDeduced<F> e) {
  return mad_of(v.lo, e, v.hi) == v.hi;
}
inline bool rounds_relative(const dd &v, double e, double *out) {
  if (!rounds_relative_at(v, e)) return false;
  *out = v.hi;
  return true;
}

// The accurate path's final rounding: td carries the value to about
// 2^-150 of itself, so the ends of an interval of err decide in practice;
// should they not, the nearest double to a + (b + c) is the answer.
inline double round_td(const td &v, double err) {
  const double up = v.a + (v.b + (v.c + err)), down = v.a + (v.b + (v.c - err));
  return up == down ? up : v.a + (v.b + v.c);
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_ROUNDING_TEST_HPP
