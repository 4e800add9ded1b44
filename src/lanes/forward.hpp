// MT over a run of points, N points at a time in lanes: the fast paths of
// forward.hpp's steps on every lane at once, each lane's rounding tests on
// its own values. A lane whose point lies outside the lanes' forms (beyond
// 80 degrees, within 2^-30 rad of the equator, arguments beyond the
// transformations' reach, NaN) or whose fast value a test cannot decide is
// computed again by the scalar steps (forward_point), which take the
// accurate path where they must; the other lanes' results stand. Every
// point's bits are then those of one MT call: each lane's fast values are
// the scalar fast path's, by the same templates, and a lane that passes its
// tests keeps the value the scalar steps would keep.
#ifndef ORVANE_FORWARD_LANES_HPP
#define ORVANE_FORWARD_LANES_HPP

#include <cstddef>

#include "exact/forward.hpp"
#include "lanes/run.hpp"

ORVANE_NAMESPACE_BEGIN

// Returns the number of points that took the scalar steps.
template <int N>
ORVANE_KERNEL std::ptrdiff_t forward_lanes(const orvane_run &run) {
  using L = Lanes<N>;
  using M = Mask<N>;
  RadiusPerPoint<ForwardRadius, decltype(&forward_radius)> radius(run, &forward_radius);
  const Ellipsoid &ell = forward_ellipsoid(run.code);
  const double e = ell.e;
  const auto block = [&](std::ptrdiff_t i) {
    const L lat = read_lanes<N>(run.a, run.a_stride, i);
    const L lon = read_lanes<N>(run.b, run.b_stride, i);
    const L cm = read_lanes<N>(run.cm, run.cm_stride, i);
    const L K = radius_lanes<N>(run, i, ell, radius);

    // easting (easting()): within reach, the fast value and Ziv's test
    const M east_in =
        moderate(lon - cm) & (magnitude(lon) <= huge) & (magnitude(cm) <= huge) & moderate_scale(K);
    const DoubleDouble<L> east = easting_fast(lon, cm, K);
    const M east_ok = east_in & rounds_relative_at(east, relative_factor(bound::easting));

    // northing (sine_and_n1(), n2()): within 80 degrees and not at the
    // equator's sine of its own reduction. The other lanes (NaN too) take
    // a latitude the tables hold, and their results are replaced.
    const M within = magnitude(lat) <= 80;
    const NearAngles<L> a = angles_near(select(within, lat, L(45)));
    const DoubleDouble<L> fs = a.sine * e;
    M ok = within & (a.angle >= 0x1p-30) & rounds_at(fs, magnitude(fs.hi) * bound::forward_s) &
           rounds_at(a.n1, a.n1_size * bound::n1);
    const Value<DoubleDouble<L>> n2 = n2_fast(a.n1.hi, fs.hi, e);
    ok = ok & rounds_at(n2.v, n2.size * bound::n2);

    write_lanes(run.first + i, east.hi);
    write_lanes(run.second + i, K * n2.v.hi);  // one operation: rounded once
    return east_ok & ok;
  };
  return each_block<N>(run, 0, radius, block, out_of_line<ForwardRadius, forward_point>);
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_FORWARD_LANES_HPP
