// MT and MTinv on x86-64 Linux: the dynamic loader calls the resolvers
// once, when it binds the module, and they choose the x86-64-v3 copy
// (FMA: an exact product in two instructions instead of Dekker's
// seventeen) where the processor has it, and for MTinv the x86-64-v4 copy
// (AVX-512: twice the vector registers) where it has that. The choice is
// the toolchain's start-up (GCC's CPU model, initialised by
// __builtin_cpu_init), not a state of the library's; the bits are the
// same whichever copy runs.
#include "orvane.h"

extern "C" {
void orvane_MT_baseline(double, double, double *, double *, double, double, int32_t);
void orvane_MT_fma(double, double, double *, double *, double, double, int32_t);
void orvane_MTinv_baseline(double, double, double *, double *, double, double, int32_t);
void orvane_MTinv_fma(double, double, double *, double *, double, double, int32_t);
void orvane_MTinv_avx512(double, double, double *, double *, double, double, int32_t);

using orvane_entry = void (*)(double, double, double *, double *, double, double, int32_t);

// (The resolvers are hidden like everything but MT and MTinv; `used`,
// because only the ifunc attributes name them.)

static bool orvane_has_v3() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2");
}
// x86-64-v4's AVX-512 subsets (the CPU model checks that the system saves
// their registers).
static bool orvane_has_v4() {
  return orvane_has_v3() && __builtin_cpu_supports("avx512f") &&
         __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512cd");
}
__attribute__((used)) orvane_entry orvane_resolve_MT() {
  return orvane_has_v3() ? orvane_MT_fma : orvane_MT_baseline;
}
__attribute__((used)) orvane_entry orvane_resolve_MTinv() {
  return orvane_has_v4()   ? orvane_MTinv_avx512
         : orvane_has_v3() ? orvane_MTinv_fma
                           : orvane_MTinv_baseline;
}
}

extern "C" void MT(double, double, double *, double *, double, double, int32_t)
    __attribute__((ifunc("orvane_resolve_MT")));
extern "C" void MTinv(double, double, double *, double *, double, double, int32_t)
    __attribute__((ifunc("orvane_resolve_MTinv")));
