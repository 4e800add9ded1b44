// The rounding of each stored quantity: a fast value in dd, its rounding
// test against the bound in bounds.hpp, and the accurate path in td for
// what the test cannot decide (it decides in practice: on the accuracy
// test's samples it never fails; if it ever did, round_td would return the
// td value rounded to nearest, within 2^-135 of the exact value).
//
// ORVANE_ACCURATE_ONLY, a test-only definition, skips the fast path, so
// that the tests can show that the accurate path gives the same bits;
// ORVANE_FAST_ONLY, for the search of hard cases only, takes every fast
// value whether its test passed or not. The double build
// (ORVANE_WORKING_DOUBLE) evaluates each quantity's formula in doubles,
// unrounded.
#ifndef ORVANE_ROUNDING_HPP
#define ORVANE_ROUNDING_HPP

#include "arith.hpp"
#include "bounds.hpp"

ORVANE_NAMESPACE_BEGIN

// (T a dd or td, or the lanes' DoubleDouble, whose sizes are lanes too.)
template <class T>
struct SizeOf {
  using type = double;
};
template <class F>
struct SizeOf<DoubleDouble<F>> {
  using type = F;
};
template <class T>
struct Value {
  T v;
  typename SizeOf<T>::type size;
};

// A fast path's bound where its size is its own magnitude: the rounding
// test takes Ziv's form (rounds_relative), and the size goes unused. Used
// for K, the easting, t, w, the latitude and the later passes' s and phi,
// whose bounds are 2^-68 or less (the test then fails for 2^-12 of the
// values or fewer); the others keep the interval's test.
struct Relative {
  double b;
};

// The rounding test for either kind of bound.
inline bool passes(const Value<dd> &f, double fast_bound, double *out) {
  return rounds(f.v, f.size * fast_bound, out);
}
inline bool passes(const Value<dd> &f, Relative fast_bound, double *out) {
  return rounds_relative(f.v, relative_factor(fast_bound.b), out);
}

// The accurate path, out of the way of the fast one: rare, and large. The
// generic formulas' closures capture by value, so that they are built on
// this path only: captured by reference, the variables they name would be
// stored to memory on every call, and in MTinv's loop on every pass. The
// closure itself comes by reference: by value, GCC 12's IPA-SRA for 32-bit
// MinGW passed C0's accurate path a wrong argument (the hostile table's
// same-bits check found it).
template <class Generic>
[[gnu::noinline, gnu::cold]] double accurate_path(const Generic &generic) {
  const Value<td> slow = generic(td{});
  return round_td(slow.v, slow.size * bound::accurate);
}

// The fast path, its test, the accurate path: `fast()` gives the dd value
// and its size, `generic(T{})` the value in any number type. Always
// inlined: as a call it spills the live vector registers around it
// (System V saves none) and returns through memory.
template <class Fast, class Generic, class Bound>
[[gnu::always_inline]] inline double correctly_rounded(const Fast &fast, const Generic &generic,
                                                       Bound fast_bound) {
#if defined(ORVANE_WORKING_DOUBLE)
  (void)fast;
  (void)fast_bound;
  return generic(double{}).v;
#else
#if !defined(ORVANE_ACCURATE_ONLY)
  const Value<dd> f = fast();
  double out;
  if (passes(f, fast_bound, &out)) return out;
#if defined(ORVANE_FAST_ONLY)
  // A build for the search of hard cases only: the fast value, undecided.
  return f.v.hi + f.v.lo;
#endif
#else
  (void)fast;
  (void)fast_bound;
#endif
  return accurate_path(generic);
#endif
}

// The same where the generic formula in dd is the fast path.
template <class Generic, class Bound>
double correctly_rounded(const Generic &generic, Bound fast_bound) {
  return correctly_rounded([&] { return generic(dd{}); }, generic, fast_bound);
}

// Arguments within this size keep every error-free transformation exact
// (no overflow of a split, no underflow of an error term).
// Angles and coordinates up to 2^800, scales from 2^-100 to 2^100 (K is
// between 1e-5 and 7e6 m).
constexpr double huge = 0x1p800, tiny = 0x1p-800;
inline bool moderate(double x) { return magnitude(x) <= huge && magnitude(x) >= tiny; }
inline bool moderate_scale(double K) { return magnitude(K) >= 0x1p-100 && magnitude(K) <= 0x1p100; }

// Below that reach: an easting or longitude difference under 2^-800 is
// computed from its arguments scaled up by 2^600 (exact: a power of two,
// no overflow), correctly rounded there, and scaled back. Scaling back is
// exact where the result is a normal double. Where it is subnormal, the
// coarser grid can turn the 53-bit rounding r into a tie that the exact
// value X is not on: then X's side of r, from the accurate path, decides;
// where X is r, or lies within the accurate path's bound of it (no such
// case is known), the tie goes to even. Any other r rounds as X does: the
// subnormal grid's midpoints are doubles, so rounding to 53 bits moves no
// value across one.
//
// Above it, where an argument or the difference exceeds 2^800, the same
// arguments scaled down by 2^600 and the result scaled back up: exact, or
// an overflow exactly where the value's rounding overflows (the 53-bit
// rounding reaches 2^424 just where the value reaches the largest double
// and a half unit). A term below 2^-422 beside one above 2^800 may lose
// bits in the scaling, by less than 2^-1200 of the result; that cannot
// move its rounding: the easting's and the longitude's exact values have
// denominators 180 and K pi' (pi' with a 59-bit odd part, divisible by 3
// but by neither 9 nor 5), so none is a midpoint of two doubles and each
// lies at least 2^-168 of itself away from one.
constexpr double tiny_scale_up = 0x1p600, tiny_scale_down = 0x1p-600;
// Half the subnormal grid's step of 2^-1074, scaled by 2^600.
constexpr double tiny_half_step = 0x1p-475;
template <class Generic>
double scaled_back(double r, const Generic &scaled_generic) {
  const double y = r * tiny_scale_down;
  if (!(magnitude(y) < 0x1p-1022)) return y;  // normal, or not finite
  const double rest = r - y * tiny_scale_up;  // exact: r and y 2^600 are close
  if (magnitude(rest) != tiny_half_step) return y;
  const Value<td> exact = scaled_generic(td{});
  const double side = (exact.v - r).a;
  if (!(magnitude(side) > exact.size * bound::accurate)) return y;
  return (side > 0 ? r + tiny_half_step : r - tiny_half_step) * tiny_scale_down;
}

// The rounding of a fast value already at hand.
template <class Generic, class Bound>
double settle(const Value<dd> &fast, Bound fast_bound, const Generic &generic) {
  double out;
  if (passes(fast, fast_bound, &out)) return out;
#if defined(ORVANE_FAST_ONLY)
  (void)generic;
  return fast.v.hi + fast.v.lo;
#else
  return accurate_path(generic);
#endif
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_ROUNDING_HPP
