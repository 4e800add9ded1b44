// The WebAssembly module's exports for orvane.mjs: MT and MTinv over runs
// of points in the module's own memory, and where that memory is. A run
// takes the steps of one MT or MTinv call for each point (forward.hpp,
// inverse.hpp), the radius formed again only where the standard
// parallel's bits change, as the Python module's loops do: the bits are
// those of one call each. The buffers are fixed, so that the module
// allocates nothing; orvane.mjs converts longer arrays a run at a time.
#include <cstdint>
#include <cstring>

#include "forward.hpp"
#include "inverse.hpp"

namespace {

constexpr int kRun = 16384;
// The four inputs (first, second, standard parallel, central meridian)
// and the two outputs of a run.
double buffers[6][kRun];

std::uint64_t bits_of(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

template <class RadiusOf, class Point>
void run(int n, std::int32_t code, const RadiusOf &radius_of, const Point &point) {
  if (n < 0 || n > kRun) return;
  std::uint64_t sp_bits = 0;
  decltype(radius_of(0.0, 0)) radius{};
  for (int i = 0; i < n; ++i) {
    const double sp = buffers[2][i];
    if (i == 0 || bits_of(sp) != sp_bits) {
      radius = radius_of(sp, code);
      sp_bits = bits_of(sp);
    }
    point(radius, buffers[0][i], buffers[1][i], buffers[3][i], &buffers[4][i], &buffers[5][i]);
  }
}

}  // namespace

extern "C" {

// The address of buffer k (0..5) and the points a run holds.
__attribute__((export_name("orvane_buffer"))) double *orvane_buffer(int k) {
  return k >= 0 && k < 6 ? buffers[k] : nullptr;
}
__attribute__((export_name("orvane_run_size"))) int orvane_run_size() { return kRun; }

__attribute__((export_name("orvane_mt_run"))) void orvane_mt_run(int n, std::int32_t code) {
  using namespace orvane;
  run(
      n, code, [](double sp, std::int32_t c) { return forward_radius(sp, c); },
      [](const ForwardRadius &r, double lat, double lon, double cm, double *e, double *no) {
        forward_point(r, lat, lon, cm, e, no);
      });
}

__attribute__((export_name("orvane_mtinv_run"))) void orvane_mtinv_run(int n, std::int32_t code) {
  using namespace orvane;
  run(
      n, code, [](double sp, std::int32_t c) { return inverse_radius(sp, c); },
      [](const InverseRadius &r, double e, double no, double cm, double *lat, double *lon) {
        inverse_point(r, e, no, cm, lat, lon);
      });
}

}  // extern "C"
