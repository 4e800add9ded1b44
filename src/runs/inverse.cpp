// MTinv over one run of points, for the hosts that convert arrays (the
// Python module's orvane.mtinv, the command's blocks of lines with -i, the
// WebAssembly module's runs; not part of the library's exports): the batch
// kernel (src/lanes/inverse.hpp) at the widest lanes this copy's processor
// holds, the bits of one MTinv call for every point; where a copy has no
// lanes, MTinv's steps point by point, as forward.cpp does MT's.
//
// Compiled like the library: on x86-64 Linux once for the baseline
// processor (2 lanes), once for x86-64-v3 (4 lanes, FMA) and once for
// x86-64-v4 (8 lanes), under the names ORVANE_ENTRY gives
// (orvane_mtinv_run_fma, ...). (MT's and MTinv's runs are two files, so that
// their copies compile side by side.)
#include <cstddef>

#include "lanes/kernels.hpp"
#include "runs/entry.hpp"
#include "runs/runs.hpp"

namespace {

using namespace orvane;

template <int N>
std::ptrdiff_t run_at(const orvane_run &run) {
  if constexpr (N > 1) return inverse_kernel<N>(run);
  return each_point(run, &steps::inverse_radius, &steps::inverse_point);
}

}  // namespace

void ORVANE_ENTRY(mtinv_run)(const orvane_run &run) { run_at<widest_lanes>(run); }

std::ptrdiff_t ORVANE_ENTRY(mtinv_run_lanes)(const orvane_run &run, int width) {
  return run_at_width(width, [&](auto n) { return run_at<decltype(n)::value>(run); });
}
