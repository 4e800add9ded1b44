/* A fixed table of hostile calls -- NaNs of any sign and payload,
   infinities, huge, tiny and subnormal values, the poles and the edges of
   the library's reach, random bit patterns, any code -- drawn from a fixed
   splitmix64 stream, so that every platform builds the same table. Each
   build prints its results with orvane_print (tests/print.cpp; the
   Windows host with --print hostile), and tests/same_bits.sh compares
   the prints: every build and platform must give the same bits, a NaN
   matching any NaN. */
#ifndef ORVANE_TESTS_HOSTILE_H
#define ORVANE_TESTS_HOSTILE_H

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#define ORVANE_HOSTILE_CALLS 40000

struct orvane_call {
  int inverse;
  double a[4]; /* the two inputs, the standard parallel, the central meridian */
  int32_t code;
};

static inline uint64_t orvane_splitmix(uint64_t *state) {
  uint64_t z = (*state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

static inline double orvane_from_bits(uint64_t bits) {
  double d;
  memcpy(&d, &bits, sizeof d);
  return d;
}

/* One hostile double: a special value, raw bits, or a value of a random
   size and sign. */
static inline double orvane_hostile_double(uint64_t *state) {
  static const uint64_t specials[] = {
      0x0000000000000000ULL, /* 0 */
      0x8000000000000000ULL, /* -0 */
      0x7ff0000000000000ULL, /* inf */
      0xfff0000000000000ULL, /* -inf */
      0x7ff8000000000000ULL, /* NaN */
      0xfff8000000000001ULL, /* -NaN with a payload */
      0x7ff4000000000000ULL, /* signalling NaN */
      0x7fefffffffffffffULL, /* the largest double */
      0x0010000000000000ULL, /* the smallest normal */
      0x0000000000000001ULL, /* the smallest subnormal */
      0x800fffffffffffffULL, /* the largest negative subnormal */
      0x4056800000000000ULL, /* 90 */
      0xc056800000000000ULL, /* -90 */
      0x40567fffffffffffULL, /* just below 90 */
      0x40567ffffffffebcULL, /* inside the band below 90 */
      0x4330000000000000ULL, /* 2^52 */
      0x4430000000000000ULL, /* 2^68 */
      0x4415af1d78b58c40ULL, /* 1e20 */
      0x7e37e43c8800759cULL, /* 1e300 */
      0xc0862e42fefa39efULL, /* -709.78 */
  };
  const uint64_t r = orvane_splitmix(state);
  const uint64_t v = orvane_splitmix(state);
  switch (r % 4) {
    case 0:
      return orvane_from_bits(specials[v % (sizeof specials / sizeof specials[0])]);
    case 1:
      return orvane_from_bits(v);
    default: {
      /* sign, an exponent within +-80 of 1, 52 fraction bits */
      const uint64_t exponent = 1023 - 80 + (v >> 56) % 161;
      return orvane_from_bits((v & 0x800fffffffffffffULL) | (exponent << 52));
    }
  }
}

static inline struct orvane_call orvane_hostile(long i) {
  uint64_t state = 0x4f5256414e45ULL + (uint64_t)i * 0x100000001b3ULL;
  struct orvane_call c;
  c.inverse = (int)(orvane_splitmix(&state) & 1);
  for (int k = 0; k < 4; ++k) c.a[k] = orvane_hostile_double(&state);
  const uint64_t code = orvane_splitmix(&state);
  c.code = (code & 3) ? (int32_t)(code % 5) : (int32_t)(uint32_t)(code >> 32);
  return c;
}

/* One result line: the bits of both outputs in hex, a NaN as "nan". */
static inline void orvane_print_result(FILE *out, long i, double first, double second) {
  uint64_t b1, b2;
  memcpy(&b1, &first, 8);
  memcpy(&b2, &second, 8);
  if (first != first)
    fprintf(out, "%ld nan", i);
  else
    fprintf(out, "%ld %016llx", i, (unsigned long long)b1);
  if (second != second)
    fprintf(out, " nan\n");
  else
    fprintf(out, " %016llx\n", (unsigned long long)b2);
}

#endif
