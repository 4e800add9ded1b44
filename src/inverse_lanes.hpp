// MTinv over a run of points, N points at a time in lanes: the fast paths
// of inverse.hpp's steps on every lane at once, each lane's rounding tests
// on its own values, and the latitude's loop until every lane has stopped,
// each lane by its own stop test and the pass cap. The lanes take the loop
// that starts from q (latitude_loop_near: 1/16 <= |q| <= 4, latitudes
// between about 3.6 and 88 degrees); a lane outside it (the equator's band
// and the poles', NaN, arguments beyond the transformations' reach), whose
// fast value a test cannot decide, or whose loop leaves the later passes'
// series (a pass outside their reach, a first pass whose sine is not in
// the fused form's order) is computed again by the scalar steps
// (inverse_point), which take the accurate path or the other forms where
// they must. Every point's bits are then those of one MTinv call.
#ifndef ORVANE_INVERSE_LANES_HPP
#define ORVANE_INVERSE_LANES_HPP

#include <cstddef>

#include "inverse.hpp"
#include "run_lanes.hpp"

ORVANE_NAMESPACE_BEGIN

// The latitude loop from q (latitude_loop_near, passes_from) for the lanes
// in `ok`, which it clears for each lane that leaves it; the stored phi.
template <int N>
inline Lanes<N> latitude_lanes(Lanes<N> q, double e, Mask<N> &ok) {
  using L = Lanes<N>;
  using M = Mask<N>;
  using D = DoubleDouble<L>;
  // t and phi0 side by side
  const fast::ExpParts<L> parts = fast::exp_parts(q, 0);
  const D V = fast::exp_in_range(parts);
  const L t = V.hi;
  ok = ok & rounds_relative_at(V, relative_factor(bound::t));
  const fast::LatitudeOf<L> l = fast::latitude_of_q(q, V, t);
  ok = ok & rounds_at(l.v, l.size * bound::phi);
  const L phi0 = l.v.hi;
  const fast::SinCosOf<L> esc = scaled_sincos(phi0, e);

  // The first pass: w from the full forms, phi from phi0's by gd's series.
  ok = ok & rounds_at(esc.sin, magnitude(esc.sin.hi) * bound::turned_s);
  const L s1 = esc.sin.hi;
  const L inv_t = 1 / t, inv_e = 1 / e;
  const D A = fast::atanh_small(s1);
  const D wt = first_weight(A, L(e), t);
  ok = ok & rounds_relative_at(wt, relative_factor(bound::w));
  const L w1 = wt.hi;
  const D turned = first_phi(l.v, phi0, esc, A, L(e), inv_e, wt, w1, inv_t);
  ok = ok & rounds_at(turned, (magnitude(turned.hi) + magnitude(l.v.hi)) * bound::turned_phi);
  L phi = turned.hi;

  // The later passes, by the series about the first pass's values, while
  // any lane still moves.
  M active = ok & moved(phi, phi0);
  const LaterPasses<L> later(phi0, esc, s1, wt, w1, phi, turned, L(e));
  ok = ok & ((!active) | later.fused());
  active = active & ok;
  for (int passes = 1; any(active) && passes < max_passes; ++passes) {
    const L previous = phi;
    M pass_ok = later.covers(phi);
    const D sv = later.sine(phi);
    pass_ok = pass_ok & rounds_relative_at(sv, relative_factor(bound::later_s));
    const D wv = later.weight(sv.hi);
    pass_ok = pass_ok & rounds_relative_at(wv, relative_factor(bound::turned_w));
    const D pv = later.latitude(wv.hi);
    pass_ok = pass_ok & rounds_relative_at(pv, relative_factor(bound::later_phi));
    phi = select(active, pv.hi, phi);
    ok = ok & ((!active) | pass_ok);
    active = active & pass_ok & later.moved_from(phi, previous);
  }
  return phi;
}

// Returns the number of points that took the scalar steps.
template <int N>
std::ptrdiff_t inverse_lanes(const orvane_run &run) {
  using L = Lanes<N>;
  using M = Mask<N>;
  RadiusPerPoint<InverseRadius, decltype(&inverse_radius)> radius(run, &inverse_radius);
  const double e = inverse_ellipsoid(run.code).e;
  std::ptrdiff_t scalar = 0;
  std::ptrdiff_t i = 0;
  for (; i + N <= run.n; i += N) {
    const L east = read_lanes<N>(run.a, run.a_stride, i);
    const L north = read_lanes<N>(run.b, run.b_stride, i);
    const L cm = read_lanes<N>(run.cm, run.cm_stride, i);
    L K;
    for (int j = 0; j < N; ++j) K.set(j, radius.at(i + j).K);

    // longitude (longitude()): within reach, the fast value and its test
    const Value<DoubleDouble<L>> lon = longitude_fast(east, K, cm);
    const M lon_ok = moderate(east) & (magnitude(cm) <= huge) & moderate_scale(K) &
                     rounds_at(lon.v, lon.size * bound::longitude);

    // latitude: q, the loop from q where it applies (other lanes take a q
    // it holds, and their results are replaced), and phi in degrees
    const L q = -north / K;  // one operation on doubles: rounded once
    M ok = (magnitude(q) >= 1.0 / 16) & (magnitude(q) <= 4);
    const L phi = latitude_lanes(select(ok, q, L(1)), e, ok);
    const DoubleDouble<L> degrees =
        DoubleDouble<L>{L(constant::degrees_per_radian.a), L(constant::degrees_per_radian.b)} *
        phi;
    ok = ok & rounds_relative_at(degrees, relative_factor(bound::latitude));

    write_lanes(run.first + i, degrees.hi);
    write_lanes(run.second + i, lon.v.hi);
    for (unsigned redo = lane_bits(!(lon_ok & ok)); redo != 0; redo &= redo - 1) {
      const int j = __builtin_ctz(redo);
      inverse_point(radius.at(i + j), east[j], north[j], cm[j], run.first + i + j,
                    run.second + i + j);
      ++scalar;
    }
  }
  for (; i < run.n; ++i, ++scalar) {
    inverse_point(radius.at(i), point_at(run.a, run.a_stride, i), point_at(run.b, run.b_stride, i),
                  point_at(run.cm, run.cm_stride, i), run.first + i, run.second + i);
  }
  return scalar;
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_INVERSE_LANES_HPP
