// orvane._orvane: the loops behind orvane.mt and orvane.mtinv. The Python
// side (orvane/__init__.py) converts and broadcasts the arguments; here
// four float64 arrays of one shape, any strides (a broadcast scalar has
// stride 0), go through MT's or MTinv's steps element by element
// (kernels.cpp), with the GIL released, into two new contiguous arrays.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <vector>

#include "kernels.hpp"

namespace py = pybind11;

namespace {

// The x86-64-v3 copy where the processor has it, as the library's loader
// chooses (the bits are the same either way).
orvane_run_function choose(orvane_run_function baseline, orvane_run_function fma) {
#if defined(ORVANE_VARIANT)
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2") ? fma : baseline;
#else
  (void)fma;
  return baseline;
#endif
}

#if defined(ORVANE_VARIANT)
const orvane_run_function mt_loop = choose(orvane_mt_run_baseline, orvane_mt_run_fma);
const orvane_run_function mtinv_loop = choose(orvane_mtinv_run_baseline, orvane_mtinv_run_fma);
#else
const orvane_run_function mt_loop = choose(mt_run, mt_run);
const orvane_run_function mtinv_loop = choose(mtinv_run, mtinv_run);
#endif

py::tuple apply(orvane_run_function f, py::array a, py::array b, py::array sp, py::array cm,
                int32_t code) {
  const py::array in[4] = {a, b, sp, cm};
  const py::ssize_t ndim = a.ndim();
  std::vector<py::ssize_t> shape(a.shape(), a.shape() + ndim);
  for (const py::array &x : in) {
    if (x.ndim() != ndim || !std::equal(shape.begin(), shape.end(), x.shape()) ||
        !x.dtype().is(py::dtype::of<double>())) {
      throw py::value_error("_orvane: four float64 arrays of one shape expected");
    }
  }
  py::array_t<double> first(shape), second(shape);
  double *out1 = first.mutable_data(), *out2 = second.mutable_data();
  const char *base[4];
  std::vector<py::ssize_t> strides[4];
  for (int k = 0; k < 4; ++k) {
    base[k] = static_cast<const char *>(in[k].data());
    strides[k].assign(in[k].strides(), in[k].strides() + ndim);
  }
  {
    py::gil_scoped_release unlocked;
    py::ssize_t total = 1;
    for (py::ssize_t n : shape) total *= n;
    if (total > 0) {
      // An odometer over the outer dimensions, the last one as the inner
      // loop.
      const py::ssize_t inner = ndim > 0 ? shape[ndim - 1] : 1;
      py::ssize_t step[4];
      for (int k = 0; k < 4; ++k) step[k] = ndim > 0 ? strides[k][ndim - 1] : 0;
      std::vector<py::ssize_t> index(ndim > 0 ? ndim - 1 : 0, 0);
      py::ssize_t done = 0;
      for (;;) {
        const char *p[4];
        for (int k = 0; k < 4; ++k) {
          p[k] = base[k];
          for (py::ssize_t d = 0; d + 1 < ndim; ++d) p[k] += index[d] * strides[k][d];
        }
        f(orvane_run{inner, p[0], p[1], p[2], p[3], step[0], step[1], step[2], step[3], code,
                     out1 + done, out2 + done});
        done += inner;
        py::ssize_t d = ndim - 2;
        for (; d >= 0; --d) {
          if (++index[d] < shape[d]) break;
          index[d] = 0;
        }
        if (d < 0) break;
      }
    }
  }
  return py::make_tuple(first, second);
}

}  // namespace

PYBIND11_MODULE(_orvane, m) {
  m.doc() = "The loops of orvane.mt and orvane.mtinv over float64 arrays.";
  m.def(
      "mt",
      [](py::array a, py::array b, py::array sp, py::array cm, int32_t code) {
        return apply(mt_loop, a, b, sp, cm, code);
      },
      "MT over four float64 arrays of one shape: (easting, northing).");
  m.def(
      "mtinv",
      [](py::array a, py::array b, py::array sp, py::array cm, int32_t code) {
        return apply(mtinv_loop, a, b, sp, cm, code);
      },
      "MTinv over four float64 arrays of one shape: (latitude, longitude).");
}
