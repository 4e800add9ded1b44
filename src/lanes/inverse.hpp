// MTinv over a run of points, N points at a time in lanes: the fast paths
// of inverse.hpp's steps on every lane at once, each lane's rounding tests
// on its own values, and the latitude's loop until every lane has stopped,
// each lane by its own stop test and the pass cap. The lanes take the loop
// from q or from t as the scalar steps do (latitude_exact) for |q| <= 340
// (latitudes within about 90 - 1e-146 degrees); a lane outside it (NaN,
// the poles, arguments beyond the transformations' reach), whose
// fast value a test cannot decide, or whose loop leaves the later passes'
// series (a pass outside their reach, a first pass whose sine is not in
// the fused form's order) is computed again by the scalar steps
// (inverse_point), which take the accurate path or the other forms where
// they must. Every point's bits are then those of one MTinv call.
//
// Two blocks of N points (four lanes or more) go through the steps side
// by side, stage by stage: each stage's chain of dependent roundings is
// long, and the other block's fills its waits (with GCC's scheduling
// before register allocation, which the build turns on for these kernels;
// docs/benchmarks.md has the two ways side by side).
#ifndef ORVANE_INVERSE_LANES_HPP
#define ORVANE_INVERSE_LANES_HPP

#include <cstddef>

#include "exact/inverse.hpp"
#include "lanes/run.hpp"

ORVANE_NAMESPACE_BEGIN

// e sin and e cos of a latitude (the loop's scaled_sincos) for lanes, each lane by its own of the
// two forms.
template <int N>
inline fast::SinCosOf<Lanes<N>> scaled_sincos(Lanes<N> phi, double e) {
  using D = DoubleDouble<Lanes<N>>;
  const Lanes<N> a = magnitude(phi);
  const Mask<N> near = a <= 1.2217;
  const D half_pi = {Lanes<N>(constant::half_pi.a), Lanes<N>(constant::half_pi.b)};
  const fast::SinCosOf<Lanes<N>> sc = fast::sincos(select(near, D{phi, 0}, half_pi - a));
  const D far_sin = select(phi < 0, -sc.cos, sc.cos);
  return {select(near, sc.sin, far_sin) * e, select(near, sc.cos, sc.sin) * e};
}

// A block's start of the latitude loop (loop_from_phi0): t and its test, and
// phi0 with e sin, e cos of it, from q (latitude_loop_near's start) for
// every lane; the lanes in `from_t` (which take a q within gd's table
// here) are replaced by latitude_from_t.
template <int N>
struct LatitudeStart {
  Lanes<N> t;
  Mask<N> from_t, ok;
  fast::LatitudeOf<Lanes<N>> l;
  fast::SinCosOf<Lanes<N>> esc;
};

template <int N>
[[gnu::always_inline]] inline LatitudeStart<N> latitude_from_q(Lanes<N> q, Mask<N> from_t, double e,
                                                               Mask<N> ok) {
  using L = Lanes<N>;
  using D = DoubleDouble<L>;
  // t (the same rounding as t_step()'s for these q)
  const D V = fast::exp_in_range(fast::exp_parts(q, 0));
  const L t = V.hi;
  ok = ok & rounds_relative_at(V, relative_factor(bound::t));
  const fast::LatitudeOf<L> l = fast::latitude_of_q(select(from_t, L(1), q), V, t);
  return {t, from_t, ok, l, scaled_sincos(l.v.hi, e)};
}

// The lanes in `from_t` start as latitude_loop does, from t's table
// (phi_fast) and e sin, e cos of phi0 by algebra (first_sincos); formed
// only where a lane takes it.
template <int N>
[[gnu::always_inline]] inline void latitude_from_t(LatitudeStart<N> &s, double e) {
  using L = Lanes<N>;
  if (!any(s.from_t)) return;
  const fast::LatitudeOf<L> lt = fast::latitude_of_w(s.t);
  const fast::SinCosOf<L> et = first_sincos(s.t, lt.v.hi, lt.v, e);
  s.l = {select(s.from_t, lt.v, s.l.v), select(s.from_t, lt.size, s.l.size)};
  s.esc = {select(s.from_t, et.sin, s.esc.sin), select(s.from_t, et.cos, s.esc.cos)};
}

