// The checks of the batch kernels (runs.hpp), for every copy this
// processor runs and every lane width it holds, each forced in turn: every
// point of a run gets the bits of one MT or MTinv call -- on the fixed
// table, the hostile table and the accuracy test's mix, and wherever the
// point sits in a run: any length, unaligned starts, strided inputs, a
// NaN, a pole or a point that takes the accurate path beside it, lanes
// whose loops stop at different passes. Each check returns its failures
// and names the first few on stderr: test_batch.cpp runs them under
// GoogleTest, cross/check_batch.cpp under the emulator.
#ifndef ORVANE_TESTS_BATCH_CHECKS_HPP
#define ORVANE_TESTS_BATCH_CHECKS_HPP

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cases.h"
#include "copy_choice.hpp"
#include "hard_cases.h"
#include "hostile.h"
#include "runs.hpp"
#include "sampling.hpp"
#include "support.hpp"

namespace batch_checks {

struct Kernel {
  std::string name;
  orvane_lanes_function mt, mtinv;
  int width;
};

// Every (copy, width) that this processor runs: width 1 is the scalar
// steps, the others the lanes.
inline std::vector<Kernel> kernels() {
  struct Copy {
    const char *name;
    orvane_lanes_function mt, mtinv;
    bool runs;
  };
#if defined(ORVANE_RUNS_COPIES)
  // (The copies this processor runs, as the loops' own choice decides.)
  const orvane_copy best = orvane_copy_for(orvane_this_processor());
  const bool v3 = best >= orvane_copy_v3, v4 = best >= orvane_copy_v4;
  const Copy copies[] = {
      {"baseline", orvane_mt_run_lanes_baseline, orvane_mtinv_run_lanes_baseline, true},
      {"x86-64-v3", orvane_mt_run_lanes_fma, orvane_mtinv_run_lanes_fma, v3},
      {"x86-64-v4", orvane_mt_run_lanes_avx512, orvane_mtinv_run_lanes_avx512, v4}};
#else
  const Copy copies[] = {{"single", mt_run_lanes, mtinv_run_lanes, true}};
#endif
  std::vector<Kernel> all;
  const orvane_run empty{};
  for (const Copy &c : copies) {
    if (!c.runs) continue;
    for (int width : {1, 2, 4, 8}) {
      if (c.mt(empty, width) < 0) continue;
      all.push_back({std::string(c.name) + " x" + std::to_string(width), c.mt, c.mtinv, width});
    }
  }
  return all;
}

// One call's inputs, and the run's.
struct Call {
  int inverse;
  double a, b, sp, cm;
  std::int32_t code;
};

// What one call gives: the library's MT or MTinv, whose copies all give
// the same bits. (The double build's copies do not: there, fused
// multiply-adds change its last bits, and one call is the kernel's own
// copy's scalar steps.)
inline support::Pair one_call(const Kernel &k, const Call &c) {
#if defined(ORVANE_TEST_DOUBLE_BUILD)
  support::Pair r{};
  const orvane_run run{1,
                       reinterpret_cast<const char *>(&c.a),
                       reinterpret_cast<const char *>(&c.b),
                       reinterpret_cast<const char *>(&c.sp),
                       reinterpret_cast<const char *>(&c.cm),
                       0,
                       0,
                       0,
                       0,
                       c.code,
                       &r.first,
                       &r.second};
  (c.inverse ? k.mtinv : k.mt)(run, 1);
  return r;
#else
  (void)k;
  return c.inverse ? support::mtinv(c.a, c.b, c.sp, c.cm, c.code)
                   : support::mt(c.a, c.b, c.sp, c.cm, c.code);
#endif
}

// The same result: the same bits, or NaN for NaN (the contract promises
// NaN, not its sign or payload, which the copies' orders of operations
// may choose differently).
inline bool same(double x, double y) { return (x != x && y != y) || support::same_bits(x, y); }
inline bool same(const support::Pair &x, const support::Pair &y) {
  return same(x.first, y.first) && same(x.second, y.second);
}

// Writes past an output's end that the runs below have found (each also
// counts as a mismatch of its run).
inline long guard_damage = 0;

// A value no kernel writes: a NaN with a payload of its own.
inline double guard_value() {
  const std::uint64_t bits = 0x7ff4dead0000beefULL;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}
constexpr std::size_t kGuards = 16;

// Runs the calls (one direction, one code) through a kernel, each input
// `spread` doubles apart from `offset` on (so that starts are unaligned
// and strides other than one double are read), a scalar standard parallel
// and central meridian where `broadcast`; returns the points that took
// the scalar steps. Each input is an allocation of its own that ends at
// its last point, so that a read past it is AddressSanitizer's to see;
// each output is followed by guards, which a write past it changes.
inline std::ptrdiff_t run_kernel(const Kernel &k, const std::vector<Call> &calls,
                                 std::vector<support::Pair> *out, int offset = 0, int spread = 1,
                                 bool broadcast = false) {
  const std::size_t n = calls.size();
  const std::size_t extent = n ? offset + spread * (n - 1) + 1 : offset + 1;
  std::vector<double> in_a(extent), in_b(extent), in_sp(extent), in_cm(extent);
  double *a = in_a.data() + offset, *b = in_b.data() + offset, *sp = in_sp.data() + offset,
         *cm = in_cm.data() + offset;
  for (std::size_t i = 0; i < n; ++i) {
    a[spread * i] = calls[i].a;
    b[spread * i] = calls[i].b;
    sp[spread * i] = calls[i].sp;
    cm[spread * i] = calls[i].cm;
  }
  std::vector<double> first(n + 1 + kGuards, guard_value()), second(n + 1 + kGuards, guard_value());
  const std::ptrdiff_t step = broadcast ? 0 : spread * std::ptrdiff_t(sizeof(double));
  const orvane_run run{std::ptrdiff_t(n),
                       reinterpret_cast<const char *>(a),
                       reinterpret_cast<const char *>(b),
                       reinterpret_cast<const char *>(sp),
                       reinterpret_cast<const char *>(cm),
                       spread * std::ptrdiff_t(sizeof(double)),
                       spread * std::ptrdiff_t(sizeof(double)),
                       step,
                       step,
                       n ? calls[0].code : 1,
                       first.data() + (offset & 1),
                       second.data() + (offset & 1)};
  const std::ptrdiff_t scalar = (n && calls[0].inverse ? k.mtinv : k.mt)(run, k.width);
  for (std::size_t i = n + (offset & 1); i < first.size(); ++i) {
    if (!support::same_bits(first[i], guard_value()) ||
        !support::same_bits(second[i], guard_value())) {
      std::fprintf(stderr, "%s: a run of %zu points wrote past its outputs' end\n", k.name.c_str(),
                   n);
      ++guard_damage;
      break;
    }
  }
  out->resize(n);
  for (std::size_t i = 0; i < n; ++i) (*out)[i] = {run.first[i], run.second[i]};
  return scalar;
}

// How many of the calls' outputs differ from one call's (each call must
// share the run's direction and code), with the first few named.
inline long mismatches(const Kernel &k, const std::vector<Call> &calls, const char *what,
                       int offset = 0, int spread = 1) {
  std::vector<support::Pair> got;
  const long damaged = guard_damage;
  run_kernel(k, calls, &got, offset, spread);
  long bad = guard_damage - damaged;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const support::Pair want = one_call(k, calls[i]);
    if (same(got[i], want)) continue;
    if (++bad <= 3) {
      const Call &c = calls[i];
      std::ostringstream m;
      m.precision(17);
      m << k.name << ", " << what << ": " << (c.inverse ? "MTinv(" : "MT(") << c.a << ", " << c.b
        << ", sp " << c.sp << ", cm " << c.cm << ", code " << c.code << ") gave " << got[i].first
        << ", " << got[i].second << "; one call " << want.first << ", " << want.second;
      std::fprintf(stderr, "%s\n", m.str().c_str());
    }
  }
  return bad;
}

