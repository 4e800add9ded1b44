/* A program built against the installed package: the typical request. */
#include <math.h>
#include <orvane.h>
#include <stdio.h>

int main(void) {
  double e, n, lat, lon;
  MT(31, 121, &e, &n, 30, 120, ORVANE_WGS_84);
  MTinv(e, n, &lat, &lon, 30, 120, ORVANE_WGS_84);
  printf("%.4f %.4f %.9f %.9f\n", e, n, lat, lon);
  /* PROJ's Mercator on the same ellipsoid gives 96486.2803, 3129617.0094. */
  return !(fabs(e - 96486.2803) < 1e-3 && fabs(n - 3129617.0094) < 1e-3 && fabs(lat - 31) < 1e-8);
}
