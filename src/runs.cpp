// MT and MTinv over one run of points, for the hosts that convert arrays
// (the Python module's orvane.mt and orvane.mtinv, the command's blocks of
// lines, the WebAssembly module's runs; not part of the library's
// exports): the batch kernels (forward_lanes.hpp, inverse_lanes.hpp) at
// the widest lanes this copy's processor holds, the bits of one MT or
// MTinv call for every point. Where a copy has no lanes (the double build,
// WebAssembly, other processors), MT's and MTinv's steps point by point,
// with the radius, which depends on the standard parallel and the
// ellipsoid alone, formed again only where the standard parallel's bits
// change.
//
// Compiled like the library: on x86-64 Linux once for the baseline
// processor (2 lanes), once for x86-64-v3 (4 lanes, FMA) and once for
// x86-64-v4 (8 lanes), under the names ORVANE_ENTRY gives
// (orvane_mt_run_fma, ...).
#include "runs.hpp"

#include <cstddef>
#include <cstdint>

#include "entry.hpp"
#include "forward.hpp"
#include "inverse.hpp"
#include "run_lanes.hpp"
#if !defined(ORVANE_WORKING_DOUBLE)
#include "forward_lanes.hpp"
#include "inverse_lanes.hpp"
#endif

namespace {

using namespace orvane;

#if defined(ORVANE_WORKING_DOUBLE)
// (The double build's forms are its own; its runs take its steps.)
constexpr int copy_lanes = 1;
#else
constexpr int copy_lanes = widest_lanes;
#endif

// The run point by point: the scalar steps.
template <class RadiusOf, class Point>
std::ptrdiff_t each_point(const orvane_run &run, const RadiusOf &radius_of, const Point &point) {
  RadiusPerPoint<decltype(radius_of(0.0, 0)), RadiusOf> radius(run, radius_of);
  for (std::ptrdiff_t i = 0; i < run.n; ++i) {
    point(radius.at(i), point_at(run.a, run.a_stride, i), point_at(run.b, run.b_stride, i),
          point_at(run.cm, run.cm_stride, i), run.first + i, run.second + i);
  }
  return run.n;
}

std::ptrdiff_t mt_scalar(const orvane_run &run) {
  return each_point(
      run, [](double sp, std::int32_t code) { return forward_radius(sp, code); },
      [](const ForwardRadius &r, double lat, double lon, double cm, double *e, double *n) {
        forward_point(r, lat, lon, cm, e, n);
      });
}

std::ptrdiff_t mtinv_scalar(const orvane_run &run) {
  return each_point(
      run, [](double sp, std::int32_t code) { return inverse_radius(sp, code); },
      [](const InverseRadius &r, double e, double n, double cm, double *lat, double *lon) {
        inverse_point(r, e, n, cm, lat, lon);
      });
}

#if defined(ORVANE_WORKING_DOUBLE)
template <int N>
std::ptrdiff_t mt_at(const orvane_run &run) {
  return mt_scalar(run);
}
template <int N>
std::ptrdiff_t mtinv_at(const orvane_run &run) {
  return mtinv_scalar(run);
}
#else
template <int N>
std::ptrdiff_t mt_at(const orvane_run &run) {
  if constexpr (N == 1) {
    return mt_scalar(run);
  } else {
    return forward_lanes<N>(run);
  }
}
template <int N>
std::ptrdiff_t mtinv_at(const orvane_run &run) {
  if constexpr (N == 1) {
    return mtinv_scalar(run);
  } else {
    return inverse_lanes<N>(run);
  }
}
#endif

}  // namespace

void ORVANE_ENTRY(mt_run)(const orvane_run &run) { mt_at<copy_lanes>(run); }
void ORVANE_ENTRY(mtinv_run)(const orvane_run &run) { mtinv_at<copy_lanes>(run); }

std::ptrdiff_t ORVANE_ENTRY(mt_run_lanes)(const orvane_run &run, int width) {
  if (width == 1) return mt_at<1>(run);
  if constexpr (copy_lanes >= 2) {
    if (width == 2) return mt_at<2>(run);
  }
  if constexpr (copy_lanes >= 4) {
    if (width == 4) return mt_at<4>(run);
  }
  if constexpr (copy_lanes >= 8) {
    if (width == 8) return mt_at<8>(run);
  }
  return -1;
}
std::ptrdiff_t ORVANE_ENTRY(mtinv_run_lanes)(const orvane_run &run, int width) {
  if (width == 1) return mtinv_at<1>(run);
  if constexpr (copy_lanes >= 2) {
    if (width == 2) return mtinv_at<2>(run);
  }
  if constexpr (copy_lanes >= 4) {
    if (width == 4) return mtinv_at<4>(run);
  }
  if constexpr (copy_lanes >= 8) {
    if (width == 8) return mtinv_at<8>(run);
  }
  return -1;
}
