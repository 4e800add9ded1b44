// The module's copies of MT and MTinv (the sources compiled once per
// processor level, under the names runs/entry.hpp gives them), and which
// of them a choice of copy (runs/copy_choice.hpp) runs: MT has no
// x86-64-v4 copy, since it spills little and gains nothing by AVX-512's
// registers. The copies are named directly, not read from a table of
// pointers: a Linux resolver may run before the module's own relocations
// are applied.
#ifndef ORVANE_COPIES_HPP
#define ORVANE_COPIES_HPP

#include "orvane.h"
#include "runs/copy_choice.hpp"

extern "C" {
void ORVANE_CALL orvane_MT_baseline(double, double, double *, double *, double, double, int32_t);
void ORVANE_CALL orvane_MT_fma(double, double, double *, double *, double, double, int32_t);
void ORVANE_CALL orvane_MTinv_baseline(double, double, double *, double *, double, double, int32_t);
void ORVANE_CALL orvane_MTinv_fma(double, double, double *, double *, double, double, int32_t);
void ORVANE_CALL orvane_MTinv_avx512(double, double, double *, double *, double, double, int32_t);
}

using orvane_entry = void(ORVANE_CALL *)(double, double, double *, double *, double, double,
                                         int32_t);

inline orvane_entry orvane_mt_copy(orvane_copy copy) {
  return copy == orvane_copy_baseline ? orvane_MT_baseline : orvane_MT_fma;
}
inline orvane_entry orvane_mtinv_copy(orvane_copy copy) {
  switch (copy) {
    case orvane_copy_baseline:
      return orvane_MTinv_baseline;
    case orvane_copy_v3:
      return orvane_MTinv_fma;
    default:
      return orvane_MTinv_avx512;
  }
}

#endif  // ORVANE_COPIES_HPP
