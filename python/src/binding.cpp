// orvane._orvane: the loops behind orvane.mt and orvane.mtinv. The Python
// side (orvane/__init__.py) checks and broadcasts the arguments; here
// four arrays of real numbers of one shape, or 0-d, any strides (a
// broadcast scalar has stride 0), go through MT's or MTinv's steps element by
// element (src/runs/forward.cpp, src/runs/inverse.cpp), with the GIL released, into two float64
// arrays: new ones, or the caller's (out=). And one point of Python floats, for the scalar call,
// without numpy at all.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runs.hpp"

namespace py = pybind11;

namespace {

// The copy of the loops this processor runs best (src/runs/choice.cpp: 8, 4
// or 2 lanes), as the library's loader chooses; the bits are the same
// whichever runs.
const orvane_run_function mt_loop = orvane_best_mt_run();
const orvane_run_function mtinv_loop = orvane_best_mtinv_run();

// The points go through the loops in blocks: a float32 input is widened a
// block at a time (never a float64 copy of the whole array), and an output
// with strides is written from a block computed contiguously.
constexpr py::ssize_t kBlock = 512;

// The element types read as they are, each block widened to doubles in
// turn: never a float64 copy of the whole array.
enum class Kind { f64, f32, i8, i16, i32, i64, u8, u16, u32, u64 };

struct Operand {
  const char *base;
  std::vector<py::ssize_t> strides;  // the full shape's (0 where broadcast)
  Kind kind;
};

// numpy's own test of equivalent dtypes (native byte order), so that a
// dtype made anew (by unpickling) is one too.
Kind kind_of(const py::array &x) {
  if (py::isinstance<py::array_t<double>>(x)) return Kind::f64;
  if (py::isinstance<py::array_t<float>>(x)) return Kind::f32;
  if (py::isinstance<py::array_t<std::int8_t>>(x)) return Kind::i8;
  if (py::isinstance<py::array_t<std::int16_t>>(x)) return Kind::i16;
  if (py::isinstance<py::array_t<std::int32_t>>(x)) return Kind::i32;
  if (py::isinstance<py::array_t<std::int64_t>>(x)) return Kind::i64;
  if (py::isinstance<py::array_t<std::uint8_t>>(x)) return Kind::u8;
  if (py::isinstance<py::array_t<std::uint16_t>>(x)) return Kind::u16;
  if (py::isinstance<py::array_t<std::uint32_t>>(x)) return Kind::u32;
  if (py::isinstance<py::array_t<std::uint64_t>>(x)) return Kind::u64;
  throw py::value_error("_orvane: arrays of real numbers of one shape, or 0-d, expected");
}

template <class T>
void widen_as(const char *src, py::ssize_t step, py::ssize_t count, double *to) {
  for (py::ssize_t i = 0; i < count; ++i) {
    T v;
    std::memcpy(&v, src + i * step, sizeof v);
    to[i] = double(v);
  }
}

void widen(Kind k, const char *src, py::ssize_t step, py::ssize_t count, double *to) {
  switch (k) {
    case Kind::f64:
      return widen_as<double>(src, step, count, to);
    case Kind::f32:
      return widen_as<float>(src, step, count, to);
    case Kind::i8:
      return widen_as<std::int8_t>(src, step, count, to);
    case Kind::i16:
      return widen_as<std::int16_t>(src, step, count, to);
    case Kind::i32:
      return widen_as<std::int32_t>(src, step, count, to);
    case Kind::i64:
      return widen_as<std::int64_t>(src, step, count, to);
    case Kind::u8:
      return widen_as<std::uint8_t>(src, step, count, to);
    case Kind::u16:
      return widen_as<std::uint16_t>(src, step, count, to);
    case Kind::u32:
      return widen_as<std::uint32_t>(src, step, count, to);
    case Kind::u64:
      return widen_as<std::uint64_t>(src, step, count, to);
  }
}

std::string shape_text(const std::vector<py::ssize_t> &shape) {
  std::string want = "(";
  for (std::size_t i = 0; i < shape.size(); ++i) {
    want += std::to_string(shape[i]) + (shape.size() == 1 || i + 1 < shape.size() ? "," : "");
  }
  return want + ")";
}

py::array_t<double> output(py::object given, const std::vector<py::ssize_t> &shape, bool fortran,
                           const char *name) {
  if (given.is_none()) {
    if (fortran) return py::array_t<double, py::array::f_style>(shape);
    return py::array_t<double>(shape);
  }
  if (!py::isinstance<py::array>(given) || !py::isinstance<py::array_t<double>>(given)) {
    throw py::type_error(std::string("out: ") + name + " must be a float64 numpy array");
  }
  py::array_t<double> a = py::reinterpret_borrow<py::array_t<double>>(given);
  if (a.ndim() != py::ssize_t(shape.size()) || !std::equal(shape.begin(), shape.end(), a.shape())) {
    throw py::value_error(std::string("out: ") + name + " must have the shape " +
                          shape_text(shape));
  }
  if (!a.writeable()) throw py::value_error(std::string("out: ") + name + " is read-only");
  return a;
}

// The four operands are arrays of one shape, or 0-d (a scalar for every
// point). `copy_blocks`: an output is one of the inputs, element for
// element (out= aliasing them), so each block's inputs are copied before
// any of its results is written, as the kernels read a point's inputs
// again when they hand it to the scalar steps. `fortran`: new outputs in
// Fortran order, as the inputs came.
py::tuple apply(orvane_run_function f, py::array a, py::array b, py::array sp, py::array cm,
                int32_t code, py::object out1, py::object out2, bool copy_blocks, bool fortran) {
  const py::array in[4] = {a, b, sp, cm};
  const py::array *widest = &in[0];
  for (const py::array &x : in) {
    if (x.ndim() > widest->ndim()) widest = &x;
  }
  const py::ssize_t ndim = widest->ndim();
  std::vector<py::ssize_t> shape(widest->shape(), widest->shape() + ndim);
  Operand op[4];
  for (int k = 0; k < 4; ++k) {
    const py::array &x = in[k];
    if (x.ndim() == 0) {
      op[k] = {static_cast<const char *>(x.data()), std::vector<py::ssize_t>(ndim, 0), kind_of(x)};
    } else if (x.ndim() == ndim && std::equal(shape.begin(), shape.end(), x.shape())) {
      op[k] = {static_cast<const char *>(x.data()), {x.strides(), x.strides() + ndim}, kind_of(x)};
    } else {
      throw py::value_error("_orvane: arrays of real numbers of one shape, or 0-d, expected");
    }
  }
  py::array_t<double> first = output(out1, shape, fortran, "easting or latitude"),
                      second = output(out2, shape, fortran, "northing or longitude");
  char *const out_base[2] = {reinterpret_cast<char *>(first.mutable_data()),
                             reinterpret_cast<char *>(second.mutable_data())};
  const std::vector<py::ssize_t> out_strides[2] = {{first.strides(), first.strides() + ndim},
                                                   {second.strides(), second.strides() + ndim}};
  {
    py::gil_scoped_release unlocked;
    py::ssize_t total = 1;
    for (py::ssize_t n : shape) total *= n;
    if (total > 0) {
      // An odometer over the outer dimensions, the last one as the inner
      // loop, in blocks.
      const py::ssize_t inner = ndim > 0 ? shape[ndim - 1] : 1;
      py::ssize_t step[4], out_step[2];
      for (int k = 0; k < 4; ++k) step[k] = ndim > 0 ? op[k].strides[ndim - 1] : 0;
      for (int k = 0; k < 2; ++k) out_step[k] = ndim > 0 ? out_strides[k][ndim - 1] : 0;
      std::vector<py::ssize_t> index(ndim > 0 ? ndim - 1 : 0, 0);
      double widened[4][kBlock], computed[2][kBlock];
      for (;;) {
        const char *p[4];
        char *q[2];
        for (int k = 0; k < 4; ++k) {
          p[k] = op[k].base;
          for (py::ssize_t d = 0; d + 1 < ndim; ++d) p[k] += index[d] * op[k].strides[d];
        }
        for (int k = 0; k < 2; ++k) {
          q[k] = out_base[k];
          for (py::ssize_t d = 0; d + 1 < ndim; ++d) q[k] += index[d] * out_strides[k][d];
        }
        for (py::ssize_t j = 0; j < inner; j += kBlock) {
          const py::ssize_t m = std::min(kBlock, inner - j);
          const char *src[4];
          py::ssize_t src_step[4];
          for (int k = 0; k < 4; ++k) {
            src[k] = p[k] + j * step[k];
            src_step[k] = step[k];
            if (op[k].kind != Kind::f64 || (copy_blocks && step[k] != 0)) {
              // A broadcast operand is widened once, as a broadcast double.
              const py::ssize_t count = step[k] == 0 ? 1 : m;
              widen(op[k].kind, src[k], step[k], count, widened[k]);
              src[k] = reinterpret_cast<const char *>(widened[k]);
              src_step[k] = step[k] == 0 ? 0 : py::ssize_t(sizeof(double));
            }
          }
          double *dst[2];
          for (int k = 0; k < 2; ++k) {
            dst[k] = out_step[k] == py::ssize_t(sizeof(double))
                         ? reinterpret_cast<double *>(q[k] + j * out_step[k])
                         : computed[k];
          }
          f(orvane_run{m, src[0], src[1], src[2], src[3], src_step[0], src_step[1], src_step[2],
                       src_step[3], code, dst[0], dst[1]});
          for (int k = 0; k < 2; ++k) {
            if (dst[k] != computed[k]) continue;
            for (py::ssize_t i = 0; i < m; ++i) {
              std::memcpy(q[k] + (j + i) * out_step[k], &computed[k][i], sizeof(double));
            }
          }
        }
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

// One point, as the arrays' loop takes it (a run of one).
py::tuple point(orvane_run_function f, double a, double b, double sp, double cm, int32_t code) {
  double r[2];
  f(orvane_run{1, reinterpret_cast<const char *>(&a), reinterpret_cast<const char *>(&b),
               reinterpret_cast<const char *>(&sp), reinterpret_cast<const char *>(&cm), 0, 0, 0, 0,
               code, &r[0], &r[1]});
  return py::make_tuple(r[0], r[1]);
}

}  // namespace

PYBIND11_MODULE(_orvane, m) {
  m.doc() = "The loops of orvane.mt and orvane.mtinv over float64 and float32 arrays.";
  // The release this module was built from (the tree's VERSION, as
  // setup.py passes it).
  m.attr("__version__") = ORVANE_PYTHON_VERSION;
  m.def(
      "mt",
      [](py::array a, py::array b, py::array sp, py::array cm, int32_t code, py::object out1,
         py::object out2, bool copy_blocks, bool fortran) {
        return apply(mt_loop, a, b, sp, cm, code, out1, out2, copy_blocks, fortran);
      },
      "MT over four arrays of one shape or 0-d: (easting, northing).");
  m.def(
      "mtinv",
      [](py::array a, py::array b, py::array sp, py::array cm, int32_t code, py::object out1,
         py::object out2, bool copy_blocks, bool fortran) {
        return apply(mtinv_loop, a, b, sp, cm, code, out1, out2, copy_blocks, fortran);
      },
      "MTinv over four arrays of one shape or 0-d: (latitude, longitude).");
  m.def(
      "mt_point",
      [](double a, double b, double sp, double cm, int32_t code) {
        return point(mt_loop, a, b, sp, cm, code);
      },
      "MT of one point of floats: (easting, northing).");
  m.def(
      "mtinv_point",
      [](double a, double b, double sp, double cm, int32_t code) {
        return point(mtinv_loop, a, b, sp, cm, code);
      },
      "MTinv of one point of floats: (latitude, longitude).");
}
