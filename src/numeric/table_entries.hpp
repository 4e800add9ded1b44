// The tables' entries at a table point, as the scalar steps read them: from
// the tables' columns (the batch kernels read the same entries by rows,
// src/lanes/table_rows.hpp). Each entry type is written on F, so that the
// formulas that take them are written once for a double or for lanes.
#ifndef ORVANE_TABLE_ENTRIES_HPP
#define ORVANE_TABLE_ENTRIES_HPP

#include "numeric/tables.hpp"

ORVANE_NAMESPACE_BEGIN

// sin and cos at a point of the trigonometric table or of the degrees'.
template <class F>
struct TrigEntry {
  DoubleDouble<F> sin, cos;
};
inline TrigEntry<double> trig_entry(int k) { return {table::trig.sin[k], table::trig.cos[k]}; }
inline TrigEntry<double> degree_entry(int k) {
  return {table::degrees.sin[k], table::degrees.cos[k]};
}

// A point of gd's table or of the isometric latitude's: the value, its
// derivative (sech, sec), tanh or tan, and the Taylor row.
template <class F>
struct TaylorEntry {
  DoubleDouble<F> value, slope, tangent;
  F g[8];
};
template <class Column, int N>
inline TaylorEntry<double> taylor_entry(const Column &a, const Column &b, const Column &c,
                                        const table::TaylorRows<N> &series, int k) {
  const double *g = series.row[k].g;
  return {a.v[k], b.v[k], c.v[k], {g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7]}};
}
inline TaylorEntry<double> gd_entry(int k) {
  return taylor_entry(table::gd.gd, table::gd.sech, table::gd.tanh, table::gd_series, k);
}
inline TaylorEntry<double> isometric_entry(int k) {
  return taylor_entry(table::isometric.n1, table::isometric.sec, table::isometric.tan,
                      table::isometric_series, k);
}

// 2^(j/64); the latitude at atan(k/256)'s point, below or above w = 1.
inline dd exp2_entry(int j) { return table::exp2.v[j]; }
inline dd latitude_entry(bool below, int k) {
  return below ? table::latitudes.below[k] : table::latitudes.above[k];
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_TABLE_ENTRIES_HPP
