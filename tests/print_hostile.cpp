// Prints the results of the hostile table (hostile.h) for this build, for
// tests/same_bits.sh to compare with every other build and platform.
#include <cstdio>

#include "hostile.h"
#include "orvane.h"

int main() {
  for (long i = 0; i < ORVANE_HOSTILE_CALLS; ++i) {
    const orvane_hostile_call c = orvane_hostile(i);
    double first = 0, second = 0;
    if (c.inverse) {
      MTinv(c.a[0], c.a[1], &first, &second, c.a[2], c.a[3], c.code);
    } else {
      MT(c.a[0], c.a[1], &first, &second, c.a[2], c.a[3], c.code);
    }
    orvane_print_result(stdout, i, first, second);
  }
  return 0;
}
