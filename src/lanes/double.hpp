// The double build's MT and MTinv over a run of points, N points at a time
// in lanes: its own forms (src/double/, in doubles), the same operations in the same order as its
// scalar steps, so that every point's bits are those of one call of the same copy. That build has
// no rounding tests; a lane outside the forms the lanes take is computed again by the scalar steps:
//   - MT: latitudes within 80 degrees but 0 (the sine's and the isometric
//     table's reach; the equator's n1 has its own step), and an easting
//     within the reach of its plain form;
//   - MTinv: |q| <= 4 (conformal latitudes within 88 degrees: phi0 from
//     gd's table, t by exp's plain form, between e^-4 and e^4);
//   - the radius: a standard parallel within 45 degrees (C0's polynomial),
//     else the scalar radius; one radius for a broadcast one.
// NaN fails each of these and takes the scalar steps.
#ifndef ORVANE_DOUBLE_LANES_HPP
#define ORVANE_DOUBLE_LANES_HPP

#include <cstddef>

#include "double/inverse.hpp"
#include "lanes/run.hpp"

ORVANE_NAMESPACE_BEGIN
namespace working_double {

// C0 for points i .. i + N - 1 by its polynomial within 45 degrees, and
// `scale(C0)` of it (K or 1/K); the other lanes' from the scalar radius
// (`radius`, a RadiusPerPoint), `scale_of(radius)`.
template <int N, class Radii, class Scale, class ScaleOf>
inline Lanes<N> radius_double_lanes(const orvane_run &run, std::ptrdiff_t i, Radii &radius,
                                    const Scale &scale, const ScaleOf &scale_of) {
  using L = Lanes<N>;
  if (run.sp_stride == 0) return L(scale_of(radius.at(i)));
  const L sp = read_lanes<N>(run.sp, run.sp_stride, i);
  const Mask<N> within = magnitude(sp) <= 45;
  L r = scale(c0_double(select(within, sp, L(0))));
  for (unsigned redo = lane_bits(!within); redo != 0; redo &= redo - 1) {
    const int j = __builtin_ctz(redo);
    r.set(j, scale_of(radius.at(i + j)));
  }
  return r;
}

// Returns the number of points that took the scalar steps.
template <int N>
ORVANE_KERNEL std::ptrdiff_t forward_double_lanes(const orvane_run &run) {
  using L = Lanes<N>;
  using M = Mask<N>;
  RadiusPerPoint<ForwardRadius, decltype(&forward_radius)> radius(run, &forward_radius);
  const Ellipsoid &ell = forward_ellipsoid(run.code);
  const double e = ell.e;
  const auto block = [&](std::ptrdiff_t i) {
    const L lat = read_lanes<N>(run.a, run.a_stride, i);
    const L lon = read_lanes<N>(run.b, run.b_stride, i);
    const L cm = read_lanes<N>(run.cm, run.cm_stride, i);
    const L K = radius_double_lanes<N>(
        run, i, radius, [&](L C0) { return k_double(ell, C0); },
        [](const ForwardRadius &r) { return r.K; });

    // easting (easting()): the plain form within its reach
    const L d = lon - cm;
    const M east_in =
        moderate(d) & (magnitude(lon) <= huge) & (magnitude(cm) <= huge) & moderate_scale(K);
    const L east = d * K * constant::radians_per_degree.a;

    // northing (sine_and_n1(), n2()); the other lanes take a latitude the
    // tables hold, and their results are replaced.
    const M within = (magnitude(lat) <= 80) & !(lat == 0);
    const L la = select(within, lat, L(45));
    const L A = constant::radians_per_degree.a * la + constant::radians_per_degree.b * la;
    const L s = sincos_double(A).sin * e;
    const L n1 = isometric_double(A + constant::delta.a);
    const L n2 = n1 - atanh_small_double(s) * e;

    write_lanes(run.first + i, east);
    write_lanes(run.second + i, K * n2);
    return east_in & within;
  };
  return each_block<N>(run, 0, radius, block, out_of_line<ForwardRadius, forward_point>);
}

template <int N>
ORVANE_KERNEL std::ptrdiff_t inverse_double_lanes(const orvane_run &run) {
  using L = Lanes<N>;
  using M = Mask<N>;
  RadiusPerPoint<InverseRadius, decltype(&inverse_radius)> radius(run, &inverse_radius);
  const Ellipsoid &ell = inverse_ellipsoid(run.code);
  const WeightPolynomial &weight = inverse_weight(run.code);
  const double e = ell.e;
  const auto block = [&](std::ptrdiff_t i) {
    const L east = read_lanes<N>(run.a, run.a_stride, i);
    const L north = read_lanes<N>(run.b, run.b_stride, i);
    const L cm = read_lanes<N>(run.cm, run.cm_stride, i);
    const L inverse_K = radius_double_lanes<N>(
        run, i, radius, [&](L C0) { return inverse_k_double(ell, C0); },
        [](const InverseRadius &r) { return r.inverse_K; });

    const L lon = east * inverse_K * constant::degrees_per_radian.a + cm;
    const L q = -north * inverse_K;
    // (the other lanes take a q the tables hold, and their results are
    // replaced)
    const M within = magnitude(q) <= 4;
    const L qw = select(within, q, L(1));
    const ExpDouble<L> x = exp_double(qw);
    const L t = x.v * pow2(x.n);  // exact: 2^n within 2^-6 .. 2^6
    const L phi = latitude_loop_double(t, phi0_double(qw), e, weight, max_passes);

    write_lanes(run.first + i, constant::degrees_per_radian.a * phi);
    write_lanes(run.second + i, lon);
    return within;
  };
  return each_block<N>(run, 0, radius, block, out_of_line<InverseRadius, inverse_point>);
}

}  // namespace working_double
ORVANE_NAMESPACE_END

#endif  // ORVANE_DOUBLE_LANES_HPP
