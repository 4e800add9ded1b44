// Prints this build's results on one of the shared tables (tables.h):
// cases, sample or hostile (the default), one line per call, for
// tests/same_bits.sh and scripts/matrix.sh to compare with the exact
// evaluation and with every other build and platform. With "inputs"
// after the table's name it prints the calls instead (index, direction,
// code, the four arguments' bits), for hosts that call the library by
// other means (orvane.mjs).
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "orvane.h"
#include "tables.h"

int main(int argc, char **argv) {
  const int table = argc > 1 ? orvane_table_named(argv[1]) : ORVANE_TABLE_HOSTILE;
  if (table < 0) {
    std::fprintf(stderr, "usage: %s [cases|sample|hostile]\n", argv[0]);
    return 2;
  }
  const bool inputs = argc > 2 && std::strcmp(argv[2], "inputs") == 0;
  for (long i = 0; i < orvane_table_size(table); ++i) {
    const orvane_call c = orvane_table_call(table, i);
    if (inputs) {
      std::printf("%ld %d %" PRId32, i, c.inverse, c.code);
      for (double x : c.a) {
        std::uint64_t b;
        std::memcpy(&b, &x, sizeof b);
        std::printf(" %016" PRIx64, b);
      }
      std::printf("\n");
      continue;
    }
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