// Calls grouped by direction and code, one run each.
inline long mismatches_grouped(const Kernel &k, const std::vector<Call> &calls, const char *what) {
  std::map<std::pair<int, std::int32_t>, std::vector<Call>> runs;
  for (const Call &c : calls) runs[{c.inverse, c.code}].push_back(c);
  long bad = 0;
  for (const auto &run : runs) bad += mismatches(k, run.second, what);
  return bad;
}

// The fixed table and the hostile table.
inline long check_tables(const Kernel &k) {
  std::vector<Call> fixed, hostile;
  for (const orvane_case &c : orvane_cases)
    fixed.push_back({c.inverse, c.x, c.y, c.sp, c.cm, c.code});
  for (long i = 0; i < ORVANE_HOSTILE_CALLS; ++i) {
    const orvane_call c = orvane_hostile(i);
    hostile.push_back({c.inverse, c.a[0], c.a[1], c.a[2], c.a[3], c.code});
  }
  return mismatches_grouped(k, fixed, "fixed table") +
         mismatches_grouped(k, hostile, "hostile table");
}

// The accuracy test's mix (`samples` points), forward and back, with a
// standard parallel per point and, for 20,000 of them, with one for the
// whole run.
inline long check_sample(const Kernel &k, long samples) {
  std::mt19937_64 rng(20261220);
  std::vector<Call> calls;
  for (long i = 0; i < samples; ++i) {
    const sampling::Point p = sampling::draw(rng, i);
    calls.push_back({0, p.lat, p.lon, p.sp, p.cm, p.code});
    const support::Pair f = support::mt(p.lat, p.lon, p.sp, p.cm, p.code);
    calls.push_back({1, f.first, f.second, p.sp, p.cm, p.code});
  }
  long bad = mismatches_grouped(k, calls, "accuracy sample");
  const long broadcast = samples < 20000 ? samples : 20000;
  for (int inverse : {0, 1}) {
    std::vector<Call> run;
    for (long i = 0; i < broadcast; ++i) {
      Call c = calls[2 * i + inverse];
      c.sp = 30, c.cm = 120, c.code = 1;
      if (!inverse) c.b = c.b - calls[2 * i].cm + 120;
      run.push_back(c);
    }
    std::vector<support::Pair> got;
    const long damaged = guard_damage;
    run_kernel(k, run, &got, 0, 1, true);
    long wrong = guard_damage - damaged;
    for (std::size_t i = 0; i < run.size(); ++i) wrong += !same(got[i], one_call(k, run[i]));
    if (wrong) {
      std::fprintf(stderr, "%s %s, one standard parallel: %ld points differ\n", k.name.c_str(),
                   inverse ? "MTinv" : "MT", wrong);
    }
    bad += wrong;
  }
  return bad;
}

