/* The array module under Wine, as a Windows host links it: the import
   library of ORVANE_array.dll at link time, ORVANE.dll loaded by name for
   the single calls to compare with. Every point of every form, count,
   stride and aliasing must have the bits of one MT or MTinv call, at
   every x87 precision the host may have set (32-bit); the refusals must
   return their codes. Exits 0 if all holds. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "../cases.h"
#include "../hostile.h"
#include "check.h"
#include "orvane.h"
#include "orvane_array.h"

typedef void(ORVANE_CALL *entry)(double, double, double *, double *, double, double, int32_t);

static int same_bits(double x, double y) {
  if (x != x || y != y) return x != x && y != y;
  return memcmp(&x, &y, sizeof x) == 0;
}

#define MAX_POINTS 1600
#define ROOM (4 * MAX_POINTS + 8)
static double a[ROOM], b[ROOM], sp[ROOM], out1[ROOM], out2[ROOM], want1[MAX_POINTS],
    want2[MAX_POINTS], pa[MAX_POINTS], pb[MAX_POINTS], psp[MAX_POINTS];

/* The fixed table's points of one direction, then the hostile table's. */
static void points(int inverse, int n) {
  int k = 0;
  for (size_t i = 0; i < sizeof orvane_cases / sizeof orvane_cases[0] && k < n; ++i) {
    if (orvane_cases[i].inverse != inverse) continue;
    pa[k] = orvane_cases[i].x;
    pb[k] = orvane_cases[i].y;
    psp[k] = orvane_cases[i].sp;
    ++k;
  }
  for (long i = 0; k < n; ++i, ++k) {
    const struct orvane_call c = orvane_hostile(i);
    pa[k] = c.a[0];
    pb[k] = c.a[1];
    psp[k] = c.a[2];
  }
}

#if !defined(_WIN64)
static unsigned short x87_control(void) {
  unsigned short cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}
static void set_x87_control(unsigned short cw) { __asm__ volatile("fldcw %0" : : "m"(cw)); }
#endif

/* One layout: inputs at stride si, outputs at so, per-point parallels or
   one; the C form, then the host form where the layout is contiguous. */
static void check_layout(entry call, int inverse, int n, ptrdiff_t si, ptrdiff_t so, int parallels,
                         double cm, int32_t code) {
  points(inverse, n);
  const ptrdiff_t in0 = si < 0 ? (ptrdiff_t)(n - 1) * -si : 0;
  const ptrdiff_t out0 = so < 0 ? (ptrdiff_t)(n - 1) * -so : 0;
  for (int i = n - 1; i >= 0; --i) { /* (a zero stride keeps the first point) */
    a[in0 + i * si] = pa[i];
    b[in0 + i * si] = pb[i];
    sp[in0 + i * si] = psp[i];
  }
  for (int i = 0; i < n; ++i) {
    const ptrdiff_t j = in0 + i * si;
    call(a[j], b[j], &want1[i], &want2[i], parallels ? sp[j] : 30, cm, code);
  }
  int32_t rc;
  if (parallels) {
    rc = inverse ? orvane_mtinv_array_parallels((size_t)n, a + in0, si, b + in0, si, out1 + out0,
                                                so, out2 + out0, so, sp + in0, si, cm, code)
                 : orvane_mt_array_parallels((size_t)n, a + in0, si, b + in0, si, out1 + out0, so,
                                             out2 + out0, so, sp + in0, si, cm, code);
  } else {
    rc = inverse ? orvane_mtinv_array((size_t)n, a + in0, si, b + in0, si, out1 + out0, so,
                                      out2 + out0, so, 30, cm, code)
                 : orvane_mt_array((size_t)n, a + in0, si, b + in0, si, out1 + out0, so,
                                   out2 + out0, so, 30, cm, code);
  }
  int wrong = 0;
  for (int i = 0; i < n; ++i)
    wrong += !same_bits(out1[out0 + i * so], want1[i]) || !same_bits(out2[out0 + i * so], want2[i]);
  CHECK(rc == 0 && wrong == 0, "%s n=%d strides %d/%d%s: rc %d, %d points differ",
        inverse ? "MTinv" : "MT", n, (int)si, (int)so, parallels ? " parallels" : "", (int)rc,
        wrong);
  if (si != 1 || so != 1) return;
  memset(out1, 0, sizeof out1);
  rc = parallels ? (inverse ? MTinvArrayParallels(n, a, b, out1, out2, sp, cm, code)
                            : MTArrayParallels(n, a, b, out1, out2, sp, cm, code))
                 : (inverse ? MTinvArray(n, a, b, out1, out2, 30, cm, code)
                            : MTArray(n, a, b, out1, out2, 30, cm, code));
  wrong = 0;
  for (int i = 0; i < n; ++i)
    wrong += !same_bits(out1[i], want1[i]) || !same_bits(out2[i], want2[i]);
  CHECK(rc == 0 && wrong == 0, "host form %s n=%d%s: rc %d, %d points differ",
        inverse ? "MTinv" : "MT", n, parallels ? " parallels" : "", (int)rc, wrong);
  /* In place: the outputs over the inputs. */
  if (parallels) return;
  rc = inverse ? MTinvArray(n, a, b, a, b, 30, cm, code) : MTArray(n, a, b, a, b, 30, cm, code);
  wrong = 0;
  for (int i = 0; i < n; ++i) wrong += !same_bits(a[i], want1[i]) || !same_bits(b[i], want2[i]);
  CHECK(rc == 0 && wrong == 0, "in place %s n=%d: rc %d, %d points differ",
        inverse ? "MTinv" : "MT", n, (int)rc, wrong);
}

