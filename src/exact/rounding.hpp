// The rounding of each stored quantity: a fast value in dd, its rounding
// test against the bound in bounds.hpp, and the accurate path in td for
// what the test cannot decide (it decides in practice: on the accuracy
// test's samples it never fails; if it ever did, round_td would return the
// td value rounded to nearest, within 2^-135 of the exact value).
#ifndef ORVANE_ROUNDING_HPP
#define ORVANE_ROUNDING_HPP

#include "exact/bounds.hpp"
#include "numeric/rounding_test.hpp"

ORVANE_NAMESPACE_BEGIN

// The build's rounding policy, and the one place that reads the build's
// modes:
//   correct: the fast path, its test, the accurate path (the library);
//   accurate_only (ORVANE_ACCURATE_ONLY, a test build): the accurate path
//     for every quantity, so that the tests show it gives the same bits;
//   fast_only (ORVANE_FAST_ONLY, the search of hard cases only): the fast
//     value whether its test passed or not;
//   working_double (ORVANE_WORKING_DOUBLE): each quantity's formula in
//     doubles, unrounded (src/double/ has that build's own forms).
enum class Rounding { correct, accurate_only, fast_only, working_double };
#if defined(ORVANE_WORKING_DOUBLE)
constexpr Rounding rounding = Rounding::working_double;
#elif defined(ORVANE_ACCURATE_ONLY)
constexpr Rounding rounding = Rounding::accurate_only;
#elif defined(ORVANE_FAST_ONLY)
constexpr Rounding rounding = Rounding::fast_only;
#else
constexpr Rounding rounding = Rounding::correct;
#endif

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
// closure itself comes by reference: GCC 12's IPA-SRA (MinGW-w64, 32-bit)
// miscompiles the by-value form, passing C0's accurate path a wrong
// argument; the hostile table's same-bits check shows it.
template <class Generic>
[[gnu::noinline, gnu::cold]] double accurate_path(const Generic &generic) {
  const Value<td> slow = generic(td{});
  return round_td(slow.v, slow.size * bound::accurate);
}

// The rounding of a fast value already at hand: `fast` the dd value and
// its size, `generic(T{})` the value in any number type (the accurate
// path's, in td), `fast_bound` the fast value's bound (bounds.hpp).
// Always inlined: as a call it spills the live vector registers around it
// (System V saves none) and returns through memory.
template <class Generic, class Bound>
[[gnu::always_inline]] inline double correctly_rounded_value(const Value<dd> &fast,
                                                             const Generic &generic,
                                                             Bound fast_bound) {
  double out;
  if (passes(fast, fast_bound, &out)) return out;
  if constexpr (rounding == Rounding::fast_only) {
    return fast.v.hi + fast.v.lo;
  } else {
    return accurate_path(generic);
  }
}

// The fast path, its test, the accurate path, as the build's policy has
// them: `fast()` gives the dd value and its size.
template <class Fast, class Generic, class Bound>
[[gnu::always_inline]] inline double correctly_rounded(const Fast &fast, const Generic &generic,
                                                       Bound fast_bound) {
  if constexpr (rounding == Rounding::working_double) {
    return generic(double{}).v;
  } else if constexpr (rounding == Rounding::accurate_only) {
    return accurate_path(generic);
  } else {
    return correctly_rounded_value(fast(), generic, fast_bound);
  }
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

ORVANE_NAMESPACE_END

#endif  // ORVANE_ROUNDING_HPP
