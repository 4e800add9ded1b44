/* A host's typical request: a WGS 84 position at 31 N, 121 E projected for
   standard parallel 30 and central meridian 120, then taken back. */
#include <stdio.h>

#include "orvane.h"

int main(void) {
  const double latitude = 31, longitude = 121;
  const double standard_parallel = 30, central_meridian = 120;
  double easting, northing, back_latitude, back_longitude;

  MT(latitude, longitude, &easting, &northing, standard_parallel, central_meridian, ORVANE_WGS_84);
  MTinv(easting, northing, &back_latitude, &back_longitude, standard_parallel, central_meridian,
        ORVANE_WGS_84);

  printf("WGS 84, standard parallel %g, central meridian %g\n", standard_parallel,
         central_meridian);
  printf("MT    lat %.10f lon %.10f -> easting %.4f m northing %.4f m\n", latitude, longitude,
         easting, northing);
  printf("MTinv                                -> lat %.10f lon %.10f\n", back_latitude,
         back_longitude);
  printf("round trip: dlat %.3g deg, dlon %.3g deg\n", back_latitude - latitude,
         back_longitude - longitude);
  return 0;
}
