#ifndef ORVANE_INVERSE_LANES_HPP
#define ORVANE_INVERSE_LANES_HPP
#include "inverse.hpp"
#include "run_lanes.hpp"
ORVANE_NAMESPACE_BEGIN
template <int N>
std::ptrdiff_t inverse_lanes(const orvane_run &run) {
  RadiusPerPoint<InverseRadius, decltype(&inverse_radius)> radius(run, &inverse_radius);
  for (std::ptrdiff_t i = 0; i < run.n; ++i)
    inverse_point(radius.at(i), point_at(run.a, run.a_stride, i), point_at(run.b, run.b_stride, i),
                  point_at(run.cm, run.cm_stride, i), run.first + i, run.second + i);
  return run.n;
}
ORVANE_NAMESPACE_END
#endif
