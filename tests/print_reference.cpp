// Prints the exact evaluation's results on a shared table (tables.h), in
// the format of print.cpp: for "cases" the stored results, for "sample"
// the 320-bit evaluation of reference.cpp. There is none for "hostile",
// whose calls lie mostly outside the domain the definition is meant for.
#include <cstdio>
#include <cstring>

#include "reference.hpp"
#include "tables.h"

int main(int argc, char **argv) {
  const int table = argc > 1 ? orvane_table_named(argv[1]) : -1;
  if (table != ORVANE_TABLE_CASES && table != ORVANE_TABLE_SAMPLE) {
    std::fprintf(stderr, "usage: %s cases|sample\n", argv[0]);
    return 2;
  }
  for (long i = 0; i < orvane_table_size(table); ++i) {
    if (table == ORVANE_TABLE_CASES) {
      orvane_print_result(stdout, i, orvane_cases[i].want1, orvane_cases[i].want2);
      continue;
    }
    const orvane_call c = orvane_table_call(table, i);
    const reference::Result r = c.inverse ? reference::MTinv(c.a[0], c.a[1], c.a[2], c.a[3], c.code)
                                          : reference::MT(c.a[0], c.a[1], c.a[2], c.a[3], c.code);
    orvane_print_result(stdout, i, r.first, r.second);
  }
  return 0;
}
