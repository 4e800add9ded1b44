// MT and MTinv over one run of points, for the hosts that convert arrays
// (the Python module's orvane.mt and orvane.mtinv, the WebAssembly
// module's runs; not part of the library's exports):
// MT's and MTinv's steps (forward.hpp, inverse.hpp) point by point, with
// the radius, which depends on the standard parallel and the ellipsoid
// alone, formed again only where the standard parallel's bits change. A
// broadcast scalar standard parallel is then one radius for the whole run,
// where MT and MTinv form it on every call; the bits are the same, the
// radius being the same function of the same double.
//
// Compiled like the library: on x86-64 Linux once for the baseline
// processor and once for x86-64-v3, under the names ORVANE_ENTRY gives
// (orvane_mt_run_fma, ...).
#include "runs.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "entry.hpp"
#include "forward.hpp"
#include "inverse.hpp"

namespace {

std::uint64_t bits_of(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

double at(const char *p, std::ptrdiff_t stride, std::ptrdiff_t i) {
  double x;
  std::memcpy(&x, p + i * stride, sizeof x);
  return x;
}

// One run through `point`, with the radius from `radius_of` formed again
// wherever the standard parallel's bits change.
template <class RadiusOf, class Point>
void each_point(const orvane_run &run, const RadiusOf &radius_of, const Point &point) {
  std::uint64_t sp_bits = 0;
  decltype(radius_of(0.0, 0)) radius{};
  for (std::ptrdiff_t i = 0; i < run.n; ++i) {
    const double sp = at(run.sp, run.sp_stride, i);
    if (i == 0 || bits_of(sp) != sp_bits) {
      radius = radius_of(sp, run.code);
      sp_bits = bits_of(sp);
    }
    point(radius, at(run.a, run.a_stride, i), at(run.b, run.b_stride, i),
          at(run.cm, run.cm_stride, i), run.first + i, run.second + i);
  }
}

}  // namespace

void ORVANE_ENTRY(mt_run)(const orvane_run &run) {
  using namespace orvane;
  each_point(
      run, [](double sp, std::int32_t code) { return forward_radius(sp, code); },
      [](const ForwardRadius &r, double lat, double lon, double cm, double *e, double *n) {
        forward_point(r, lat, lon, cm, e, n);
      });
}

void ORVANE_ENTRY(mtinv_run)(const orvane_run &run) {
  using namespace orvane;
  each_point(
      run, [](double sp, std::int32_t code) { return inverse_radius(sp, code); },
      [](const InverseRadius &r, double e, double n, double cm, double *lat, double *lon) {
        inverse_point(r, e, n, cm, lat, lon);
      });
}
