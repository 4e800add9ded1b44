// MT over one run of points, for the hosts that convert arrays (the
// Python module's orvane.mt, the command's blocks of lines, the
// WebAssembly module's runs; not part of the library's exports): the batch
// kernel (src/lanes/forward.hpp) at the widest lanes this copy's processor
// holds, the bits of one MT call for every point. Where a copy has no
// lanes (the double build, WebAssembly, other processors), MT's steps
// point by point, with the radius, which depends on the standard parallel
// and the ellipsoid alone, formed again only where the standard
// parallel's bits change.
//
// Compiled like the library: on x86-64 Linux once for the baseline
// processor (2 lanes), once for x86-64-v3 (4 lanes, FMA) and once for
// x86-64-v4 (8 lanes), under the names ORVANE_ENTRY gives
// (orvane_mt_run_fma, ...). (MT's and MTinv's runs are two files, so that
// their copies compile side by side.)
#include <cstddef>

#include "lanes/kernels.hpp"
#include "runs/entry.hpp"
#include "runs/runs.hpp"

namespace {

using namespace orvane;

template <int N>
std::ptrdiff_t run_at(const orvane_run &run) {
  if constexpr (N > 1) return forward_kernel<N>(run);
  return each_point(run, &steps::forward_radius, &steps::forward_point);
}

}  // namespace

void ORVANE_ENTRY(mt_run)(const orvane_run &run) { run_at<widest_lanes>(run); }

std::ptrdiff_t ORVANE_ENTRY(mt_run_lanes)(const orvane_run &run, int width) {
  return run_at_width(width, [&](auto n) { return run_at<decltype(n)::value>(run); });
}
