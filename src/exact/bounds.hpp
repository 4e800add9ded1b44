// Every error bound the exact build relies on, one line each.
#ifndef ORVANE_BOUNDS_HPP
#define ORVANE_BOUNDS_HPP

#include "numeric/triple_double.hpp"

ORVANE_NAMESPACE_BEGIN

// The fast paths' error bounds, every one in this file: the rounding test
// (rounding.hpp) accepts a fast value if every real within bound x size of
// it rounds to the same double, size being the quantity's magnitude plus
// the terms that cancel into it. A bound is proven where a line names its
// script in proofs/ (Gappa, with the hypotheses stated at its top; the
// test bounds_proven runs them, and fails if a proven bound is made 4
// times tighter); the others are the worst error measured against MPFR on
// the tests' samples, times 16 or more, and the test named fails if a
// measured worst comes within 16 times of its bound. A test fails for about
// 2^53 bound of the values, Ziv's form (Relative) for 2^56 bound: the
// accurate path is rare (docs/benchmarks.md counts it), and the batch
// kernels send exactly those points to the scalar steps.
namespace bound {
// clang-format off
// Each line: the bound; the quantity, the function that relies on it and
// its proof (with the proven bound) or the test that measures it; then
// the worst error measured (GCC's build).
constexpr double C0 = 0x1p-68;          // C0: c0_step(), FastPathBounds.Forward; 2^-73.2, Clang 2^-73.0
constexpr double K = 0x1p-71;           // K: k_step(), proofs/k.g (2^-71.3); 2^-73.4
constexpr double forward_s = 0x1p-67;   // s: sine_and_n1(), proofs/inverse_s.g (2^-67.9); 2^-72.4
constexpr double n1 = 0x1p-68;          // n1: sine_and_n1(), proofs/n1_total.g (2^-68.9); 2^-72.3
constexpr double n2 = 0x1p-72;          // n2: n2(), proofs/n2.g (2^-72.7); 2^-75.9
constexpr double t = 0x1p-74;           // t: t_step(), proofs/t.g (2^-74.9); 2^-75.9
constexpr double phi = 0x1p-67;         // phi: phi_step(), phi0, FastPathBounds.Inverse; 2^-71.9
constexpr double inverse_s = 0x1p-68;   // s: inverse_s(), proofs/inverse_s.g (2^-69); 2^-72.2
constexpr double w = 0x1p-71;           // w: w_step(), loop_from_phi0(), proofs/w.g (2^-72.4); 2^-74.3
// In plain dd arithmetic, a few roundings of 2^-106 each:
constexpr double easting = 0x1p-101;    // easting: easting(), proofs/easting.g (2^-101.8); 2^-104.2
constexpr double latitude = 0x1p-104;   // latitude: latitude(), proofs/latitude.g (2^-104.9); 2^-105.3
constexpr double longitude = 0x1p-99;   // longitude: longitude(), proofs/longitude.g (2^-99.9); 2^-103.7
// The loop's turned values (loop_from_phi0(), FastPathBounds.LoopUpdates):
// the first pass's s (e sin phi0, from t's or the table's) and phi,
// relative to their sizes; every pass's w; the later passes' s and phi,
// relative to their own magnitudes (Ziv's form of the test).
constexpr double first_pass_s = 0x1p-67;    // first pass's s; 2^-74.0
constexpr double every_pass_w = 0x1p-70;    // every pass's w; 2^-74.2
constexpr double first_pass_phi = 0x1p-68;  // first pass's phi; 2^-74.0
constexpr double later_pass_s = 0x1p-70;     // later passes' s; 2^-74.0
constexpr double later_pass_phi = 0x1p-68;   // later passes' phi; 2^-73.0
// The accurate path, every quantity's td evaluation (accurate_path(), the
// accurate column of FastPathBounds.*): derived to about 2^-149, where
// exp's squarings lose the most; measured 2^-149.2 (t) and 2^-155 or
// better for the rest.
constexpr double accurate = 0x1p-135;
// clang-format on
}  // namespace bound

ORVANE_NAMESPACE_END

#endif  // ORVANE_BOUNDS_HPP
