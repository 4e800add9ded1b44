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
#ifndef ORVANE_INVERSE_LANES_HPP
#define ORVANE_INVERSE_LANES_HPP

#include <cstddef>

#include "inverse.hpp"
#include "run_lanes.hpp"

ORVANE_NAMESPACE_BEGIN

// The latitude loop (passes_from) for the lanes in `ok`, which it clears
// for each lane that leaves it; the stored phi. Lanes in `from_t` start as
// latitude_loop does, from t's table (phi_fast) and e sin, e cos of phi0
// by algebra (first_sincos); the others as latitude_loop_near does, from
// q. Either start is formed only where a lane takes it.
template <int N>
[[gnu::always_inline]] inline Lanes<N> latitude_lanes(Lanes<N> q, Mask<N> from_t, double e,
                                                      Mask<N> &ok) {
  using L = Lanes<N>;
  using M = Mask<N>;
  using D = DoubleDouble<L>;
  // t (the same rounding as t()'s for these q), then phi0 from q or t
  const D V = fast::exp_in_range(fast::exp_parts(q, 0));
  const L t = V.hi;
  ok = ok & rounds_relative_at(V, relative_factor(bound::t));
  fast::LatitudeOf<L> l{};
  fast::SinCosOf<L> esc{};
  const bool some_t = any(from_t), all_t = !any(!from_t);
  if (!all_t) {
    // (lanes from t take a q within gd's table; their values are replaced)
    l = fast::latitude_of_q(select(from_t, L(1), q), V, t);
    esc = scaled_sincos(l.v.hi, e);
  }
  if (some_t) {
    const fast::LatitudeOf<L> lt = fast::latitude_of_w(t);
    l = {select(from_t, lt.v, l.v), select(from_t, lt.size, l.size)};
    esc = {select(from_t, first_sincos(t, l.v.hi, l.v, e).sin, esc.sin),
           select(from_t, first_sincos(t, l.v.hi, l.v, e).cos, esc.cos)};
  }
  ok = ok & rounds_at(l.v, l.size * bound::phi);
  const L phi0 = l.v.hi;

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

// The scalar steps for one point, out of line: the kernel below is
// flattened (ORVANE_KERNEL), and this one call it keeps.
[[gnu::noinline]] inline void inverse_scalar(const InverseRadius &radius, double east, double north,
                                             double cm, double *lat, double *lon) {
  inverse_point(radius, east, north, cm, lat, lon);
}

// Returns the number of points that took the scalar steps.
template <int N>
ORVANE_KERNEL std::ptrdiff_t inverse_lanes(const orvane_run &run) {
  using L = Lanes<N>;
  using M = Mask<N>;
  RadiusPerPoint<InverseRadius, decltype(&inverse_radius)> radius(run, &inverse_radius);
  const Ellipsoid &ell = inverse_ellipsoid(run.code);
  const double e = ell.e;
  std::ptrdiff_t scalar = 0;
  std::ptrdiff_t i = 0;
  for (; i + N <= run.n; i += N) {
    const L east = read_lanes<N>(run.a, run.a_stride, i);
    const L north = read_lanes<N>(run.b, run.b_stride, i);
    const L cm = read_lanes<N>(run.cm, run.cm_stride, i);
    const L K = radius_lanes<N>(run, i, ell, radius);

    // longitude (longitude()): within reach, the fast value and its test
    const Value<DoubleDouble<L>> lon = longitude_fast(east, K, cm);
    const M lon_ok = moderate(east) & (magnitude(cm) <= huge) & moderate_scale(K) &
                     rounds_at(lon.v, lon.size * bound::longitude);

    // latitude: q, the loop from q where it applies (other lanes take a q
    // it holds, and their results are replaced), and phi in degrees
    // (|q| <= 340: t within 2^-490 and 2^490, so that t() and the loop
    // take their plain forms.)
    const L q = -north / K;  // one operation on doubles: rounded once
    const M from_q = (magnitude(q) >= 1.0 / 16) & (magnitude(q) <= 4);
    const M from_t = (magnitude(q) < 1.0 / 16) | ((magnitude(q) > 4) & (magnitude(q) <= 340));
    M ok = from_q | from_t;
    const L phi = latitude_lanes(select(ok, q, L(1)), from_t & ok, e, ok);
    const DoubleDouble<L> degrees =
        DoubleDouble<L>{L(constant::degrees_per_radian.a), L(constant::degrees_per_radian.b)} * phi;
    ok = ok & rounds_relative_at(degrees, relative_factor(bound::latitude));

    write_lanes(run.first + i, degrees.hi);
    write_lanes(run.second + i, lon.v.hi);
    for (unsigned redo = lane_bits(!(lon_ok & ok)); redo != 0; redo &= redo - 1, ++scalar) {
      scalar_point(run, i + __builtin_ctz(redo), radius, inverse_scalar);
    }
  }
  for (; i < run.n; ++i, ++scalar) scalar_point(run, i, radius, inverse_scalar);
  return scalar;
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_INVERSE_LANES_HPP
