// Prints this build's results on one of the shared tables (tables.h):
// cases, sample or hostile (the default), one line per call, for
// tests/same_bits.sh and scripts/matrix.sh to compare with the exact
// evaluation and with every other build and platform.
#include <cstdio>

#include "orvane.h"
#include "tables.h"

int main(int argc, char **argv) {
  const int table = argc > 1 ? orvane_table_named(argv[1]) : ORVANE_TABLE_HOSTILE;
  if (table < 0) {
    std::fprintf(stderr, "usage: %s [cases|sample|hostile]\n", argv[0]);
    return 2;
  }
  for (long i = 0; i < orvane_table_size(table); ++i) {
    const orvane_call c = orvane_table_call(table, i);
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
