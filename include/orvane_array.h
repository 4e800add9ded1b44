/*
 * orvane_array.h -- MT and MTinv over arrays of points, in a module of its
 * own beside the library: ORVANE_array.dll on Windows (both bitnesses),
 * libORVANE_array.so elsewhere. ORVANE.dll's export table stays MT and
 * MTinv alone; a host that converts tables loads this one as well, or
 * instead: it needs nothing of the other.
 *
 * Every point gets the bits of one MT or MTinv call with the same
 * arguments (orvane.h says what they are), whatever the count, the
 * alignment, the strides or the aliasing below: the module runs the
 * library's batch kernels, which convert 2, 4 or 8 points an instruction
 * (the processor's copy, chosen at the first call as the library chooses
 * its own), and each point their rounding test cannot decide takes the
 * library's exact steps. No state, no allocation, no I/O; any number of
 * threads may call at once, on the same arrays' disjoint parts or on
 * others.
 *
 * Two forms of each function:
 *
 * - For C and C++: a size_t count and, for every array, a stride in
 *   elements (doubles): 1 for a plain array, 2 for one coordinate of
 *   interleaved pairs, negative to go backwards from the pointer, and 0
 *   for an input given once for every point. Platform C convention
 *   (cdecl on 32-bit Windows).
 *
 * - For the hosts' declarations (VBA's Declare, C#'s DllImport, Delphi's
 *   external): contiguous arrays, a 32-bit count, ORVANE_CALL (stdcall on
 *   32-bit Windows, as MT's): VBA passes lat(0) by reference, C# a
 *   double[], Delphi @a[0] or a var parameter.
 *
 * The ...Parallels forms take one standard parallel per point, an array
 * like the others; the central meridian and the ellipsoid are once per
 * call in every form.
 *
 * Aliasing: an output may be an input array itself (the same pointer and
 * stride: converted in place), and the two outputs may be one array (as
 * with MT, each point's second output then ends there). Arrays of one
 * stride whose elements interleave without meeting (pairs or records in
 * one buffer: the easting at 2i, the northing at 2i + 1) are apart. Any
 * other overlap of an output with an input or with the other output is
 * refused: ORVANE_ARRAY_OVERLAP, and nothing written.
 *
 * Returns ORVANE_ARRAY_OK (0), or without writing anything:
 *   ORVANE_ARRAY_NULL     a null pointer where count > 0 (with count 0
 *                         nothing is read or written, null or not)
 *   ORVANE_ARRAY_OVERLAP  overlapping arrays, as above
 *   ORVANE_ARRAY_COUNT    a negative count (the 32-bit forms), or arrays
 *                         whose extent passes the end of the address space
 * A point's own arguments never make an error: NaN in, NaN out, as MT.
 */
#ifndef ORVANE_ARRAY_H
#define ORVANE_ARRAY_H

#include <stddef.h>
#include <stdint.h>

#include "orvane.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
  ORVANE_ARRAY_OK = 0,
  ORVANE_ARRAY_NULL = 1,
  ORVANE_ARRAY_OVERLAP = 2,
  ORVANE_ARRAY_COUNT = 3
};

/* C and C++: strides in elements, any sign; 0 repeats an input. */
ORVANE_API int32_t orvane_mt_array(size_t count, const double *latitude, ptrdiff_t latitude_stride,
                                   const double *longitude, ptrdiff_t longitude_stride,
                                   double *easting, ptrdiff_t easting_stride, double *northing,
                                   ptrdiff_t northing_stride, double standardParallel,
                                   double centralMeridian, int32_t ellipsoid);
ORVANE_API int32_t orvane_mtinv_array(size_t count, const double *easting, ptrdiff_t easting_stride,
                                      const double *northing, ptrdiff_t northing_stride,
                                      double *latitude, ptrdiff_t latitude_stride,
                                      double *longitude, ptrdiff_t longitude_stride,
                                      double standardParallel, double centralMeridian,
                                      int32_t ellipsoid);
ORVANE_API int32_t orvane_mt_array_parallels(
    size_t count, const double *latitude, ptrdiff_t latitude_stride, const double *longitude,
    ptrdiff_t longitude_stride, double *easting, ptrdiff_t easting_stride, double *northing,
    ptrdiff_t northing_stride, const double *standardParallel, ptrdiff_t standardParallel_stride,
    double centralMeridian, int32_t ellipsoid);
ORVANE_API int32_t orvane_mtinv_array_parallels(
    size_t count, const double *easting, ptrdiff_t easting_stride, const double *northing,
    ptrdiff_t northing_stride, double *latitude, ptrdiff_t latitude_stride, double *longitude,
    ptrdiff_t longitude_stride, const double *standardParallel, ptrdiff_t standardParallel_stride,
    double centralMeridian, int32_t ellipsoid);

/* The hosts' form: contiguous arrays of count doubles each. */
ORVANE_API int32_t ORVANE_CALL MTArray(int32_t count, const double *latitude,
                                       const double *longitude, double *easting, double *northing,
                                       double standardParallel, double centralMeridian,
                                       int32_t ellipsoid);
ORVANE_API int32_t ORVANE_CALL MTinvArray(int32_t count, const double *easting,
                                          const double *northing, double *latitude,
                                          double *longitude, double standardParallel,
                                          double centralMeridian, int32_t ellipsoid);
ORVANE_API int32_t ORVANE_CALL MTArrayParallels(int32_t count, const double *latitude,
                                                const double *longitude, double *easting,
                                                double *northing, const double *standardParallel,
                                                double centralMeridian, int32_t ellipsoid);
ORVANE_API int32_t ORVANE_CALL MTinvArrayParallels(int32_t count, const double *easting,
                                                   const double *northing, double *latitude,
                                                   double *longitude,
                                                   const double *standardParallel,
                                                   double centralMeridian, int32_t ellipsoid);

#ifdef __cplusplus
}
#endif

#endif /* ORVANE_ARRAY_H */
