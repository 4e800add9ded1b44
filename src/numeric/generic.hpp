// What the formulas written once for a double or for lanes ask of a
// double beyond its arithmetic: a choice in place of a branch, a table's
// index, and the types a comparison gives and an index has. The lanes
// (src/lanes/lanes.hpp) give the same names for their own types; a
// template written on F finds either by its argument's type, so the scalar
// core never sees a vector type.
#ifndef ORVANE_GENERIC_HPP
#define ORVANE_GENERIC_HPP

#include "numeric/double_double.hpp"

ORVANE_NAMESPACE_BEGIN

inline double select(bool m, double a, double b) { return m ? a : b; }
inline int to_index(double x) { return int(x); }
inline int truncate_index(double x) { return int(x); }
inline double to_double(int k) { return k; }
template <class F>
inline DoubleDouble<F> select(decltype(F{} < F{}) m, const DoubleDouble<F> &a,
                              const DoubleDouble<F> &b) {
  return {select(m, a.hi, b.hi), select(m, a.lo, b.lo)};
}

// a and b, a or b, whether any: for bools (the lanes' masks have theirs).
inline bool both(bool a, bool b) { return a && b; }
inline bool any(bool a) { return a; }
inline bool either(bool a, bool b) { return a || b; }

// What a comparison gives and what indexes a table, per number type.
template <class F>
struct LaneTypes {
  using Mask = bool;
  using Index = int;
};
template <class F>
using MaskOf = typename LaneTypes<F>::Mask;
template <class F>
using IndexOf = typename LaneTypes<F>::Index;

ORVANE_NAMESPACE_END

#endif  // ORVANE_GENERIC_HPP
