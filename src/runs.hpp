// One run of points for the array loops (runs.cpp): n points, each
// input a base and a stride in bytes (0 for a broadcast scalar), the two
// outputs contiguous.
#ifndef ORVANE_RUNS_HPP
#define ORVANE_RUNS_HPP

#include <cstddef>
#include <cstdint>

struct orvane_run {
  std::ptrdiff_t n;
  const char *a, *b, *sp, *cm;
  std::ptrdiff_t a_stride, b_stride, sp_stride, cm_stride;
  std::int32_t code;
  double *first, *second;
};

using orvane_run_function = void (*)(const orvane_run &);

#if defined(ORVANE_VARIANT)
void orvane_mt_run_baseline(const orvane_run &);
void orvane_mt_run_fma(const orvane_run &);
void orvane_mtinv_run_baseline(const orvane_run &);
void orvane_mtinv_run_fma(const orvane_run &);
#else
void mt_run(const orvane_run &);
void mtinv_run(const orvane_run &);
#endif

#endif  // ORVANE_RUNS_HPP
