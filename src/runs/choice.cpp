// The copy of the array loops (forward.cpp, inverse.cpp) that this processor runs best,
// for the hosts that link them (the Python module, the command, the
// benchmark): chosen as libORVANE.so's loader chooses MT's and MTinv's
// copies (src/exports/dispatch.cpp), x86-64-v4 (8 lanes) where the processor has
// AVX-512, x86-64-v3 (4 lanes) where it has AVX2 and FMA, else the
// baseline (2 lanes). The bits are the same whichever runs.
#include "runs/copy_choice.hpp"
#include "runs/runs.hpp"

#if defined(ORVANE_VARIANT) || defined(ORVANE_RUNS_COPIES)

orvane_run_function orvane_best_mt_run() {
  static const orvane_run_function copies[] = {orvane_mt_run_baseline, orvane_mt_run_fma,
                                               orvane_mt_run_avx512};
  return copies[orvane_copy_for(orvane_this_processor())];
}
orvane_run_function orvane_best_mtinv_run() {
  static const orvane_run_function copies[] = {orvane_mtinv_run_baseline, orvane_mtinv_run_fma,
                                               orvane_mtinv_run_avx512};
  return copies[orvane_copy_for(orvane_this_processor())];
}
#else
orvane_run_function orvane_best_mt_run() { return mt_run; }
orvane_run_function orvane_best_mtinv_run() { return mtinv_run; }
#endif
