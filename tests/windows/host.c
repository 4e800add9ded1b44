/* A Windows host of ORVANE.dll: it knows the module only by its file name,
   loads it with LoadLibrary, finds both functions by name and by ordinal,
   calls them as __stdcall with the stack and the x87 control word checked
   around every call, and runs the fixed table of cases with the native
   tests' tolerances, at extended and then at double x87 precision. */
#include <float.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "../cases.h"
#include "orvane.h"

int checked_call(void *fn, const void *args, int nbytes);

static int checks, failures;

#define CHECK(cond, ...)                  \
  do {                                    \
    ++checks;                             \
    if (!(cond)) {                        \
      ++failures;                         \
      printf("FAIL line %d: ", __LINE__); \
      printf(__VA_ARGS__);                \
      printf("\n");                       \
    }                                     \
  } while (0)

static unsigned short x87_control(void) {
  unsigned short cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

static void set_x87_control(unsigned short cw) { __asm__ volatile("fldcw %0" : : "m"(cw)); }

/* Precision control, bits 8-9: 3 = 64-bit significand, 2 = 53-bit. */
static unsigned short with_precision(unsigned short cw, int bits) {
  return (unsigned short)((cw & ~0x300) | (bits == 64 ? 0x300 : 0x200));
}

/* MT and MTinv take the same argument shapes: two doubles, two pointers,
   two doubles, an int32: 44 bytes. */
static void call(void *fn, double a, double b, double *out1, double *out2, double sp, double cm,
                 int32_t code) {
  unsigned char args[44];
  memcpy(args, &a, 8);
  memcpy(args + 8, &b, 8);
  memcpy(args + 16, &out1, 4);
  memcpy(args + 20, &out2, 4);
  memcpy(args + 24, &sp, 8);
  memcpy(args + 32, &cm, 8);
  memcpy(args + 40, &code, 4);
  const unsigned short before = x87_control();
  const int removed = checked_call(fn, args, (int)sizeof args);
  const unsigned short after = x87_control();
  CHECK(removed == 44, "the callee removed %d bytes of arguments, not 44: not __stdcall", removed);
  CHECK(after == before, "the call changed the x87 control word from %#x to %#x", before, after);
}

static double ulps(double got, double want, double scale) {
  if (got == want || (isnan(got) && isnan(want))) return 0;
  scale = fmax(fabs(scale), 1);
  return fabs(got - want) / ldexp(DBL_EPSILON, ilogb(scale));
}

static int same_bits(double x, double y) { return memcmp(&x, &y, sizeof x) == 0; }

#define N_CASES (sizeof orvane_cases / sizeof orvane_cases[0])
static double results[2][N_CASES][2];

static void run_table(void *mt, void *mtinv, int slot) {
  for (size_t i = 0; i < N_CASES; ++i) {
    const struct orvane_case *c = &orvane_cases[i];
    call(c->inverse ? mtinv : mt, c->x, c->y, &results[slot][i][0], &results[slot][i][1], c->sp,
         c->cm, c->code);
  }
}

int main(void) {
  const unsigned short host_cw = with_precision(x87_control(), 64);
  set_x87_control(host_cw);

  HMODULE module = LoadLibraryA("ORVANE.dll");
  CHECK(module != NULL, "LoadLibrary(ORVANE.dll) failed: %lu", GetLastError());
  if (!module) return 1;
  CHECK(x87_control() == host_cw, "loading changed the x87 control word to %#x", x87_control());

  void *mt = (void *)GetProcAddress(module, "MT");
  void *mtinv = (void *)GetProcAddress(module, "MTinv");
  CHECK(mt && mtinv, "MT or MTinv not found by name");
  CHECK((void *)GetProcAddress(module, MAKEINTRESOURCEA(1)) == mt, "ordinal 1 is not MT");
  CHECK((void *)GetProcAddress(module, MAKEINTRESOURCEA(2)) == mtinv, "ordinal 2 is not MTinv");
  CHECK(GetProcAddress(module, MAKEINTRESOURCEA(3)) == NULL, "an export beyond ordinal 2");
  CHECK(GetProcAddress(module, "_MT@44") == NULL && GetProcAddress(module, "MT@44") == NULL,
        "a decorated name is exported");
  if (!mt || !mtinv) return 1;

  /* Extended precision: the accuracy promise of the native tests. */
  run_table(mt, mtinv, 0);
  long identical = 0, total = 0;
  double worst = 0;
  for (size_t i = 0; i < N_CASES; ++i) {
    const struct orvane_case *c = &orvane_cases[i];
    const double *got = results[0][i];
    const double u1 = ulps(got[0], c->want1, c->want1);
    const double u2 = ulps(got[1], c->want2, c->inverse ? c->want2 - c->cm : c->want2);
    CHECK(u1 <= ORVANE_REFERENCE_ULPS && u2 <= ORVANE_REFERENCE_ULPS,
          "case %u (%s %a %a): %.1f and %.1f ulps", (unsigned)i, c->inverse ? "MTinv" : "MT", c->x,
          c->y, u1, u2);
    worst = fmax(worst, fmax(u1, u2));
    identical += same_bits(got[0], c->want1) + same_bits(got[1], c->want2);
    total += 2;
  }
  printf(
      "extended precision: %ld of %ld outputs identical to the exact evaluation (%.2f%%), worst "
      "%.1f ulp\n",
      identical, total, 100.0 * identical / total, worst);
  CHECK((double)identical / total >= ORVANE_REFERENCE_IDENTICAL_SHARE, "too few identical outputs");

  /* The host's thread at double precision: the double build's bounds. */
  set_x87_control(with_precision(host_cw, 53));
  run_table(mt, mtinv, 1);
  const unsigned short after_double = x87_control();
  set_x87_control(host_cw);
  CHECK(after_double == with_precision(host_cw, 53), "the library changed the host's precision");
  double metres = 0, degrees = 0;
  long changed = 0;
  for (size_t i = 0; i < N_CASES; ++i) {
    const struct orvane_case *c = &orvane_cases[i];
    const double *x = results[0][i], *d = results[1][i];
    const double d1 = fabs(d[0] - c->want1), d2 = fabs(d[1] - c->want2);
    const double bound = c->inverse ? ORVANE_DOUBLE_DEGREES : ORVANE_DOUBLE_METRES;
    CHECK(d1 <= bound && d2 <= bound, "case %u at double precision is off by %g and %g",
          (unsigned)i, d1, d2);
    if (getenv("ORVANE_VERBOSE") && fmax(d1, d2) > (c->inverse ? 1e-14 : 1e-7)) {
      printf("  case %u: %s(%a, %a, sp %a, cm %a, code %ld) off by %g, %g\n", (unsigned)i,
             c->inverse ? "MTinv" : "MT", c->x, c->y, c->sp, c->cm, (long)c->code, d1, d2);
    }
    if (c->inverse)
      degrees = fmax(degrees, fmax(d1, d2));
    else
      metres = fmax(metres, fmax(d1, d2));
    changed += !same_bits(d[0], x[0]) + !same_bits(d[1], x[1]);
  }
  printf(
      "double precision: %ld of %ld outputs changed; within %.3g m and %.3g deg of the exact "
      "evaluation\n",
      changed, total, metres, degrees);

  /* The behaviour at the poles and for NaN, as the header states it. */
  double e = 0, n = 0, lat = 0, lon = 0;
  call(mt, 90, 3, &e, &n, 30, 0, ORVANE_WGS_84);
  CHECK(n == INFINITY && isfinite(e), "MT at +90: %g %g", e, n);
  call(mt, -90, 3, &e, &n, 30, 0, ORVANE_WGS_84);
  CHECK(n == -INFINITY && isfinite(e), "MT at -90: %g %g", e, n);
  call(mt, 91, 3, &e, &n, 30, 0, ORVANE_WGS_84);
  CHECK(isnan(n), "MT beyond 90: %g", n);
  call(mtinv, 1e5, NAN, &lat, &lon, 30, 0, ORVANE_WGS_84);
  CHECK(isnan(lat) && isfinite(lon), "MTinv of a NaN northing: %g %g", lat, lon);
  call(mtinv, 0, INFINITY, &lat, &lon, 30, 0, ORVANE_WGS_84);
  CHECK(lat == 90, "MTinv of +inf: %g", lat);
  double both = 0;
  call(mt, 40, 5, &both, &both, 30, 0, ORVANE_WGS_84);
  call(mt, 40, 5, &e, &n, 30, 0, ORVANE_WGS_84);
  CHECK(same_bits(both, n), "one variable for both outputs does not end holding the northing");
  double k1e, k1n;
  call(mt, 48.5, 17.25, &k1e, &k1n, 40, 15, 1);
  const int32_t others[] = {0, 4, -1, 2147483647};
  for (size_t i = 0; i < sizeof others / sizeof others[0]; ++i) {
    call(mt, 48.5, 17.25, &e, &n, 40, 15, others[i]);
    CHECK(same_bits(e, k1e) && same_bits(n, k1n), "code %ld is not Krassowsky", (long)others[i]);
  }

  CHECK(FreeLibrary(module), "FreeLibrary failed");
  CHECK(x87_control() == host_cw, "unloading changed the x87 control word to %#x", x87_control());
  printf("%d passed, %d failed\n", checks - failures, failures);
  return failures != 0;
}
