// Which copy an x86-64 processor runs, as one function of its features, so
// that the loader's resolvers (dispatch.cpp) and the array loops' choice
// (runs_choice.cpp) cannot disagree, and a table of feature sets can test
// it: x86-64-v3 needs both AVX2 and FMA (its copies use both); x86-64-v4
// needs v3 and all five AVX-512 subsets the -march level assumes.
#ifndef ORVANE_COPY_CHOICE_HPP
#define ORVANE_COPY_CHOICE_HPP

enum orvane_copy { orvane_copy_baseline = 0, orvane_copy_v3 = 1, orvane_copy_v4 = 2 };

struct orvane_features {
  bool fma, avx2, avx512f, avx512vl, avx512bw, avx512dq, avx512cd;
};

constexpr orvane_copy orvane_copy_for(const orvane_features &f) {
  const bool v3 = f.fma && f.avx2;
  const bool v4 = v3 && f.avx512f && f.avx512vl && f.avx512bw && f.avx512dq && f.avx512cd;
  return v4 ? orvane_copy_v4 : v3 ? orvane_copy_v3 : orvane_copy_baseline;
}

#if defined(__x86_64__) || defined(__i386__)
// This processor's, by the toolchain's CPU model (which also checks that
// the system saves the AVX-512 registers).
inline orvane_features orvane_this_processor() {
  __builtin_cpu_init();
  return {__builtin_cpu_supports("fma") != 0,      __builtin_cpu_supports("avx2") != 0,
          __builtin_cpu_supports("avx512f") != 0,  __builtin_cpu_supports("avx512vl") != 0,
          __builtin_cpu_supports("avx512bw") != 0, __builtin_cpu_supports("avx512dq") != 0,
          __builtin_cpu_supports("avx512cd") != 0};
}
#endif

#endif  // ORVANE_COPY_CHOICE_HPP
