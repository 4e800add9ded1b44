// One run of points for the array loops (forward.cpp, inverse.cpp): n points, each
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
// The same at a chosen lane width (1: the scalar steps point by point),
// for the tests, which force each width: the number of points that took
// the scalar steps, or -1 where this copy has no such width.
using orvane_lanes_function = std::ptrdiff_t (*)(const orvane_run &, int width);

#if defined(ORVANE_VARIANT) || defined(ORVANE_RUNS_COPIES)
#define ORVANE_RUN_COPY(copy)                                         \
  void orvane_mt_run_##copy(const orvane_run &);                      \
  void orvane_mtinv_run_##copy(const orvane_run &);                   \
  std::ptrdiff_t orvane_mt_run_lanes_##copy(const orvane_run &, int); \
  std::ptrdiff_t orvane_mtinv_run_lanes_##copy(const orvane_run &, int);
ORVANE_RUN_COPY(baseline)
ORVANE_RUN_COPY(fma)
ORVANE_RUN_COPY(avx512)
#undef ORVANE_RUN_COPY
#else
void mt_run(const orvane_run &);
void mtinv_run(const orvane_run &);
std::ptrdiff_t mt_run_lanes(const orvane_run &, int width);
std::ptrdiff_t mtinv_run_lanes(const orvane_run &, int width);
#endif

// The copy this processor runs best (choice.cpp).
orvane_run_function orvane_best_mt_run();
orvane_run_function orvane_best_mtinv_run();

#endif  // ORVANE_RUNS_HPP
