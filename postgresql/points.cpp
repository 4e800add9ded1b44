// The extension's way into the loops over runs of points (runs.hpp), for
// its C functions (orvane_pg.c): n points in contiguous arrays, one
// standard parallel and central meridian, the outputs contiguous. One
// point is a run of one, so a single call and an array give the same bits,
// those of MT and MTinv.
#include "points.h"

#include <cstddef>
#include <cstdint>

#include "runs.hpp"

namespace {

// The processor's copy, chosen at the first call: a backend is one thread.
orvane_run run_of(std::ptrdiff_t n, const double *a, const double *b, const double *sp,
                  const double *cm, std::int32_t code, double *first, double *second) {
  return {n,
          reinterpret_cast<const char *>(a),
          reinterpret_cast<const char *>(b),
          reinterpret_cast<const char *>(sp),
          reinterpret_cast<const char *>(cm),
          sizeof(double),
          sizeof(double),
          0,
          0,
          code,
          first,
          second};
}

}  // namespace

extern "C" void orvane_points_mt(long n, const double *latitude, const double *longitude,
                                 double standard_parallel, double central_meridian, int32_t code,
                                 double *easting, double *northing) {
  static const orvane_run_function run = orvane_best_mt_run();
  run(run_of(n, latitude, longitude, &standard_parallel, &central_meridian, code, easting,
             northing));
}

extern "C" void orvane_points_mtinv(long n, const double *easting, const double *northing,
                                    double standard_parallel, double central_meridian, int32_t code,
                                    double *latitude, double *longitude) {
  static const orvane_run_function run = orvane_best_mtinv_run();
  run(run_of(n, easting, northing, &standard_parallel, &central_meridian, code, latitude,
             longitude));
}
