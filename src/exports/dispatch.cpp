// MT and MTinv on x86-64 Linux: the dynamic loader calls the resolvers
// once, when it binds the module, and they choose the x86-64-v3 copy
// (FMA: an exact product in two instructions instead of Dekker's
// seventeen) where the processor has it, and for MTinv the x86-64-v4 copy
// (AVX-512: twice the vector registers) where it has that. The choice is
// the toolchain's start-up (GCC's CPU model, initialised by
// __builtin_cpu_init), not a state of the library's; the bits are the
// same whichever copy runs.
#include "orvane.h"
#include "runs/copy_choice.hpp"

extern "C" {
void orvane_MT_baseline(double, double, double *, double *, double, double, int32_t);
void orvane_MT_fma(double, double, double *, double *, double, double, int32_t);
void orvane_MTinv_baseline(double, double, double *, double *, double, double, int32_t);
void orvane_MTinv_fma(double, double, double *, double *, double, double, int32_t);
void orvane_MTinv_avx512(double, double, double *, double *, double, double, int32_t);

using orvane_entry = void (*)(double, double, double *, double *, double, double, int32_t);

// (The resolvers are hidden like everything but MT and MTinv; `used`,
// because only the ifunc attributes name them. They name the copies
// directly, not from a table of pointers: a resolver may run before the
// module's own relocations are applied.) MT has no x86-64-v4 copy: it
// spills little, and gains nothing by AVX-512's registers.
__attribute__((used)) orvane_entry orvane_resolve_MT() {
  switch (orvane_copy_for(orvane_this_processor())) {
    case orvane_copy_baseline:
      return orvane_MT_baseline;
    default:
      return orvane_MT_fma;
  }
}
__attribute__((used)) orvane_entry orvane_resolve_MTinv() {
  switch (orvane_copy_for(orvane_this_processor())) {
    case orvane_copy_baseline:
      return orvane_MTinv_baseline;
    case orvane_copy_v3:
      return orvane_MTinv_fma;
    default:
      return orvane_MTinv_avx512;
  }
}
}

extern "C" void MT(double, double, double *, double *, double, double, int32_t)
    __attribute__((ifunc("orvane_resolve_MT")));
extern "C" void MTinv(double, double, double *, double *, double, double, int32_t)
    __attribute__((ifunc("orvane_resolve_MTinv")));
