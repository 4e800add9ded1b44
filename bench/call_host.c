/* One host, three builds: the time of a call of MT and of MTinv on the
   module as a host loads it -- libORVANE.so by dlopen on Linux, ORVANE.dll
   by LoadLibrary on 32-bit and 64-bit Windows -- a call per point over the
   same 2^18 WGS 84 points (|latitude| <= 80, standard parallel 30,
   central meridian 120), best of 9 passes, in nanoseconds.
     call_host MODULE    prints "MT_ns MTinv_ns"
     call_host MODULE ARRAY_MODULE
                         also the time a point of MTArray and MTinvArray
                         (libORVANE_array.so, ORVANE_array.dll) over all
                         of them at once: "MT_ns MTinv_ns MTArray_ns MTinvArray_ns"
   (bench/windows.sh builds it three ways and runs the three alternately.) */
#define _POSIX_C_SOURCE 200809L
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "orvane.h"

typedef int32_t(ORVANE_CALL *array_entry)(int32_t, const double *, const double *, double *,
                                          double *, double, double, int32_t);

#ifdef _WIN32
#include <windows.h>
typedef void(ORVANE_CALL *entry)(double, double, double *, double *, double, double, int32_t);
static double now(void) {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return (double)t.QuadPart / (double)f.QuadPart;
}
static void *load(const char *path, entry *mt, entry *mtinv) {
  HMODULE m = LoadLibraryA(path);
  if (!m) return NULL;
  *mt = (entry)(void *)GetProcAddress(m, "MT");
  *mtinv = (entry)(void *)GetProcAddress(m, "MTinv");
  return m;
}
static void *load_array(const char *path, array_entry *mt, array_entry *mtinv) {
  HMODULE m = LoadLibraryA(path);
  if (!m) return NULL;
  *mt = (array_entry)(void *)GetProcAddress(m, "MTArray");
  *mtinv = (array_entry)(void *)GetProcAddress(m, "MTinvArray");
  return m;
}
#else
#include <dlfcn.h>
#include <time.h>
typedef void (*entry)(double, double, double *, double *, double, double, int32_t);
static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}
static void *load(const char *path, entry *mt, entry *mtinv) {
  void *m = dlopen(path, RTLD_NOW);
  if (!m) return NULL;
  *(void **)mt = dlsym(m, "MT");
  *(void **)mtinv = dlsym(m, "MTinv");
  return m;
}
static void *load_array(const char *path, array_entry *mt, array_entry *mtinv) {
  void *m = dlopen(path, RTLD_NOW);
  if (!m) return NULL;
  *(void **)mt = dlsym(m, "MTArray");
  *(void **)mtinv = dlsym(m, "MTinvArray");
  return m;
}
#endif

#define POINTS (1 << 18)
static double a[POINTS], b[POINTS], e[POINTS], n[POINTS];

int main(int argc, char **argv) {
  entry mt = NULL, mtinv = NULL;
  array_entry mt_array = NULL, mtinv_array = NULL;
  if (argc < 2 || argc > 3 || !load(argv[1], &mt, &mtinv) || !mt || !mtinv ||
      (argc == 3 && (!load_array(argv[2], &mt_array, &mtinv_array) || !mt_array || !mtinv_array))) {
    fprintf(stderr, "usage: call_host MODULE [ARRAY_MODULE] (libORVANE.so or ORVANE.dll)\n");
    return 2;
  }
  /* The points from a fixed linear congruential sequence: the same
     everywhere. */
  uint64_t s = 20261220;
  for (int i = 0; i < POINTS; ++i) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    a[i] = -80 + 160 * (double)(s >> 11) * 0x1p-53;
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    b[i] = -60 + 300 * (double)(s >> 11) * 0x1p-53;
  }
  double best[2] = {1e30, 1e30};
  for (int pass = 0; pass < 9; ++pass) {
    double t0 = now();
    for (int i = 0; i < POINTS; ++i) mt(a[i], b[i], &e[i], &n[i], 30, 120, 3);
    double t1 = now();
    for (int i = 0; i < POINTS; ++i) mtinv(e[i], n[i], &a[i], &b[i], 30, 120, 3);
    double t2 = now();
    if (t1 - t0 < best[0]) best[0] = t1 - t0;
    if (t2 - t1 < best[1]) best[1] = t2 - t1;
  }
  printf("%.1f %.1f", 1e9 * best[0] / POINTS, 1e9 * best[1] / POINTS);
  if (mt_array) {
    double whole[2] = {1e30, 1e30};
    for (int pass = 0; pass < 9; ++pass) {
      double t0 = now();
      mt_array(POINTS, a, b, e, n, 30, 120, 3);
      double t1 = now();
      mtinv_array(POINTS, e, n, a, b, 30, 120, 3);
      double t2 = now();
      if (t1 - t0 < whole[0]) whole[0] = t1 - t0;
      if (t2 - t1 < whole[1]) whole[1] = t2 - t1;
    }
    printf(" %.2f %.2f", 1e9 * whole[0] / POINTS, 1e9 * whole[1] / POINTS);
  }
  printf("\n");
  return 0;
}
