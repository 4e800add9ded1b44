/* The three tables of calls that every build and platform prints, so that
   one script can compare them (tests/same_bits.sh, scripts/matrix.sh):
     cases    the fixed table (cases.h), whose exact results are stored;
     sample   a random sample of meaningful calls, whose exact results
              tests/print_reference.cpp evaluates with MPFR;
     hostile  NaNs, infinities, huge and tiny values (hostile.h), for which
              only "the same bits everywhere" is promised.
   Plain C, shared by the native programs, the Windows host and the cross
   builds. Every input is made from random bits by exact operations
   (integers below 2^53 scaled by powers of two, sums that fit), so the
   tables are the same whatever the compiler, the processor or the x87
   precision. */
#ifndef ORVANE_TESTS_TABLES_H
#define ORVANE_TESTS_TABLES_H

#include <stdint.h>
#include <string.h>

#include "cases.h"
#include "hostile.h"

#define ORVANE_SAMPLE_CALLS 20000

enum { ORVANE_TABLE_CASES, ORVANE_TABLE_SAMPLE, ORVANE_TABLE_HOSTILE };

/* n * 2^-scale - offset for n drawn below limit (< 2^53): exact when the
   result's significand holds the scale's fraction bits, as it does for
   every use below. */
static inline double orvane_grid(uint64_t *state, uint64_t limit, double scale, double offset) {
  return (double)(int64_t)(orvane_splitmix(state) % limit) * scale - offset;
}

/* A meaningful call: the mix of the accuracy test's sample (every code;
   standard parallels within 85 degrees, every tenth 0; latitudes a third
   each within 2^-10 degrees of the equator, between 85 and 89.999 degrees
   north or south, and anywhere within 85), and for MTinv plane coordinates
   of the same reach: northings within 16 m of the equator, beyond 2^24 m
   (85 degrees and more), or anywhere within 2^24 m. */
static inline struct orvane_call orvane_sample(long i) {
  static const int32_t codes[] = {1, 2, 3, 0, 4, -1};
  uint64_t state = 0x53414d504c45ULL + (uint64_t)i * 0x100000001b3ULL;
  struct orvane_call c;
  c.inverse = (int)(orvane_splitmix(&state) & 1);
  c.code = codes[orvane_splitmix(&state) % 6];
  c.a[2] = (i % 10 == 0) ? 0.0 : orvane_grid(&state, 170ULL << 44, 0x1p-44, 85);
  c.a[3] = orvane_grid(&state, 360ULL << 43, 0x1p-43, 180);
  const double sign = (orvane_splitmix(&state) & 1) ? 1.0 : -1.0;
  if (!c.inverse) {
    switch (i % 3) {
      case 0:
        c.a[0] = orvane_grid(&state, 1ULL << 53, 0x1p-62, 0x1p-10);
        break;
      case 1: /* 85 + [0, 4.999) */
        c.a[0] = sign * (orvane_grid(&state, (4999ULL << 46) / 1000, 0x1p-46, 0) + 85);
        break;
      default:
        c.a[0] = orvane_grid(&state, 170ULL << 44, 0x1p-44, 85);
    }
    c.a[1] = c.a[3] + orvane_grid(&state, 360ULL << 43, 0x1p-43, 180);
  } else {
    c.a[0] = orvane_grid(&state, 1ULL << 53, 0x1p-28, 0x1p24);
    switch (i % 3) {
      case 0:
        c.a[1] = orvane_grid(&state, 1ULL << 53, 0x1p-48, 0x1p4);
        break;
      case 1: /* 2^24 + [0, 3 * 2^24) */
        c.a[1] = sign * (orvane_grid(&state, 3ULL << 50, 0x1p-26, 0) + 0x1p24);
        break;
      default:
        c.a[1] = orvane_grid(&state, 1ULL << 53, 0x1p-28, 0x1p24);
    }
  }
  return c;
}

/* The table's number, by name; -1 for an unknown name. */
static inline int orvane_table_named(const char *name) {
  if (strcmp(name, "cases") == 0) return ORVANE_TABLE_CASES;
  if (strcmp(name, "sample") == 0) return ORVANE_TABLE_SAMPLE;
  if (strcmp(name, "hostile") == 0) return ORVANE_TABLE_HOSTILE;
  return -1;
}

static inline long orvane_table_size(int table) {
  return table == ORVANE_TABLE_CASES    ? (long)(sizeof orvane_cases / sizeof orvane_cases[0])
         : table == ORVANE_TABLE_SAMPLE ? ORVANE_SAMPLE_CALLS
                                        : ORVANE_HOSTILE_CALLS;
}

static inline struct orvane_call orvane_table_call(int table, long i) {
  if (table == ORVANE_TABLE_CASES) {
    const struct orvane_case *k = &orvane_cases[i];
    struct orvane_call c = {k->inverse, {k->x, k->y, k->sp, k->cm}, k->code};
    return c;
  }
  return table == ORVANE_TABLE_SAMPLE ? orvane_sample(i) : orvane_hostile(i);
}

#endif
