/* Calls where a fast path's value rounds to another double than the
   correctly rounded one: its rounding test must fail and the accurate path
   decide. Each row names the quantity and how far the fast value's
   rounding is (units in the last place of the output, as a build that
   took the fast value regardless gives it). Found by search; make_cases
   writes them into cases.inc with their exact results, so that every
   build and platform checks them. */
#ifndef ORVANE_TESTS_HARD_CASES_H
#define ORVANE_TESTS_HARD_CASES_H

#include <stdint.h>

struct HardCase {
  int inverse;
  double a, b, sp, cm;
  int32_t code;
};

static const struct HardCase hard_cases[] = {
    /* MTinv: t = exp(q); the latitude 116 ulps off with t's fast value */
    {1, 1000, 37820.42798657992, 0, 0, 3},
    /* MTinv: a later pass's phi; the latitude 8 ulps off */
    {1, 1000, 647850.3235404525, 0, 0, 3},
};

#endif
