/* The array module from C: four WGS 84 points projected for standard
   parallel 30 and central meridian 120 in one call, then taken back in
   place; then pairs in one buffer, by the form with strides. Prints the
   plane coordinates in metres and the positions back in degrees. */
#include <stdio.h>

#include "orvane_array.h"

int main(void) {
  double latitude[] = {31, 0, -45.5, 80};
  double longitude[] = {121, 120, 100.25, 170};
  double easting[4], northing[4];
  const int32_t n = 4;

  if (MTArray(n, latitude, longitude, easting, northing, 30, 120, ORVANE_WGS_84) != ORVANE_ARRAY_OK)
    return 1;
  for (int i = 0; i < n; ++i) printf("%.4f %.4f\n", easting[i], northing[i]);

  /* Back in place: the outputs over the inputs. */
  double e[4], m[4];
  for (int i = 0; i < n; ++i) e[i] = easting[i], m[i] = northing[i];
  if (MTinvArray(n, e, m, e, m, 30, 120, ORVANE_WGS_84) != ORVANE_ARRAY_OK) return 1;
  for (int i = 0; i < n; ++i) printf("%.10f %.10f\n", e[i], m[i]);

  /* Pairs (latitude, longitude) in one buffer, converted in place to
     (easting, northing): a stride of 2 elements. */
  double pairs[] = {31, 121, 0, 120, -45.5, 100.25, 80, 170};
  if (orvane_mt_array(4, pairs, 2, pairs + 1, 2, pairs, 2, pairs + 1, 2, 30, 120, ORVANE_WGS_84) !=
      ORVANE_ARRAY_OK)
    return 1;
  for (int i = 0; i < n; ++i) printf("%.4f %.4f\n", pairs[2 * i], pairs[2 * i + 1]);
  return 0;
}
