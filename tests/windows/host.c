/* A Windows host of ORVANE.dll, 32-bit or 64-bit: it knows the module
   only by its file name, loads it with LoadLibrary, finds both functions
   by name and by ordinal, calls them with the x87 control word and MXCSR
   checked around every call (on 32-bit Windows as __stdcall, with the
   stack checked too), and runs the fixed table of cases, which must give
   the exact evaluation's bits at every x87 precision and with the
   exceptions unmasked that Delphi's runtime unmasks.
   --print TABLE [BITS] prints a shared table's results (tables.h) with the
   x87 at that precision, for tests/same_bits.sh and scripts/matrix.sh. */
#include <float.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "../../src/runs/copy_choice.hpp"
#include "../tables.h"
#include "check.h"
#include "orvane.h"

#ifndef _WIN64
int checked_call(void *fn, const void *args, int nbytes);
void misaligned_call(void *fn, const void *args, int nbytes, int offset);
#else
void misaligned_call(void *fn, const unsigned long long *args, unsigned long long offset);
#endif

static unsigned short x87_control(void) {
  unsigned short cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

static void set_x87_control(unsigned short cw) { __asm__ volatile("fldcw %0" : : "m"(cw)); }

static unsigned int sse_control(void) {
  unsigned int m;
  __asm__ volatile("stmxcsr %0" : "=m"(m));
  return m;
}

static void set_sse_control(unsigned int m) { __asm__ volatile("ldmxcsr %0" : : "m"(m)); }

/* Precision control, bits 8-9: 3 = 64-bit significand, 2 = 53-bit, 0 =
   24-bit. */
static unsigned short with_precision(unsigned short cw, int bits) {
  return (unsigned short)((cw & ~0x300) | (bits == 64 ? 0x300 : bits == 53 ? 0x200 : 0));
}

/* The x87 control word and MXCSR's controls (its flags, bits 0-5, may
   change): a call must leave both as it found them. */
struct controls {
  unsigned short x87;
  unsigned int mxcsr;
};

static struct controls controls_now(void) {
  const struct controls c = {x87_control(), sse_control() & ~0x3fu};
  return c;
}

static void check_controls(struct controls before) {
  const struct controls after = controls_now();
  CHECK(after.x87 == before.x87, "the call changed the x87 control word from %#x to %#x",
        before.x87, after.x87);
  CHECK(after.mxcsr == before.mxcsr, "the call changed MXCSR from %#x to %#x", before.mxcsr,
        after.mxcsr);
}

#ifdef _WIN64
/* The one calling convention of 64-bit Windows: a typed pointer is all a
   host writes. */
typedef void (*orvane_function)(double, double, double *, double *, double, double, int32_t);

static void call(void *fn, double a, double b, double *out1, double *out2, double sp, double cm,
                 int32_t code) {
  const struct controls before = controls_now();
  ((orvane_function)fn)(a, b, out1, out2, sp, cm, code);
  check_controls(before);
}
#else
/* MT and MTinv take the same argument shapes: two doubles, two pointers,
   two doubles, an int32: 44 bytes, as a stdcall caller pushes them. */
static void stdcall_arguments(unsigned char args[44], double a, double b, double *out1,
                              double *out2, double sp, double cm, int32_t code) {
  memcpy(args, &a, 8);
  memcpy(args + 8, &b, 8);
  memcpy(args + 16, &out1, 4);
  memcpy(args + 20, &out2, 4);
  memcpy(args + 24, &sp, 8);
  memcpy(args + 32, &cm, 8);
  memcpy(args + 40, &code, 4);
}

static void call(void *fn, double a, double b, double *out1, double *out2, double sp, double cm,
                 int32_t code) {
  unsigned char args[44];
  stdcall_arguments(args, a, b, out1, out2, sp, cm, code);
  const struct controls before = controls_now();
  const int removed = checked_call(fn, args, (int)sizeof args);
  check_controls(before);
  CHECK(removed == 44, "the callee removed %d bytes of arguments, not 44: not __stdcall", removed);
}
#endif

/* The same call with the stack pointer at the call `offset` bytes below a
   64-byte boundary (misaligned_call.S). */
static void call_at(void *fn, double a, double b, double *out1, double *out2, double sp, double cm,
                    int32_t code, int offset) {
#ifdef _WIN64
  unsigned long long args[7] = {0};
  memcpy(&args[0], &a, 8);
  memcpy(&args[1], &b, 8);
  args[2] = (unsigned long long)(uintptr_t)out1;
  args[3] = (unsigned long long)(uintptr_t)out2;
  memcpy(&args[4], &sp, 8);
  memcpy(&args[5], &cm, 8);
  args[6] = (unsigned long long)(uint32_t)code;
  misaligned_call(fn, args, (unsigned long long)offset);
#else
  unsigned char args[44];
  stdcall_arguments(args, a, b, out1, out2, sp, cm, code);
  misaligned_call(fn, args, (int)sizeof args, offset);
#endif
}

static int same_bits(double x, double y) { return memcmp(&x, &y, sizeof x) == 0; }

#define N_CASES (sizeof orvane_cases / sizeof orvane_cases[0])
static double results[2][N_CASES][2];

/* How many of the table's cases a results slot holds the bits of. */
static long identical_cases(int slot) {
  long same = 0;
  for (size_t i = 0; i < N_CASES; ++i) {
    same += same_bits(results[slot][i][0], orvane_cases[i].want1) &&
            same_bits(results[slot][i][1], orvane_cases[i].want2);
  }
  return same;
}

/* A thread's walk of the table from its own offset, against the exact
   values: the kept radius (in the system's TLS slots) serves each call
   its own parallel in every order, on threads made before the DLL was
   loaded too. */
struct walk {
  void *mt, *mtinv;
  size_t offset;
  HANDLE start;
  long mismatches;
};
static DWORD WINAPI walk_table(void *arg) {
  struct walk *w = (struct walk *)arg;
  WaitForSingleObject(w->start, INFINITE);
  for (int round = 0; round < 20; ++round) {
    for (size_t j = 0; j < N_CASES; ++j) {
      const struct orvane_case *c = &orvane_cases[(j + w->offset) % N_CASES];
      double first = 0, second = 0;
      /* (a plain typed call: the checked one counts its checks in
         globals) */
      typedef void(ORVANE_CALL * entry)(double, double, double *, double *, double, double,
                                        int32_t);
      ((entry)(c->inverse ? w->mtinv : w->mt))(c->x, c->y, &first, &second, c->sp, c->cm, c->code);
      w->mismatches += !(same_bits(first, c->want1) && same_bits(second, c->want2));
    }
  }
  return 0;
}

static void run_table(void *mt, void *mtinv, int slot) {
  for (size_t i = 0; i < N_CASES; ++i) {
    const struct orvane_case *c = &orvane_cases[i];
    call(c->inverse ? mtinv : mt, c->x, c->y, &results[slot][i][0], &results[slot][i][1], c->sp,
         c->cm, c->code);
  }
}

/* --print TABLE [BITS]: print a shared table's results with the x87 at
   that precision (default 64). */
static int print_table(void *mt, void *mtinv, int table, int bits) {
  set_x87_control(with_precision(x87_control(), bits));
  for (long i = 0; i < orvane_table_size(table); ++i) {
    const struct orvane_call c = orvane_table_call(table, i);
    double first = 0, second = 0;
    call(c.inverse ? mtinv : mt, c.a[0], c.a[1], &first, &second, c.a[2], c.a[3], c.code);
    orvane_print_result(stdout, i, first, second);
  }
  return failures != 0;
}

/* Whether this processor runs a copy (a test-only DLL fixed to one), as
   the DLL's own choice decides. */
static int processor_runs(const char *copy) {
  const enum orvane_copy best = orvane_copy_for(orvane_this_processor());
  if (strcmp(copy, "v3") == 0) return best >= orvane_copy_v3;
  if (strcmp(copy, "v4") == 0) return best >= orvane_copy_v4;
  return 1;
}

int main(int argc, char **argv) {
  const unsigned short host_cw = with_precision(x87_control(), 64);
  set_x87_control(host_cw);

  /* --module PATH [--needs COPY]: another ORVANE.dll (a test-only build
     fixed to one copy), skipped where this processor cannot run it. */
  const char *path = "ORVANE.dll";
  if (argc > 2 && strcmp(argv[1], "--module") == 0) {
    path = argv[2];
    argc -= 2, argv += 2;
    if (argc > 2 && strcmp(argv[1], "--needs") == 0) {
      if (!processor_runs(argv[2])) {
        printf("skipped: this processor cannot run the %s copy\n", argv[2]);
        return 0;
      }
      argc -= 2, argv += 2;
    }
  }
  /* One walker thread made before the DLL is loaded; it starts once the
     DLL's entries are known. */
  enum { kWalkers = 4 };
  struct walk walkers[kWalkers];
  HANDLE threads[kWalkers];
  HANDLE start = CreateEventA(NULL, TRUE, FALSE, NULL);
  walkers[0].start = start;
  walkers[0].offset = 0;
  walkers[0].mismatches = 0;
  threads[0] = CreateThread(NULL, 0, walk_table, &walkers[0], CREATE_SUSPENDED, NULL);
  ResumeThread(threads[0]);
  HMODULE module = LoadLibraryA(path);
  CHECK(module != NULL, "LoadLibrary(%s) failed: %lu", path, GetLastError());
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
  if (argc > 2 && strcmp(argv[1], "--print") == 0 && orvane_table_named(argv[2]) >= 0) {
    return print_table(mt, mtinv, orvane_table_named(argv[2]), argc > 3 ? atoi(argv[3]) : 64);
  }
  if (argc > 1) {
    printf("usage: %s [--print cases|sample|hostile [64|53|24]]\n", argv[0]);
    return 2;
  }

  /* Every x87 precision a host may have set -- 64 bits (MinGW's default),
     53 (0x27F: what Windows gives every thread, and what Visual Studio's
     run-time library, .NET and VB keep), 24 (Direct3D 9) -- gives the exact
     evaluation's bits on the whole table. */
  const int precisions[] = {64, 53, 24};
  for (int p = 0; p < 3; ++p) {
    const unsigned short cw = with_precision(host_cw, precisions[p]);
    set_x87_control(cw);
    run_table(mt, mtinv, 0);
    const unsigned short after = x87_control();
    set_x87_control(host_cw);
    CHECK(after == cw, "the library changed the host's precision");
    long identical = 0, total = 0;
    for (size_t i = 0; i < N_CASES; ++i) {
      const struct orvane_case *c = &orvane_cases[i];
      const double *got = results[0][i];
      const int same = same_bits(got[0], c->want1) && same_bits(got[1], c->want2);
      CHECK(same, "x87 at %d bits, case %u (%s %a %a): %a %a, want %a %a", precisions[p],
            (unsigned)i, c->inverse ? "MTinv" : "MT", c->x, c->y, got[0], got[1], c->want1,
            c->want2);
      identical += same_bits(got[0], c->want1) + same_bits(got[1], c->want2);
      total += 2;
    }
    printf("%s, x87 at %d bits (%#x): %ld of %ld outputs identical to the exact evaluation\n",
           sizeof(void *) == 8 ? "Win64" : "Win32", precisions[p], cw, identical, total);
  }

  /* A Delphi host: invalid operation, division by zero and overflow
     unmasked on the x87 (control word 0x1332) and in SSE (MXCSR 0x1900).
     On meaningful input the library raises none of them (a trap would end
     this process), and the bits are the same. */
  {
    const unsigned int mxcsr = sse_control();
    set_x87_control(0x1332);
    set_sse_control(0x1900);
    const unsigned short cw_set = x87_control(); /* the reserved bit 6 reads as 1 */
    run_table(mt, mtinv, 1);
    /* and the inverse of every forward result */
    for (size_t i = 0; i < N_CASES; ++i) {
      const struct orvane_case *c = &orvane_cases[i];
      if (!c->inverse) {
        double lat, lon;
        call(mtinv, results[1][i][0], results[1][i][1], &lat, &lon, c->sp, c->cm, c->code);
      }
    }
    const unsigned short cw_after = x87_control();
    const unsigned int mx_after = sse_control();
    set_x87_control(host_cw);
    set_sse_control(mxcsr);
    CHECK(cw_after == cw_set && (mx_after & ~0x3fu) == 0x1900, "the controls changed: %#x %#x",
          cw_after, mx_after);
    const long same = identical_cases(1);
    CHECK(same == (long)N_CASES, "with exceptions unmasked, %ld of %u cases identical", same,
          (unsigned)N_CASES);
    printf("exceptions unmasked (x87 0x1332, MXCSR 0x1900): %ld of %u cases identical, no trap\n",
           same, (unsigned)N_CASES);
  }

  /* Any host's stack: the table again with the stack pointer at each
     legal offset below a 64-byte boundary (4-byte steps for 32-bit
     stdcall callers, 16 for x64), every case the same bits, no fault. */
  {
    const int step = sizeof(void *) == 8 ? 16 : 4;
    long same = 0, total = 0;
    for (int offset = 0; offset < 64; offset += step) {
      for (size_t i = 0; i < N_CASES; ++i) {
        const struct orvane_case *c = &orvane_cases[i];
        double first = 0, second = 0;
        call_at(c->inverse ? mtinv : mt, c->x, c->y, &first, &second, c->sp, c->cm, c->code,
                offset);
        same += same_bits(first, c->want1) && same_bits(second, c->want2);
        ++total;
      }
    }
    CHECK(same == total, "on misaligned stacks, %ld of %ld cases identical", same, total);
    printf(
        "the stack %d to %d bytes below a 64-byte boundary: %ld of %ld cases identical, no "
        "fault\n",
        0, 64 - step, same, total);
  }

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

  /* The host's last-error code, which TlsGetValue would clear, is as the
     host left it, a kept radius served or not. */
  SetLastError(0xbeef);
  call(mt, 40, 5, &e, &n, 30, 0, ORVANE_WGS_84);
  call(mt, 40, 5, &e, &n, 30, 0, ORVANE_WGS_84);
  call(mtinv, e, n, &lat, &lon, 31, 0, ORVANE_WGS_84);
  CHECK(GetLastError() == 0xbeef, "a call changed the last-error code to %lu", GetLastError());

  /* Four threads at once, one of them made before the DLL was loaded. */
  walkers[0].mt = mt;
  walkers[0].mtinv = mtinv;
  for (int t = 1; t < kWalkers; ++t) {
    walkers[t] = walkers[0];
    walkers[t].offset = (size_t)t * 97;
    threads[t] = CreateThread(NULL, 0, walk_table, &walkers[t], 0, NULL);
  }
  SetEvent(start);
  WaitForMultipleObjects(kWalkers, threads, TRUE, INFINITE);
  long walked = 0;
  for (int t = 0; t < kWalkers; ++t) {
    CloseHandle(threads[t]);
    walked += walkers[t].mismatches;
  }
  CloseHandle(start);
  CHECK(walked == 0, "threads walking the table: %ld calls not identical", walked);
  printf("%d threads (one made before the DLL was loaded), the table 20 times each: %s\n",
         (int)kWalkers, walked == 0 ? "all identical" : "MISMATCHES");

  CHECK(FreeLibrary(module), "FreeLibrary failed");
  /* Loaded again (its TLS slots given back, and claimed anew): the same
     bits. */
  module = LoadLibraryA(path);
  CHECK(module != NULL, "LoadLibrary again failed");
  if (module) {
    mt = (void *)GetProcAddress(module, "MT");
    mtinv = (void *)GetProcAddress(module, "MTinv");
    run_table(mt, mtinv, 0);
    const long again = identical_cases(0);
    CHECK(again == (long)N_CASES, "loaded again, %ld of %u cases identical", again,
          (unsigned)N_CASES);
    CHECK(FreeLibrary(module), "FreeLibrary failed");
  }
  CHECK(x87_control() == host_cw, "unloading changed the x87 control word to %#x", x87_control());
  printf("%d passed, %d failed\n", checks - failures, failures);
  return failures != 0;
}
