// The tables' entries by point, for the batch kernels: each point's dd
// entries of one table side by side in one row (4 or 8 doubles, within one
// cache line), made by the compiler from the tables' columns. A kernel of
// N lanes then reads N rows and transposes them (rows.hpp's rows_at),
// where a gather per column would read each entry on its own
// (docs/benchmarks.md has the two side by side). The Taylor rows
// (gd_series, isometric_series) are rows already. These are the entries
// of numeric/table_entries.hpp, which the scalar steps read from the
// columns, for lanes.
#ifndef ORVANE_TABLE_ROWS_HPP
#define ORVANE_TABLE_ROWS_HPP

#include "lanes/rows.hpp"
#include "numeric/table_entries.hpp"

ORVANE_NAMESPACE_BEGIN
namespace table {

template <int W, int N>
struct RowTable {
  alignas(8 * W) double v[N][W];
};

// A sine and a cosine column: sin.hi, sin.lo, cos.hi, cos.lo.
template <int N>
constexpr RowTable<4, N> sin_cos_rows(const dd (&sin)[N], const dd (&cos)[N]) {
  RowTable<4, N> r{};
  for (int k = 0; k < N; ++k) {
    r.v[k][0] = sin[k].hi;
    r.v[k][1] = sin[k].lo;
    r.v[k][2] = cos[k].hi;
    r.v[k][3] = cos[k].lo;
  }
  return r;
}
// sin and cos of k/256, and of k/4 degrees.
inline constexpr RowTable<4, trig_points> trig_rows = sin_cos_rows(trig.sin, trig.cos);
inline constexpr RowTable<4, degree_points> degree_rows = sin_cos_rows(degrees.sin, degrees.cos);

// Three dd columns of one table (gd's, the isometric latitude's): each
// value's hi and lo in turn, then two zeros.
template <int N, class Column>
constexpr RowTable<8, N> three_columns(const Column &a, const Column &b, const Column &c) {
  RowTable<8, N> r{};
  for (int k = 0; k < N; ++k) {
    r.v[k][0] = a.v[k].hi;
    r.v[k][1] = a.v[k].lo;
    r.v[k][2] = b.v[k].hi;
    r.v[k][3] = b.v[k].lo;
    r.v[k][4] = c.v[k].hi;
    r.v[k][5] = c.v[k].lo;
  }
  return r;
}
// gd, sech, tanh.
inline constexpr RowTable<8, gd_points> gd_rows = three_columns<gd_points>(gd.gd, gd.sech, gd.tanh);
// n1, sec, tan.
inline constexpr RowTable<8, isometric_points> isometric_rows =
    three_columns<isometric_points>(isometric.n1, isometric.sec, isometric.tan);

}  // namespace table

template <int N>
inline TrigEntry<Lanes<N>> trig_entry(const double *rows, Indices<N> k) {
  const Columns<4, N> c = rows_at<4>(rows, k);
  return {{c.c[0], c.c[1]}, {c.c[2], c.c[3]}};
}
template <int N>
inline TrigEntry<Lanes<N>> trig_entry(Indices<N> k) {
  return trig_entry(&table::trig_rows.v[0][0], k);
}
template <int N>
inline TrigEntry<Lanes<N>> degree_entry(Indices<N> k) {
  return trig_entry(&table::degree_rows.v[0][0], k);
}

template <int P, int N>
inline TaylorEntry<Lanes<N>> taylor_entry(const table::RowTable<8, P> &rows,
                                          const table::TaylorRows<P> &series, Indices<N> k) {
  const Columns<8, N> a = rows_at<8>(&rows.v[0][0], k), g = rows_at<8>(series.row[0].g, k);
  return {{a.c[0], a.c[1]},
          {a.c[2], a.c[3]},
          {a.c[4], a.c[5]},
          {g.c[0], g.c[1], g.c[2], g.c[3], g.c[4], g.c[5], g.c[6], g.c[7]}};
}
template <int N>
inline TaylorEntry<Lanes<N>> gd_entry(Indices<N> k) {
  return taylor_entry(table::gd_rows, table::gd_series, k);
}
template <int N>
inline TaylorEntry<Lanes<N>> isometric_entry(Indices<N> k) {
  return taylor_entry(table::isometric_rows, table::isometric_series, k);
}

// 2^(j/64); the latitude at atan(k/256)'s point, below or above w = 1.
// (dd entries are rows of two already.)
template <int N>
inline DoubleDouble<Lanes<N>> exp2_entry(Indices<N> j) {
  const Columns<2, N> c = rows_at<2>(&table::exp2.v[0].hi, j);
  return {c.c[0], c.c[1]};
}
template <int N>
inline DoubleDouble<Lanes<N>> latitude_entry(Mask<N> below, Indices<N> k) {
  // (above follows below in the table: one row index for either)
  static_assert(sizeof(table::Latitudes) == 2 * table::atan_points * sizeof(dd), "one array");
  const Indices<N> row = select(below, k, k + table::atan_points);
  const Columns<2, N> c = rows_at<2>(&table::latitudes.below[0].hi, row);
  return {c.c[0], c.c[1]};
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_TABLE_ROWS_HPP
