/* Which copy an x86 processor runs, as one function of its features, so
   that the loader's resolvers (src/exports/dispatch.cpp, dispatch_windows.cpp), the
   array loops' choice (choice.cpp) and the tests (the batch checks,
   the Windows host, in C) cannot disagree, and a table of feature sets can
   test it: x86-64-v3 needs both AVX2 and FMA (its copies use both);
   x86-64-v4 needs v3 and all five AVX-512 subsets the -march level
   assumes. (C and C++ alike.) */
#ifndef ORVANE_COPY_CHOICE_HPP
#define ORVANE_COPY_CHOICE_HPP

#ifdef __cplusplus
#define ORVANE_CHOICE_CONSTEXPR constexpr
#else
#include <stdbool.h>
#define ORVANE_CHOICE_CONSTEXPR
#endif

enum orvane_copy { orvane_copy_baseline = 0, orvane_copy_v3 = 1, orvane_copy_v4 = 2 };

struct orvane_features {
  bool fma, avx2, avx512f, avx512vl, avx512bw, avx512dq, avx512cd;
};

static inline ORVANE_CHOICE_CONSTEXPR enum orvane_copy orvane_copy_for(struct orvane_features f) {
  return f.fma && f.avx2 && f.avx512f && f.avx512vl && f.avx512bw && f.avx512dq && f.avx512cd
             ? orvane_copy_v4
         : f.fma && f.avx2 ? orvane_copy_v3
                           : orvane_copy_baseline;
}

#if defined(__x86_64__) || defined(__i386__)
/* This processor's, by the toolchain's CPU model (which also checks that
   the system saves the AVX and AVX-512 registers). */
static inline struct orvane_features orvane_this_processor(void) {
  __builtin_cpu_init();
  struct orvane_features f;
  f.fma = __builtin_cpu_supports("fma") != 0;
  f.avx2 = __builtin_cpu_supports("avx2") != 0;
  f.avx512f = __builtin_cpu_supports("avx512f") != 0;
  f.avx512vl = __builtin_cpu_supports("avx512vl") != 0;
  f.avx512bw = __builtin_cpu_supports("avx512bw") != 0;
  f.avx512dq = __builtin_cpu_supports("avx512dq") != 0;
  f.avx512cd = __builtin_cpu_supports("avx512cd") != 0;
  return f;
}
#endif

#endif /* ORVANE_COPY_CHOICE_HPP */