int main(void) {
  HMODULE module = LoadLibraryA("ORVANE.dll");
  CHECK(module != NULL, "LoadLibrary(ORVANE.dll) failed: %lu", GetLastError());
  if (!module) return 1;
  entry mt = (entry)(void *)GetProcAddress(module, "MT");
  entry mtinv = (entry)(void *)GetProcAddress(module, "MTinv");
  static const int counts[] = {1, 3, 8, 9, 17, 512, 513, 1537};
  static const ptrdiff_t strides[][2] = {{1, 1}, {2, 1}, {1, 3}, {-1, 1}, {1, -2}, {0, 1}};
  int precisions = 1;
#if !defined(_WIN64)
  const unsigned short host_cw = x87_control();
  precisions = 3;
#endif
  for (int p = 0; p < precisions; ++p) {
#if !defined(_WIN64)
    /* precision control: 64, 53 and 24 bits */
    static const unsigned short pc[] = {0x300, 0x200, 0x000};
    set_x87_control((unsigned short)((host_cw & ~0x300) | pc[p]));
#endif
    for (int inverse = 0; inverse < 2; ++inverse) {
      for (size_t c = 0; c < sizeof counts / sizeof counts[0]; ++c) {
        for (size_t s = 0; s < sizeof strides / sizeof strides[0]; ++s) {
          for (int parallels = 0; parallels < 2; ++parallels) {
            check_layout(inverse ? mtinv : mt, inverse, counts[c], strides[s][0], strides[s][1],
                         parallels, 120, ORVANE_WGS_84);
          }
        }
      }
      check_layout(inverse ? mtinv : mt, inverse, MAX_POINTS, 1, 1, 1, -17.25, ORVANE_IAG_1975);
      check_layout(inverse ? mtinv : mt, inverse, MAX_POINTS, 1, 1, 0, 3, -5);
    }
#if !defined(_WIN64)
    CHECK(x87_control() == (unsigned short)((host_cw & ~0x300) | pc[p]),
          "the x87 control word changed");
    set_x87_control(host_cw);
#endif
  }
  /* The refusals. */
  CHECK(MTArray(-1, a, b, out1, out2, 0, 0, 3) == ORVANE_ARRAY_COUNT, "negative count accepted");
  CHECK(MTinvArray(4, a, NULL, out1, out2, 0, 0, 3) == ORVANE_ARRAY_NULL, "null input accepted");
  CHECK(MTArray(4, a, b, a + 1, out2, 0, 0, 3) == ORVANE_ARRAY_OVERLAP, "overlap accepted");
  CHECK(MTArray(0, NULL, NULL, NULL, NULL, 0, 0, 3) == ORVANE_ARRAY_OK, "an empty call refused");
  printf("array_host: %d checks, %d failures\n", checks, failures);
  return failures != 0;
}
