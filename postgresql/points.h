/* The loops over runs of points as the extension's C code calls them
 * (points.cpp): n points each way, contiguous, one standard parallel,
 * central meridian and ellipsoid code; every point the bits of one MT or
 * MTinv call. */
#ifndef ORVANE_PG_POINTS_H
#define ORVANE_PG_POINTS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void orvane_points_mt(long n, const double *latitude, const double *longitude,
                      double standard_parallel, double central_meridian, int32_t code,
                      double *easting, double *northing);
void orvane_points_mtinv(long n, const double *easting, const double *northing,
                         double standard_parallel, double central_meridian, int32_t code,
                         double *latitude, double *longitude);

#ifdef __cplusplus
}
#endif

#endif