// A point's bits do not depend on its place in a run or on its
// neighbours: every length 0 to 17, every place in it, starts on and off
// the vectors' alignment, inputs one and three doubles apart, and
// neighbours that are NaN, poles, points beyond the lanes' forms, hard
// cases that take the accurate path, or (inverse) points whose loops stop
// after one pass or after many.
inline long check_places(const Kernel &k) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  long bad = 0;
  for (int inverse : {0, 1}) {
    // Code 1 (WGS 84), one standard parallel: each a neighbour to the
    // others.
    std::vector<Call> points;
    const double lats[] = {31, -47.5, 0, 1e-12, 90, -90, nan, 80.5, 89.9999, 3.5, 60.25, -88.5};
    for (double lat : lats) {
      if (!inverse) {
        points.push_back({0, lat, 121.5, 30, 120, 1});
      } else {
        const support::Pair f = support::mt(lat, 121.5, 30, 120, 1);
        points.push_back({1, f.first, f.second, 30, 120, 1});
      }
    }
    points.push_back({inverse, 1e300, -1e300, 30, 120, 1});
    for (const HardCase &h : hard_cases) {
      if (h.inverse == inverse && h.code == 1 && h.sp == 30) {
        points.push_back({inverse, h.a, h.b, h.sp, h.cm, h.code});
      }
    }
    std::mt19937_64 rng(inverse + 7);
    for (int length = 0; length <= 17; ++length) {
      for (int trial = 0; trial < 6; ++trial) {
        std::vector<Call> run;
        for (int i = 0; i < length; ++i) run.push_back(points[rng() % points.size()]);
        bad += mismatches(k, run, "a run of neighbours", trial % 3, trial < 3 ? 1 : 3);
      }
    }
    // Each hard case (at any standard parallel) at each place of a run
    // of its own kind.
    for (const HardCase &h : hard_cases) {
      if (h.inverse != inverse) continue;
      std::vector<Call> run(9, Call{inverse, h.a, h.b, h.sp, h.cm, h.code});
      for (int i = 1; i < 9; i += 2) run[i] = {inverse, h.a * 0.5, h.b * 0.75, h.sp, h.cm, h.code};
      bad += mismatches(k, run, "hard cases");
    }
  }
  return bad;
}

// Lanes that cannot decide a value hand the point to the scalar steps:
// the hard cases' runs take them (so that the comparisons above reach that
// path), and a run of ordinary points mostly does not. (The double build
// has no tests to fail: there the hard cases near the poles and the
// equator lie outside its lanes' forms.)
inline long check_undecided(const Kernel &k) {
  if (k.width == 1) return 0;
  long bad = 0;
  for (int inverse : {0, 1}) {
    std::vector<Call> hard, plain;
    for (const HardCase &h : hard_cases) {
      if (h.inverse == inverse && h.code == 1)
        hard.push_back({inverse, h.a, h.b, h.sp, h.cm, h.code});
    }
    for (int i = 0; i < 4096; ++i) {
      const double lat = -70 + 140.0 * i / 4096, lon = 100 + 0.01 * i;
      if (!inverse) {
        plain.push_back({0, lat, lon, 30, 120, 1});
      } else {
        const support::Pair f = support::mt(lat, lon, 30, 120, 1);
        plain.push_back({1, f.first, f.second, 30, 120, 1});
      }
    }
    std::vector<support::Pair> got;
    const std::ptrdiff_t hard_scalar = hard.empty() ? 1 : run_kernel(k, hard, &got);
    const std::ptrdiff_t plain_scalar = run_kernel(k, plain, &got);
    if (hard_scalar == 0 || plain_scalar >= 4096 / 8) {
      std::fprintf(stderr,
                   "%s %s: %ld of %zu hard cases and %ld of 4096 points took the scalar steps\n",
                   k.name.c_str(), inverse ? "MTinv" : "MT", long(hard_scalar), hard.size(),
                   long(plain_scalar));
      ++bad;
    }
  }
  return bad;
}

}  // namespace batch_checks

#endif  // ORVANE_TESTS_BATCH_CHECKS_HPP
