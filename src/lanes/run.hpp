// Reading and writing a run of points (runs.hpp) N lanes at a time, and
// the radius per lane, for the batch kernels (forward.hpp,
// inverse.hpp).
#ifndef ORVANE_RUN_LANES_HPP
#define ORVANE_RUN_LANES_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "exact/radius.hpp"
#include "exact/rounding.hpp"
#include "lanes/lanes.hpp"
#include "lanes/table_rows.hpp"
#include "runs/runs.hpp"

ORVANE_NAMESPACE_BEGIN

inline std::uint64_t bits_of(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

inline double point_at(const char *p, std::ptrdiff_t stride, std::ptrdiff_t i) {
  double x;
  std::memcpy(&x, p + i * stride, sizeof x);
  return x;
}

// Points i .. i + N - 1 of one input: one load where they are contiguous,
// one value where the input is a broadcast scalar.
template <int N>
inline Lanes<N> read_lanes(const char *p, std::ptrdiff_t stride, std::ptrdiff_t i) {
  typename Lanes<N>::V v;
  if (stride == sizeof(double)) {
    std::memcpy(&v, p + i * stride, sizeof v);
  } else if (stride == 0) {
    return Lanes<N>(point_at(p, 0, 0));
  } else {
    for (int j = 0; j < N; ++j) v[j] = point_at(p, stride, i + j);
  }
  return {v};
}

template <int N>
inline void write_lanes(double *out, Lanes<N> x) {
  std::memcpy(out, &x.v, sizeof x.v);
}

// The radius of each point's standard parallel, formed again only where
// the standard parallel's bits change from the point before (a broadcast
// scalar: once for the whole run). `Radius` is MT's or MTinv's, from
// `radius_of(sp, code)`.
template <class Radius, class RadiusOf>
class RadiusPerPoint {
 public:
  RadiusPerPoint(const orvane_run &run, const RadiusOf &radius_of)
      : run_(run), radius_of_(radius_of) {}
  const Radius &at(std::ptrdiff_t i) {
    const double sp = point_at(run_.sp, run_.sp_stride, i);
    if (!have_ || bits_of(sp) != bits_) {
      radius_ = radius_of_(sp, run_.code);
      bits_ = bits_of(sp);
      have_ = true;
    }
    return radius_;
  }

 private:
  const orvane_run &run_;
  RadiusOf radius_of_;
  Radius radius_{};
  std::uint64_t bits_ = 0;
  bool have_ = false;
};

// Arguments within the error-free transformations' reach (rounding.hpp's
// moderate and moderate_scale), per lane; NaN is not.
template <int N>
inline Mask<N> moderate(Lanes<N> x) {
  return (magnitude(x) <= huge) & (magnitude(x) >= tiny);
}
template <int N>
inline Mask<N> moderate_scale(Lanes<N> K) {
  return (magnitude(K) >= 0x1p-100) & (magnitude(K) <= 0x1p100);
}

// K for points i .. i + N - 1, which MT and MTinv share: one radius for a
// broadcast standard parallel; else, per lane, C0 and K by their fast
// paths within 80 degrees (c0_degrees, k_fast) and their rounding tests,
// and a lane beyond them, or undecided, from the scalar radius (`radius`,
// a RadiusPerPoint). The same function of the same double either way.
template <int N, class Radii>
inline Lanes<N> radius_lanes(const orvane_run &run, std::ptrdiff_t i, const Ellipsoid &ell,
                             Radii &radius) {
  using L = Lanes<N>;
  using M = Mask<N>;
  if (run.sp_stride == 0) return L(radius.at(i).K);
  const L sp = read_lanes<N>(run.sp, run.sp_stride, i);
  const M within = magnitude(sp) <= 80;
  const DoubleDouble<L> c0 = c0_degrees(select(within, sp, L(0)));
  M ok = within & rounds_at(c0, magnitude(c0.hi) * bound::C0);
  const Value<DoubleDouble<L>> k = k_fast(ell, c0.hi);
  ok = ok & rounds_relative_at(k.v, relative_factor(bound::K));
  L K = k.v.hi;
  for (unsigned redo = lane_bits(!ok); redo != 0; redo &= redo - 1) {
    const int j = __builtin_ctz(redo);
    K.set(j, radius.at(i + j).K);
  }
  return K;
}

// Point i of a run by the scalar steps, `point(radius, a, b, cm, first,
// second)`, its radius from `radius` (a RadiusPerPoint): for the whole run
// where a copy has no lanes, and for the points the kernels hand back.
template <class Radii, class Point>
inline void scalar_point(const orvane_run &run, std::ptrdiff_t i, Radii &radius,
                         const Point &point) {
  point(radius.at(i), point_at(run.a, run.a_stride, i), point_at(run.b, run.b_stride, i),
        point_at(run.cm, run.cm_stride, i), run.first + i, run.second + i);
}

// The scalar steps of one point (forward_point, inverse_point) out of line:
// the kernels are flattened (ORVANE_KERNEL), and this one call they keep.
template <class Radius, void (*point)(const Radius &, double, double, double, double *, double *)>
[[gnu::noinline]] void out_of_line(const Radius &radius, double a, double b, double cm,
                                   double *first, double *second) {
  point(radius, a, b, cm, first, second);
}

// Points i + j again by the scalar steps, for the lanes j whose bits are
// set in `redo`; returns their number.
template <class Radii, class Point>
inline std::ptrdiff_t redo_lanes(const orvane_run &run, std::ptrdiff_t i, unsigned redo,
                                 Radii &radius, const Point &point) {
  std::ptrdiff_t count = 0;
  for (; redo != 0; redo &= redo - 1, ++count) {
    scalar_point(run, i + __builtin_ctz(redo), radius, point);
  }
  return count;
}

// A run from point `from` on, N points at a time: `block(i)` writes the
// outputs of points i .. i + N - 1 and returns the lanes that stayed in its
// forms; the other lanes, and the points after the last whole block, go
// through the scalar steps (`point`). Returns their number.
template <int N, class Radii, class Block, class Point>
inline std::ptrdiff_t each_block(const orvane_run &run, std::ptrdiff_t from, Radii &radius,
                                 const Block &block, const Point &point) {
  std::ptrdiff_t scalar = 0, i = from;
  for (; i + N <= run.n; i += N) scalar += redo_lanes(run, i, lane_bits(!block(i)), radius, point);
  for (; i < run.n; ++i, ++scalar) scalar_point(run, i, radius, point);
  return scalar;
}

// A run point by point, with the radius from `radius_of` (forward_radius,
// inverse_radius).
template <class Radius, class Point>
std::ptrdiff_t each_point(const orvane_run &run, Radius (*radius_of)(double, std::int32_t),
                          const Point &point) {
  RadiusPerPoint<Radius, Radius (*)(double, std::int32_t)> radius(run, radius_of);
  for (std::ptrdiff_t i = 0; i < run.n; ++i) scalar_point(run, i, radius, point);
  return run.n;
}

// `at(std::integral_constant<int, N>{})` for the width asked, N = 1 (the
// scalar steps) or a width this copy's lanes hold; -1 for any other.
template <class At>
std::ptrdiff_t run_at_width(int width, const At &at) {
  if (width == 1) return at(std::integral_constant<int, 1>{});
  if constexpr (widest_lanes >= 2) {
    if (width == 2) return at(std::integral_constant<int, 2>{});
  }
  if constexpr (widest_lanes >= 4) {
    if (width == 4) return at(std::integral_constant<int, 4>{});
  }
  if constexpr (widest_lanes >= 8) {
    if (width == 8) return at(std::integral_constant<int, 8>{});
  }
  return -1;
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_RUN_LANES_HPP
