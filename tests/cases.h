/* A fixed table of calls with their exact results, shared by the native
   tests and the Windows host under Wine. cases.inc is written by
   make_cases (from the 320-bit evaluation of reference.cpp, never from the
   library); the test "cases_up_to_date" checks that it still is what
   make_cases writes. */
#ifndef ORVANE_TESTS_CASES_H
#define ORVANE_TESTS_CASES_H

#include <stdint.h>

struct orvane_case {
  int inverse; /* 0: MT(x = latitude, y = longitude); 1: MTinv(x = easting, y = northing) */
  double x, y, sp, cm;
  int32_t code;
  double want1, want2; /* easting, northing; or latitude, longitude */
};

static const struct orvane_case orvane_cases[] = {
#include "cases.inc"
};

/* The accuracy promise, for every host and platform: every output is the
   exact evaluation's, bit for bit (0 units in the last place, all of them
   identical). */
#define ORVANE_REFERENCE_ULPS 0.0
#define ORVANE_REFERENCE_IDENTICAL_SHARE 1.0
/* The double build rounds every step between the stored quantities, which
   the promise bounds absolutely: metres for plane coordinates, degrees for
   angles. (In ulps it says little: near the equator one unit of t or w is
   tens of units of the latitude.) */
#define ORVANE_DOUBLE_METRES 1e-5
#define ORVANE_DOUBLE_DEGREES 1e-12

#endif
