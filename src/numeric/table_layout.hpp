// The layout of the fast paths' tables: their sizes and types, and the
// Taylor rows' coefficients as functions of a point (which the gd series
// also forms at run time). The values are in tables.inc, written by
// tools/make_tables.cpp; tables.hpp puts the two together.
#ifndef ORVANE_TABLE_LAYOUT_HPP
#define ORVANE_TABLE_LAYOUT_HPP

#include "numeric/double_double.hpp"

ORVANE_NAMESPACE_BEGIN
namespace table {

// sin and cos of k/256, k = 0 .. 357 (to 1.3964, 80 degrees: the
// isometric table's reach, so that MT's sine shares its table point).
constexpr int trig_points = 358;
struct Trig {
  dd sin[trig_points], cos[trig_points];
};

// sin and cos of k/4 degrees (k pi'/720), k = 0 .. 320 (to 80 degrees):
// C0's table, whose points are whole quarter degrees so that the
// reduction of a standard parallel is exact in degrees and needs no
// product ahead of the table's index.
constexpr int degree_points = 321;
struct Degrees {
  dd sin[degree_points], cos[degree_points];
};

// atan(k/256), k = 0 .. 256.
constexpr int atan_points = 257;
struct Atan {
  dd v[atan_points];
};

// delta + 2 atan(k/256) and delta - 2 atan(k/256), k = 0 .. 256: MTinv's
// latitude pi'/2 - 2 atan(w) at the table points of (1 - w)/(1 + w), for w
// below and above 1 (delta = pi'/2 - pi/2).
struct Latitudes {
  dd below[atan_points], above[atan_points];
};

// 2^(j/64), j = 0 .. 63.
constexpr int exp_points = 64;
struct Exp2 {
  dd v[exp_points];
};

// For the logarithm of m in [1, 2): c_i, a double near 1/(1 + (i + 1/2)/64)
// (any double serves: m c_i - 1 is formed exactly), and -ln c_i.
constexpr int log_points = 64;
struct Log {
  double c[log_points];
  dd minus_log_c[log_points];
};

// The Gudermannian gd(x) = 2 atan(e^x) - pi/2, its derivative sech x and
// tanh x, at x = k/64, k = 0 .. 256 (to 4).
constexpr int gd_points = 257;
struct GdColumn {
  dd v[gd_points];
};
struct Gd {
  GdColumn gd, sech, tanh;
};

// The isometric latitude of the sphere gd^-1(x) = atanh(sin x), its
// derivative sec x, and tan x, at x = k/256, k = 0 .. 357 (past 80
// degrees).
constexpr int isometric_points = 358;
struct IsometricColumn {
  dd v[isometric_points];
};
struct Isometric {
  IsometricColumn n1, sec, tan;
};

// The Taylor coefficients of fast.hpp's series for gd and gd^-1 beyond
// their h^2 terms, g_n = P_(n-2)(T)/n! and Q_(n-2)(T)/n! for n = 3 .. 10
// (gd's stops at n = 9), in doubles from each point's T: formed once here
// rather than at every call. One row of eight per point: one cache line.
template <class F>
struct TaylorOf {
  F g[8];  // g3 .. g10
};
using Taylor = TaylorOf<double>;
// (For a double or for lanes: the loop forms a row from its own point.)
template <class F>
constexpr TaylorOf<F> gd_taylor(F c) {
  const F c2 = c * c, c4 = c2 * c2, c6 = c4 * c2;
  const F p2 = 2 * c2 - 1, p3 = c * (5 - 6 * c2), p4 = 5 - 28 * c2 + 24 * c4,
          p5 = c * (-61 + 180 * c2 - 120 * c4), p6 = -61 + 662 * c2 - 1320 * c4 + 720 * c6,
          p7 = c * (1385 - 7266 * c2 + 10920 * c4 - 5040 * c6),
          p8 = 1385 - 24568 * c2 + 83664 * c4 - 100800 * c6 + 40320 * (c4 * c4);
  return {{p2 * (1.0 / 6), p3 * (1.0 / 24), p4 * (1.0 / 120), p5 * (1.0 / 720), p6 * (1.0 / 5040),
           p7 * (1.0 / 40320), p8 * (1.0 / 362880), F(0)}};
}
constexpr Taylor isometric_taylor(double c) {
  const double c2 = c * c, c4 = c2 * c2, c6 = c4 * c2, c8 = c4 * c4;
  const double q2 = 2 * c2 + 1, q3 = c * (5 + 6 * c2), q4 = 5 + 28 * c2 + 24 * c4,
               q5 = c * (61 + 180 * c2 + 120 * c4), q6 = 61 + 662 * c2 + 1320 * c4 + 720 * c6,
               q7 = c * (1385 + 7266 * c2 + 10920 * c4 + 5040 * c6),
               q8 = 1385 + 24568 * c2 + 83664 * c4 + 100800 * c6 + 40320 * c8,
               q9 = c * (50521 + 408360 * c2 + 1023120 * c4 + 1028160 * c6 + 362880 * c8);
  return {{q2 * (1.0 / 6), q3 * (1.0 / 24), q4 * (1.0 / 120), q5 * (1.0 / 720), q6 * (1.0 / 5040),
           q7 * (1.0 / 40320), q8 * (1.0 / 362880), q9 * (1.0 / 3628800)}};
}
// The rows of one series, at a table's points.
template <int N>
struct TaylorRows {
  alignas(64) Taylor row[N];  // (a row within one cache line)
};

}  // namespace table
ORVANE_NAMESPACE_END

#endif  // ORVANE_TABLE_LAYOUT_HPP
