// The WebAssembly module's exports for orvane.mjs: MT and MTinv over runs
// of points in the module's own memory (src/runs/forward.cpp and inverse.cpp, as the Python
// module's loops: the bits of one call each), and where that memory is.
// The buffers are fixed, so that the module allocates nothing; orvane.mjs
// converts longer arrays a run at a time.
#include <cstdint>

#include "runs.hpp"

namespace {

constexpr int kRun = 16384;
// The four inputs (first, second, standard parallel, central meridian)
// and the two outputs of a run.
double buffers[6][kRun];

orvane_run run_of(int n, std::int32_t code) {
  const auto in = [](int k) { return reinterpret_cast<const char *>(buffers[k]); };
  constexpr std::ptrdiff_t step = sizeof(double);
  return {n, in(0), in(1), in(2), in(3), step, step, step, step, code, buffers[4], buffers[5]};
}

}  // namespace

extern "C" {

// The address of buffer k (0..5) and the points a run holds.
__attribute__((export_name("orvane_buffer"))) double *orvane_buffer(int k) {
  return k >= 0 && k < 6 ? buffers[k] : nullptr;
}
__attribute__((export_name("orvane_run_size"))) int orvane_run_size() { return kRun; }

__attribute__((export_name("orvane_mt_run"))) void orvane_mt_run(int n, std::int32_t code) {
  if (n >= 0 && n <= kRun) mt_run(run_of(n, code));
}

__attribute__((export_name("orvane_mtinv_run"))) void orvane_mtinv_run(int n, std::int32_t code) {
  if (n >= 0 && n <= kRun) mtinv_run(run_of(n, code));
}

}  // extern "C"