// The loop after its first pass: the series about the first pass's values
// (`later`), the latitude, the lanes that still move (`active`), and those
// that stay in the lanes' forms (`ok`).
template <int N>
struct LatitudeLanes {
  LaterPasses<Lanes<N>> later;
  Lanes<N> phi;
  Mask<N> active, ok;
};

// The first pass: w from the full forms, phi from phi0's by gd's series.
// A lane leaves `ok` where a test cannot decide, or where its later passes
// would not take the fused form of the series' sine.
template <int N>
[[gnu::always_inline]] inline LatitudeLanes<N> latitude_first_pass(const LatitudeStart<N> &s,
                                                                   double e) {
  using L = Lanes<N>;
  using M = Mask<N>;
  using D = DoubleDouble<L>;
  const fast::LatitudeOf<L> &l = s.l;
  const fast::SinCosOf<L> &esc = s.esc;
  const L t = s.t;
  M ok = s.ok & rounds_at(l.v, l.size * bound::phi);
  const L phi0 = l.v.hi;
  ok = ok & rounds_at(esc.sin, magnitude(esc.sin.hi) * bound::first_pass_s);
  const L s1 = esc.sin.hi;
  const L inv_t = 1 / t, inv_e = 1 / e;
  const D A = fast::atanh_small(s1);
  const D w_exact = first_pass_w(A, L(e), t);
  ok = ok & rounds_relative_at(w_exact, relative_factor(bound::w));
  const L w1 = w_exact.hi;
  const D turned = first_phi(l.v, phi0, esc, A, L(e), inv_e, w_exact, w1, inv_t);
  ok = ok & rounds_at(turned, (magnitude(turned.hi) + magnitude(l.v.hi)) * bound::first_pass_phi);
  const L phi = turned.hi;
  const M active = ok & beyond_tolerance(phi, phi0);
  const LaterPasses<L> later(phi0, esc, s1, w_exact, w1, phi, turned, L(e));
  ok = ok & ((!active) | later.fused());
  return {later, phi, active & ok, ok};
}

// One later pass for the lanes that still move; each stops by its own stop
// test, or leaves `ok` where the series do not reach or a test cannot
// decide. A stopped lane keeps its latitude.
template <int N>
[[gnu::always_inline]] inline void latitude_pass(LatitudeLanes<N> &l) {
  using M = Mask<N>;
  using D = DoubleDouble<Lanes<N>>;
  const LaterPasses<Lanes<N>> &later = l.later;
  const Lanes<N> previous = l.phi;
  M pass_ok = later.covers(previous);
  const D sv = later.sine(previous);
  pass_ok = pass_ok & rounds_relative_at(sv, relative_factor(bound::later_pass_s));
  const D wv = later.weight(sv.hi);
  pass_ok = pass_ok & rounds_relative_at(wv, relative_factor(bound::every_pass_w));
  const D pv = later.latitude(wv.hi);
  pass_ok = pass_ok & rounds_relative_at(pv, relative_factor(bound::later_pass_phi));
  l.phi = select(l.active, pv.hi, previous);
  l.ok = l.ok & ((!l.active) | pass_ok);
  l.active = l.active & pass_ok & later.beyond_tolerance_from(l.phi, previous);
}

// A block of points i .. i + N - 1 from its inputs: the longitude, and the
// latitude loop's start.
template <int N>
struct InverseBlock {
  Lanes<N> lon;
  Mask<N> lon_ok;
  LatitudeStart<N> start;
};

