// MT and MTinv on x86-64 Linux: the dynamic loader calls the resolvers
// once, when it binds the module, and they choose the x86-64-v3 copy
// (FMA: an exact product in two instructions instead of Dekker's
// seventeen) where the processor has it, and for MTinv the x86-64-v4 copy
// (AVX-512: twice the vector registers) where it has that. The choice is
// the toolchain's start-up (GCC's CPU model, initialised by
// __builtin_cpu_init), not a state of the library's; the bits are the
// same whichever copy runs.
#include "exports/copies.hpp"

// (The resolvers are hidden like everything but MT and MTinv; `used`,
// because only the ifunc attributes name them.)
extern "C" {
__attribute__((used)) orvane_entry orvane_resolve_MT() {
  return orvane_mt_copy(orvane_copy_for(orvane_this_processor()));
}
__attribute__((used)) orvane_entry orvane_resolve_MTinv() {
  return orvane_mtinv_copy(orvane_copy_for(orvane_this_processor()));
}
}

extern "C" void MT(double, double, double *, double *, double, double, int32_t)
    __attribute__((ifunc("orvane_resolve_MT")));
extern "C" void MTinv(double, double, double *, double *, double, double, int32_t)
    __attribute__((ifunc("orvane_resolve_MTinv")));
