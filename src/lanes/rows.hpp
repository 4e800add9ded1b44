// Rows of a table read into lanes: row k of a table of rows of W doubles
// for each lane, as W columns.
#ifndef ORVANE_ROWS_HPP
#define ORVANE_ROWS_HPP

#include <cstddef>
#include <cstring>
#include <utility>

#include "lanes/lanes.hpp"

ORVANE_NAMESPACE_BEGIN

// Row k of a table of rows of W doubles (W = 2, 4, 8) for each lane, as W
// columns: each lane's row in one load, and the N rows transposed (two
// rows by pairs of lanes, four by two rounds of pairs, eight as two fours
// side by side), where a gather per column would read each entry on its
// own (table_rows.hpp).
template <int W, int N>
struct Columns {
  Lanes<N> c[W];
};
namespace rows {
template <int W>
using Row = typename LaneVector<W>::V;
using V2 = typename LaneVector<2>::V;
using V4 = typename LaneVector<4>::V;
template <int W, std::size_t... J>
inline Columns<W, 2> two(const Row<W> &a, const Row<W> &b, std::index_sequence<J...>) {
  return {{Lanes<2>{V2(__builtin_shufflevector(a, b, J, W + J))}...}};
}
// (templates, so that a copy without 4 or 8 lanes never forms them)
template <int W>
inline Columns<W, 4> four(const Row<W> &r0, const Row<W> &r1, const Row<W> &r2, const Row<W> &r3) {
  if constexpr (W == 2) {
    const V4 p01 = __builtin_shufflevector(r0, r1, 0, 2, 1, 3),
             p23 = __builtin_shufflevector(r2, r3, 0, 2, 1, 3);
    return {{{__builtin_shufflevector(p01, p23, 0, 1, 4, 5)},
             {__builtin_shufflevector(p01, p23, 2, 3, 6, 7)}}};
  } else if constexpr (W == 4) {
    const V4 t0 = __builtin_shufflevector(r0, r1, 0, 4, 2, 6),
             t1 = __builtin_shufflevector(r0, r1, 1, 5, 3, 7),
             t2 = __builtin_shufflevector(r2, r3, 0, 4, 2, 6),
             t3 = __builtin_shufflevector(r2, r3, 1, 5, 3, 7);
    return {{{__builtin_shufflevector(t0, t2, 0, 1, 4, 5)},
             {__builtin_shufflevector(t1, t3, 0, 1, 4, 5)},
             {__builtin_shufflevector(t0, t2, 2, 3, 6, 7)},
             {__builtin_shufflevector(t1, t3, 2, 3, 6, 7)}}};
  } else {
    static_assert(W == 8, "rows of 2, 4 or 8");
    // the rows' halves, as rows of 4
    const Columns<4, 4> a = four<4>(
        __builtin_shufflevector(r0, r0, 0, 1, 2, 3), __builtin_shufflevector(r1, r1, 0, 1, 2, 3),
        __builtin_shufflevector(r2, r2, 0, 1, 2, 3), __builtin_shufflevector(r3, r3, 0, 1, 2, 3));
    const Columns<4, 4> b = four<4>(
        __builtin_shufflevector(r0, r0, 4, 5, 6, 7), __builtin_shufflevector(r1, r1, 4, 5, 6, 7),
        __builtin_shufflevector(r2, r2, 4, 5, 6, 7), __builtin_shufflevector(r3, r3, 4, 5, 6, 7));
    return {{a.c[0], a.c[1], a.c[2], a.c[3], b.c[0], b.c[1], b.c[2], b.c[3]}};
  }
}
}  // namespace rows

template <int W, int N>
inline Columns<W, N> rows_at(const double *base, Indices<N> k) {
  using R = rows::Row<W>;
  R r[N];
  for (int i = 0; i < N; ++i) std::memcpy(&r[i], base + W * k.v[i], sizeof(R));
  if constexpr (N == 2) {
    return rows::two<W>(r[0], r[1], std::make_index_sequence<W>{});
  } else if constexpr (N == 4) {
    return rows::four<W>(r[0], r[1], r[2], r[3]);
  } else {
    static_assert(N == 8, "two, four or eight lanes");
    const Columns<W, 4> a = rows::four<W>(r[0], r[1], r[2], r[3]),
                        b = rows::four<W>(r[4], r[5], r[6], r[7]);
    Columns<W, 8> out;
    for (int j = 0; j < W; ++j) {
      out.c[j] = {__builtin_shufflevector(a.c[j].v, b.c[j].v, 0, 1, 2, 3, 4, 5, 6, 7)};
    }
    return out;
  }
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_ROWS_HPP
