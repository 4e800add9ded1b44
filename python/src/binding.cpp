// orvane._orvane: the loops behind orvane.mt and orvane.mtinv. The Python
// side (orvane/__init__.py) checks and broadcasts the arguments; here
// four arrays of real numbers of one shape, or 0-d, any strides (a
// broadcast scalar has stride 0), go through MT's or MTinv's steps element by
// element (src/runs/forward.cpp, src/runs/inverse.cpp), with the GIL released, into two float64
// arrays: new ones, or the caller's (out=), on as many threads as the
// caller asks (threads=). And one point of Python floats, for the scalar call,
// without numpy at all.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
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

// What one conversion reads and writes, for the workers that each take a
// part of it.
struct Job {
  orvane_run_function f;
  Operand op[4];
  char *out_base[2];
  std::vector<py::ssize_t> out_strides[2];
  std::vector<py::ssize_t> shape;
  py::ssize_t ndim, inner, step[4], out_step[2];
  int32_t code;
  bool copy_blocks;
};

// The points begin .. end - 1 in C order of the full shape: rows of the
// last dimension, each a block at a time.
void run_part(const Job &job, py::ssize_t begin, py::ssize_t end) {
  double widened[4][kBlock], computed[2][kBlock];
  for (py::ssize_t at = begin; at < end;) {
    // The row's offsets: its index over the outer dimensions, the last
    // of them the fastest.
    py::ssize_t row = at / job.inner;
    const py::ssize_t j = at % job.inner;
    const char *p[4];
    char *q[2];
    for (int k = 0; k < 4; ++k) p[k] = job.op[k].base;
    for (int k = 0; k < 2; ++k) q[k] = job.out_base[k];
    for (py::ssize_t d = job.ndim - 2; d >= 0; --d) {
      const py::ssize_t i = row % job.shape[d];
      row /= job.shape[d];
      for (int k = 0; k < 4; ++k) p[k] += i * job.op[k].strides[d];
      for (int k = 0; k < 2; ++k) q[k] += i * job.out_strides[k][d];
    }
    const py::ssize_t m = std::min({kBlock, job.inner - j, end - at});
    const char *src[4];
    py::ssize_t src_step[4];
    for (int k = 0; k < 4; ++k) {
      const py::ssize_t step = job.step[k];
      src[k] = p[k] + j * step;
      src_step[k] = step;
      if (job.op[k].kind != Kind::f64 || (job.copy_blocks && step != 0)) {
        // A broadcast operand is widened once, as a broadcast double.
        const py::ssize_t count = step == 0 ? 1 : m;
        widen(job.op[k].kind, src[k], step, count, widened[k]);
        src[k] = reinterpret_cast<const char *>(widened[k]);
        src_step[k] = step == 0 ? 0 : py::ssize_t(sizeof(double));
      }
    }
    double *dst[2];
    for (int k = 0; k < 2; ++k) {
      dst[k] = job.out_step[k] == py::ssize_t(sizeof(double))
                   ? reinterpret_cast<double *>(q[k] + j * job.out_step[k])
                   : computed[k];
    }
    job.f(orvane_run{m, src[0], src[1], src[2], src[3], src_step[0], src_step[1], src_step[2],
                     src_step[3], job.code, dst[0], dst[1]});
    for (int k = 0; k < 2; ++k) {
      if (dst[k] != computed[k]) continue;
      for (py::ssize_t i = 0; i < m; ++i) {
        std::memcpy(q[k] + (j + i) * job.out_step[k], &computed[k][i], sizeof(double));
      }
    }
    at += m;
  }
}

// Below this many points a thread of its own costs more than it saves
// (starting one takes some tens of microseconds; a point 5 to 25 ns).
constexpr py::ssize_t kPointsPerThread = 1 << 15;

