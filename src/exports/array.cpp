// The array module's exports (include/orvane_array.h): the loops over runs
// of points (runs.hpp) behind a C form with strides and a host form with
// contiguous arrays, each in a plain and a per-point-parallel variant.
//
// The checks come first and write nothing: a null array, an extent past
// the address space, outputs that overlap inputs other than in place or
// interleaved with them. Then
// the run: straight into the outputs where they are plain arrays of their
// own (the kernels write each point once, after reading its inputs), or
// else a block at a time into buffers on the stack, copied out once the
// block's inputs are all read, so that an output may be an input itself
// or the other output, and strides may be anything.
#include <cstddef>
#include <cstdint>

#include "exports/chosen_once.hpp"
#include "orvane_array.h"
#include "runs/runs.hpp"

namespace {

// One array as the checks see it: its base, its stride in elements.
struct Strided {
  const double *base;
  std::ptrdiff_t stride;
};

// Its bytes' extent [lo, hi) for n >= 1 elements; false where the stride
// in bytes or the extent does not fit the address space.
bool extent_of(Strided a, std::size_t n, std::uintptr_t &lo, std::uintptr_t &hi) {
  constexpr std::size_t size = sizeof(double);
  constexpr std::uintptr_t top = ~std::uintptr_t(0);
  const std::size_t step =
      a.stride < 0 ? std::size_t(0) - std::size_t(a.stride) : std::size_t(a.stride);
  if (step > std::size_t(PTRDIFF_MAX) / size) return false;
  if (step != 0 && n - 1 > std::size_t(PTRDIFF_MAX) / (step * size)) return false;
  // (bytes from the first element's start to the last's)
  const std::size_t span = (n - 1) * step * size;
  const std::uintptr_t b = reinterpret_cast<std::uintptr_t>(a.base);
  if (a.stride >= 0) {
    if (b > top - size || span > top - size - b) return false;
    lo = b;
    hi = b + span + size;
  } else {
    if (span > b || b > top - size) return false;
    lo = b - span;
    hi = b + size;
  }
  return true;
}

bool same(Strided a, Strided b) { return a.base == b.base && a.stride == b.stride; }

// Two arrays of one stride (2 or more) whose elements interleave without
// meeting: the coordinates of pairs or records in one buffer. (Other
// arrays whose extents meet share an element or may: refused.)
bool interleaved(Strided a, Strided b) {
  if (a.stride != b.stride || a.stride == 0 || a.stride == 1 || a.stride == -1) return false;
  const std::ptrdiff_t bytes =
      reinterpret_cast<const char *>(a.base) - reinterpret_cast<const char *>(b.base);
  constexpr std::ptrdiff_t size = sizeof(double);
  return bytes % size == 0 && (bytes / size) % a.stride != 0;
}

struct Extent {
  std::uintptr_t lo = 0, hi = 0;
  bool meets(const Extent &o) const { return lo < o.hi && o.lo < hi; }
};

// The whole call: inputs a and b (latitude and longitude, or easting and
// northing), the standard parallels (one array, or the one value with
// stride 0, which no output can reach), the outputs.
std::int32_t convert(orvane_run_function run_points, std::size_t n, Strided a, Strided b,
                     Strided sp, bool sp_is_array, Strided first, Strided second, double cm,
                     std::int32_t code) {
  if (n == 0) return ORVANE_ARRAY_OK;
  if (!a.base || !b.base || !sp.base || !first.base || !second.base) return ORVANE_ARRAY_NULL;
  const Strided inputs[3] = {a, b, sp};
  const int input_count = sp_is_array ? 3 : 2;
  Extent in[3], out[2];
  for (int i = 0; i < input_count; ++i) {
    if (!extent_of(inputs[i], n, in[i].lo, in[i].hi)) return ORVANE_ARRAY_COUNT;
  }
  if (!extent_of(first, n, out[0].lo, out[0].hi) || !extent_of(second, n, out[1].lo, out[1].hi))
    return ORVANE_ARRAY_COUNT;
  // In place (an input's very array) or elsewhere: nothing in between.
  bool in_place = false;
  const Strided outputs[2] = {first, second};
  for (int o = 0; o < 2; ++o) {
    for (int i = 0; i < input_count; ++i) {
      if (!out[o].meets(in[i]) || interleaved(outputs[o], inputs[i])) continue;
      if (!same(outputs[o], inputs[i])) return ORVANE_ARRAY_OVERLAP;
      in_place = true;
    }
  }
  const bool one_output = out[0].meets(out[1]) && !interleaved(first, second);
  if (one_output && !same(first, second)) return ORVANE_ARRAY_OVERLAP;

  constexpr std::ptrdiff_t size = sizeof(double);
  const auto bytes = [](const double *p) { return reinterpret_cast<const char *>(p); };
  orvane_run run{
      0, nullptr, nullptr, nullptr, bytes(&cm), a.stride * size, b.stride * size, sp.stride * size,
      0, code,    nullptr, nullptr};
  if (!in_place && !one_output && first.stride == 1 && second.stride == 1) {
    // (n fits: extent_of took n doubles within PTRDIFF_MAX bytes)
    run.n = std::ptrdiff_t(n);
    run.a = bytes(a.base);
    run.b = bytes(b.base);
    run.sp = bytes(sp.base);
    run.first = const_cast<double *>(first.base);
    run.second = const_cast<double *>(second.base);
    run_points(run);
    return ORVANE_ARRAY_OK;
  }
  // A block of points at a time: 8 KiB of stack, long enough that the
  // kernels' blocks of lanes and the copy-out loop run at full speed.
  constexpr std::size_t block = 512;
  double one[block], two[block];
  double *const first_out = const_cast<double *>(first.base);
  double *const second_out = const_cast<double *>(second.base);
  for (std::size_t i = 0; i < n; i += block) {
    const std::size_t m = n - i < block ? n - i : block;
    const std::ptrdiff_t at = std::ptrdiff_t(i);
    run.n = std::ptrdiff_t(m);
    run.a = bytes(a.base + at * a.stride);
    run.b = bytes(b.base + at * b.stride);
    run.sp = bytes(sp.base + at * sp.stride);
    run.first = one;
    run.second = two;
    run_points(run);
    // First output, then second, point by point: where they are one
    // array the second ends there, as with MT.
    for (std::size_t k = 0; k < m; ++k) {
      const std::ptrdiff_t j = std::ptrdiff_t(i + k);
      first_out[j * first.stride] = one[k];
      second_out[j * second.stride] = two[k];
    }
  }
  return ORVANE_ARRAY_OK;
}

// The processor's copy of the loops, chosen at the first call.
orvane_run_function forward() { return chosen_once<orvane_run_function, orvane_best_mt_run>(); }
orvane_run_function inverse() { return chosen_once<orvane_run_function, orvane_best_mtinv_run>(); }

}  // namespace

