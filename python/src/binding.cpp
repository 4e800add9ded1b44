// orvane._orvane: the loops behind orvane.mt and orvane.mtinv. The Python
// side (orvane/__init__.py) converts and broadcasts the arguments; here
// four float64 arrays of one shape, any strides (a broadcast scalar has
// stride 0), go through MT or MTinv element by element, with the GIL
// released, into two new contiguous arrays.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <vector>

#include "orvane.h"

namespace py = pybind11;

namespace {

using Function = void (*)(double, double, double *, double *, double, double, int32_t);

py::tuple apply(Function f, py::array a, py::array b, py::array sp, py::array cm, int32_t code) {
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
        for (py::ssize_t j = 0; j < inner; ++j) {
          f(*reinterpret_cast<const double *>(p[0] + j * step[0]),
            *reinterpret_cast<const double *>(p[1] + j * step[1]), out1 + done + j, out2 + done + j,
            *reinterpret_cast<const double *>(p[2] + j * step[2]),
            *reinterpret_cast<const double *>(p[3] + j * step[3]), code);
        }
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
        return apply(MT, a, b, sp, cm, code);
      },
      "MT over four float64 arrays of one shape: (easting, northing).");
  m.def(
      "mtinv",
      [](py::array a, py::array b, py::array sp, py::array cm, int32_t code) {
        return apply(MTinv, a, b, sp, cm, code);
      },
      "MTinv over four float64 arrays of one shape: (latitude, longitude).");
}