template <int N, class Radii>
[[gnu::always_inline]] inline InverseBlock<N> inverse_start(const orvane_run &run, std::ptrdiff_t i,
                                                            const Ellipsoid &ell, Radii &radius) {
  using L = Lanes<N>;
  using M = Mask<N>;
  const L east = read_lanes<N>(run.a, run.a_stride, i);
  const L north = read_lanes<N>(run.b, run.b_stride, i);
  const L cm = read_lanes<N>(run.cm, run.cm_stride, i);
  const L K = radius_lanes<N>(run, i, ell, radius);

  // longitude (longitude()): within reach, the fast value and its test
  const Value<DoubleDouble<L>> lon = longitude_fast(east, K, cm);
  const M lon_ok = moderate(east) & (magnitude(cm) <= huge) & moderate_scale(K) &
                   rounds_at(lon.v, lon.size * bound::longitude);

  // latitude: q, and the loop's start from q or from t as latitude_exact
  // chooses (other lanes take a q it holds, and their results are
  // replaced). (|q| <= 340: t within 2^-490 and 2^490, so that t_step() and the
  // loop take their plain forms.)
  const L q = -north / K;  // one operation on doubles: rounded once
  const M from_q = (magnitude(q) >= 1.0 / 16) & (magnitude(q) <= 4);
  const M from_t = (magnitude(q) < 1.0 / 16) | ((magnitude(q) > 4) & (magnitude(q) <= 340));
  const M ok = from_q | from_t;
  return {lon.v.hi, lon_ok, latitude_from_q(select(ok, q, L(1)), from_t & ok, ell.e, ok)};
}

// The block's latitude in degrees and both outputs; returns the lanes that
// stayed in the lanes' forms.
template <int N>
[[gnu::always_inline]] inline Mask<N> inverse_finish(const orvane_run &run, std::ptrdiff_t i,
                                                     const InverseBlock<N> &b,
                                                     const LatitudeLanes<N> &latitude) {
  using L = Lanes<N>;
  const DoubleDouble<L> degrees =
      DoubleDouble<L>{L(constant::degrees_per_radian.a), L(constant::degrees_per_radian.b)} *
      latitude.phi;
  const Mask<N> ok = latitude.ok & rounds_relative_at(degrees, relative_factor(bound::latitude));
  write_lanes(run.first + i, degrees.hi);
  write_lanes(run.second + i, b.lon);
  return b.lon_ok & ok;
}

// Returns the number of points that took the scalar steps. The two blocks'
// loops run until both have stopped, with one count of passes: each lane
// still stops by its own test and the pass cap.
template <int N>
ORVANE_KERNEL std::ptrdiff_t inverse_lanes(const orvane_run &run) {
  RadiusPerPoint<InverseRadius, decltype(&inverse_radius)> radius(run, &inverse_radius);
  const Ellipsoid &ell = inverse_ellipsoid(run.code);
  const double e = ell.e;
  const auto point = out_of_line<InverseRadius, inverse_point>;
  std::ptrdiff_t scalar = 0;
  std::ptrdiff_t i = 0;
  // (Two lanes have SSE2's 16 registers, in which two blocks spill.)
  constexpr bool paired = N >= 4;
  for (; paired && i + 2 * N <= run.n; i += 2 * N) {
    InverseBlock<N> a = inverse_start<N>(run, i, ell, radius);
    InverseBlock<N> b = inverse_start<N>(run, i + N, ell, radius);
    latitude_from_t(a.start, e);
    latitude_from_t(b.start, e);
    LatitudeLanes<N> la = latitude_first_pass(a.start, e);
    LatitudeLanes<N> lb = latitude_first_pass(b.start, e);
    for (int passes = 1; (any(la.active) || any(lb.active)) && passes < max_passes; ++passes) {
      latitude_pass(la);
      latitude_pass(lb);
    }
    scalar += redo_lanes(run, i, lane_bits(!inverse_finish(run, i, a, la)), radius, point);
    scalar += redo_lanes(run, i + N, lane_bits(!inverse_finish(run, i + N, b, lb)), radius, point);
  }
  const auto block = [&](std::ptrdiff_t j) {
    InverseBlock<N> a = inverse_start<N>(run, j, ell, radius);
    latitude_from_t(a.start, e);
    LatitudeLanes<N> la = latitude_first_pass(a.start, e);
    for (int passes = 1; any(la.active) && passes < max_passes; ++passes) latitude_pass(la);
    return inverse_finish(run, j, a, la);
  };
  return scalar + each_block<N>(run, i, radius, block, point);
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_INVERSE_LANES_HPP