extern "C" {

std::int32_t orvane_mt_array(std::size_t count, const double *latitude,
                             std::ptrdiff_t latitude_stride, const double *longitude,
                             std::ptrdiff_t longitude_stride, double *easting,
                             std::ptrdiff_t easting_stride, double *northing,
                             std::ptrdiff_t northing_stride, double standardParallel,
                             double centralMeridian, std::int32_t ellipsoid) {
  return convert(forward(), count, {latitude, latitude_stride}, {longitude, longitude_stride},
                 {&standardParallel, 0}, false, {easting, easting_stride},
                 {northing, northing_stride}, centralMeridian, ellipsoid);
}

std::int32_t orvane_mtinv_array(std::size_t count, const double *easting,
                                std::ptrdiff_t easting_stride, const double *northing,
                                std::ptrdiff_t northing_stride, double *latitude,
                                std::ptrdiff_t latitude_stride, double *longitude,
                                std::ptrdiff_t longitude_stride, double standardParallel,
                                double centralMeridian, std::int32_t ellipsoid) {
  return convert(inverse(), count, {easting, easting_stride}, {northing, northing_stride},
                 {&standardParallel, 0}, false, {latitude, latitude_stride},
                 {longitude, longitude_stride}, centralMeridian, ellipsoid);
}

std::int32_t orvane_mt_array_parallels(std::size_t count, const double *latitude,
                                       std::ptrdiff_t latitude_stride, const double *longitude,
                                       std::ptrdiff_t longitude_stride, double *easting,
                                       std::ptrdiff_t easting_stride, double *northing,
                                       std::ptrdiff_t northing_stride,
                                       const double *standardParallel,
                                       std::ptrdiff_t standardParallel_stride,
                                       double centralMeridian, std::int32_t ellipsoid) {
  return convert(forward(), count, {latitude, latitude_stride}, {longitude, longitude_stride},
                 {standardParallel, standardParallel_stride}, true, {easting, easting_stride},
                 {northing, northing_stride}, centralMeridian, ellipsoid);
}

std::int32_t orvane_mtinv_array_parallels(
    std::size_t count, const double *easting, std::ptrdiff_t easting_stride, const double *northing,
    std::ptrdiff_t northing_stride, double *latitude, std::ptrdiff_t latitude_stride,
    double *longitude, std::ptrdiff_t longitude_stride, const double *standardParallel,
    std::ptrdiff_t standardParallel_stride, double centralMeridian, std::int32_t ellipsoid) {
  return convert(inverse(), count, {easting, easting_stride}, {northing, northing_stride},
                 {standardParallel, standardParallel_stride}, true, {latitude, latitude_stride},
                 {longitude, longitude_stride}, centralMeridian, ellipsoid);
}

std::int32_t ORVANE_CALL MTArray(std::int32_t count, const double *latitude,
                                 const double *longitude, double *easting, double *northing,
                                 double standardParallel, double centralMeridian,
                                 std::int32_t ellipsoid) {
  if (count < 0) return ORVANE_ARRAY_COUNT;
  const std::size_t n = std::size_t(count);
  return orvane_mt_array(n, latitude, 1, longitude, 1, easting, 1, northing, 1, standardParallel,
                         centralMeridian, ellipsoid);
}

std::int32_t ORVANE_CALL MTinvArray(std::int32_t count, const double *easting,
                                    const double *northing, double *latitude, double *longitude,
                                    double standardParallel, double centralMeridian,
                                    std::int32_t ellipsoid) {
  if (count < 0) return ORVANE_ARRAY_COUNT;
  const std::size_t n = std::size_t(count);
  return orvane_mtinv_array(n, easting, 1, northing, 1, latitude, 1, longitude, 1, standardParallel,
                            centralMeridian, ellipsoid);
}

std::int32_t ORVANE_CALL MTArrayParallels(std::int32_t count, const double *latitude,
                                          const double *longitude, double *easting,
                                          double *northing, const double *standardParallel,
                                          double centralMeridian, std::int32_t ellipsoid) {
  if (count < 0) return ORVANE_ARRAY_COUNT;
  const std::size_t n = std::size_t(count);
  return orvane_mt_array_parallels(n, latitude, 1, longitude, 1, easting, 1, northing, 1,
                                   standardParallel, 1, centralMeridian, ellipsoid);
}

std::int32_t ORVANE_CALL MTinvArrayParallels(std::int32_t count, const double *easting,
                                             const double *northing, double *latitude,
                                             double *longitude, const double *standardParallel,
                                             double centralMeridian, std::int32_t ellipsoid) {
  if (count < 0) return ORVANE_ARRAY_COUNT;
  const std::size_t n = std::size_t(count);
  return orvane_mtinv_array_parallels(n, easting, 1, northing, 1, latitude, 1, longitude, 1,
                                      standardParallel, 1, centralMeridian, ellipsoid);
}

}  // extern "C"