// All points, on up to `threads` threads (the caller's one of them), each
// a contiguous part in whole blocks. Where the system gives no more
// threads, the caller's converts what they would have.
void run_all(const Job &job, py::ssize_t total, int threads) {
  py::ssize_t parts =
      std::min<py::ssize_t>(threads, (total + kPointsPerThread - 1) / kPointsPerThread);
  if (parts <= 1) return run_part(job, 0, total);
  const py::ssize_t blocks = (total + kBlock - 1) / kBlock;
  std::vector<std::thread> workers;
  py::ssize_t begin = 0;
  for (py::ssize_t t = 0; t < parts; ++t) {
    const py::ssize_t end = std::min(total, (blocks * (t + 1) / parts) * kBlock);
    if (t + 1 == parts) {
      run_part(job, begin, total);
    } else {
      try {
        workers.emplace_back(run_part, std::cref(job), begin, end);
      } catch (const std::system_error &) {
        run_part(job, begin, end);
      }
    }
    begin = end;
  }
  for (std::thread &w : workers) w.join();
}

// The four operands are arrays of one shape, or 0-d (a scalar for every
// point). `copy_blocks`: an output is one of the inputs, element for
// element (out= aliasing them), so each block's inputs are copied before
// any of its results is written, as the kernels read a point's inputs
// again when they hand it to the scalar steps. `fortran`: new outputs in
// Fortran order, as the inputs came. `threads`: how many may share the
// points (1 or more; the Python side checks it).
py::tuple apply(orvane_run_function f, py::array a, py::array b, py::array sp, py::array cm,
                int32_t code, py::object out1, py::object out2, bool copy_blocks, bool fortran,
                int threads) {
  const py::array in[4] = {a, b, sp, cm};
  const py::array *widest = &in[0];
  for (const py::array &x : in) {
    if (x.ndim() > widest->ndim()) widest = &x;
  }
  Job job;
  job.f = f;
  job.code = code;
  job.copy_blocks = copy_blocks;
  job.ndim = widest->ndim();
  const py::ssize_t ndim = job.ndim;
  job.shape.assign(widest->shape(), widest->shape() + ndim);
  const std::vector<py::ssize_t> &shape = job.shape;
  for (int k = 0; k < 4; ++k) {
    const py::array &x = in[k];
    if (x.ndim() == 0) {
      job.op[k] = {static_cast<const char *>(x.data()), std::vector<py::ssize_t>(ndim, 0),
                   kind_of(x)};
    } else if (x.ndim() == ndim && std::equal(shape.begin(), shape.end(), x.shape())) {
      job.op[k] = {
          static_cast<const char *>(x.data()), {x.strides(), x.strides() + ndim}, kind_of(x)};
    } else {
      throw py::value_error("_orvane: arrays of real numbers of one shape, or 0-d, expected");
    }
  }
  py::array_t<double> first = output(out1, shape, fortran, "easting or latitude"),
                      second = output(out2, shape, fortran, "northing or longitude");
  job.out_base[0] = reinterpret_cast<char *>(first.mutable_data());
  job.out_base[1] = reinterpret_cast<char *>(second.mutable_data());
  job.out_strides[0].assign(first.strides(), first.strides() + ndim);
  job.out_strides[1].assign(second.strides(), second.strides() + ndim);
  job.inner = ndim > 0 ? shape[ndim - 1] : 1;
  for (int k = 0; k < 4; ++k) job.step[k] = ndim > 0 ? job.op[k].strides[ndim - 1] : 0;
  for (int k = 0; k < 2; ++k) job.out_step[k] = ndim > 0 ? job.out_strides[k][ndim - 1] : 0;
  py::ssize_t total = 1;
  for (py::ssize_t n : shape) total *= n;
  if (total > 0) {
    py::gil_scoped_release unlocked;
    run_all(job, total, threads);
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
         py::object out2, bool copy_blocks, bool fortran, int threads) {
        return apply(mt_loop, a, b, sp, cm, code, out1, out2, copy_blocks, fortran, threads);
      },
      "MT over four arrays of one shape or 0-d: (easting, northing).");
  m.def(
      "mtinv",
      [](py::array a, py::array b, py::array sp, py::array cm, int32_t code, py::object out1,
         py::object out2, bool copy_blocks, bool fortran, int threads) {
        return apply(mtinv_loop, a, b, sp, cm, code, out1, out2, copy_blocks, fortran, threads);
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
