// The arithmetic floor: error-free transformations, exact scaling by
// powers of two, the constants' form; the number types built on them are
// in double_double.hpp and triple_double.hpp, the rounding tests in
// rounding_test.hpp.
//
// Everything here is IEEE double arithmetic in round to nearest, so it
// gives the same bits on every processor that has IEEE doubles, whatever
// the x87's precision control (the x87 is not used: 32-bit x86 builds put
// doubles in SSE2 registers). The library is compiled without contraction
// (-ffp-contract=off), so a * b + c is two roundings wherever it is
// written; the only fused operations are the explicit ones in two_prod,
// whose result is exact and so identical to Dekker's product where FMA is
// absent, and in add_product_pair and mad, whose results differ from
// their FMA-less forms only below the error bounds that the rounding tests
// built on them allow.
//
// The number types all offer the same operations (+, -, *, / and root),
// so that one formula, written as a template, is the fast path (dd), the
// accurate path (td) and the double build (double). Their relative
// accuracy per operation, for the results that do not cancel:
//   dd: about 2^-104 (the "accurate" algorithms of Joldes, Muller and
//       Popescu, 2017, for + and *; one Newton step for / and root);
//   td: about 2^-150 (sums of the partial products with the error terms
//       below 2^-159 dropped, then renormalised).
// Cancellation is accounted for where it happens, by the callers' error
// bounds, which are absolute there.
#ifndef ORVANE_ARITH_HPP
#define ORVANE_ARITH_HPP

#include <cstdint>
#include <cstring>

// Where the sources are compiled once per processor variant into one
// module (src/runs/entry.hpp), each copy's internals live in a namespace of their
// own, so that the linker cannot merge one copy's inline functions into
// the other's.
#if defined(ORVANE_VARIANT)
#define ORVANE_NAMESPACE_BEGIN \
  namespace orvane {           \
  inline namespace ORVANE_VARIANT {
#define ORVANE_NAMESPACE_END \
  }                          \
  }
#else
#define ORVANE_NAMESPACE_BEGIN namespace orvane {
#define ORVANE_NAMESPACE_END }
#endif

ORVANE_NAMESPACE_BEGIN

// |x|, by clearing the sign bit: one instruction (GCC and Clang expand the
// builtin inline, never as a library call), NaN stays NaN, -0 gives +0.
inline double magnitude(double x) { return __builtin_fabs(x); }

// a + b = s + e exactly, for any finite a, b whose sum does not overflow
// (Knuth's TwoSum: no branch, no assumption on their order).
//
// Each error-free transformation below is written once, as a template over
// F: a double, or the batch kernels' Lanes (lanes.hpp), which carry N
// independent doubles through the same operations. The double functions
// that the scalar steps call are thin wrappers (so that an int or a
// constant converts as before); Lanes gives its own, by the same bodies.
template <class F>
struct ExactPair {
  F s, e;
};
using Exact = ExactPair<double>;
template <class F>
constexpr ExactPair<F> two_sum_of(F a, F b) {
  const F s = a + b;
  const F bb = s - a;
  const F e = (a - (s - bb)) + (b - bb);
  return {s, e};
}
constexpr Exact two_sum(double a, double b) { return two_sum_of(a, b); }
// The same for |a| >= |b| (or a = 0), in three operations.
template <class F>
constexpr ExactPair<F> fast_two_sum_of(F a, F b) {
  const F s = a + b;
  return {s, b - (s - a)};
}
constexpr Exact fast_two_sum(double a, double b) { return fast_two_sum_of(a, b); }

// The fused multiply-add instruction, a b + c rounded once: only where the
// processor has one (never a library call).
#if defined(__FMA__) || defined(__ARM_FEATURE_FMA) || defined(__aarch64__)
#define ORVANE_HAS_FMA 1
inline double fused(double a, double b, double c) { return __builtin_fma(a, b, c); }
#endif

// a * b = p + e exactly, unless the product underflows (|a b| < 2^-969)
// or, without FMA, a factor exceeds 2^995 (the split would overflow).
template <class F>
constexpr ExactPair<F> two_prod_of(F a, F b) {
  const F p = a * b;
#if defined(ORVANE_HAS_FMA)
  // (Tables built by the compiler take Dekker's way: the two are equal.)
  if (!__builtin_is_constant_evaluated()) return {p, fused(a, b, -p)};
#endif
  // Dekker's product with Veltkamp's split: 2^27 + 1 cuts each factor into
  // halves of 26 bits and a sign, whose products are exact.
  constexpr double splitter = 0x1p27 + 1;
  const F ca = splitter * a, cb = splitter * b;
  const F ah = ca - (ca - a), al = a - ah;
  const F bh = cb - (cb - b), bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}
constexpr Exact two_prod(double a, double b) { return two_prod_of(a, b); }

// c + a b as r + e, for |a b| <= |c|/2, to within 2^-105 of |r|: the
// loops' updates, where a small product moves a large value and the sum
// is on the critical path. With FMA, r = c + a b rounded once and e the
// rounded remainder, c - r being exact (Sterbenz): two dependent fused
// operations. Without it, the exact product and an ordered sum; e is then
// the sum's error plus the product's, rounded once. Either way r + e is
// the value to the same bound, not the same bits; only the correctly
// rounded results built on it must agree.
template <class F>
inline ExactPair<F> add_product_pair_of(F a, F b, F c) {
#if defined(ORVANE_HAS_FMA)
  const F r = fused(a, b, c);
  return {r, fused(a, b, c - r)};
#else
  const ExactPair<F> p = two_prod_of(a, b);
  const ExactPair<F> s = fast_two_sum_of(c, p.s);
  return {s.s, s.e + p.e};
#endif
}
inline Exact add_product_pair(double a, double b, double c) { return add_product_pair_of(a, b, c); }

// a b + c in the small tails of corrections, whose error bounds allow a
// few roundings of their own size: one rounding with FMA, two without.
// Only the correctly rounded results built on them must agree.
template <class F>
constexpr F mad_of(F a, F b, F c) {
#if defined(ORVANE_HAS_FMA)
  if (!__builtin_is_constant_evaluated()) return fused(a, b, c);
#endif
  return a * b + c;
}
constexpr double mad(double a, double b, double c) { return mad_of(a, b, c); }

// The square root instruction (sqrtsd, fsqrt): correctly rounded by IEEE
// 754 on every processor, so it is not one of the C library's functions
// that differ between platforms.
inline double root(double x) { return __builtin_sqrt(x); }

// A double's nearest integer, for |x| < 2^51: adding 1.5 * 2^52 leaves no
// fraction bits (round to nearest).
constexpr double integer_shifter = 0x1.8p52;
template <class F>
inline F nearest_integer_of(F x) {
  return (x + integer_shifter) - integer_shifter;
}
inline double nearest_integer(double x) { return nearest_integer_of(x); }
// The integer nearest x s, for |x s| < 2^51, the product fused into the
// shifter's sum where the processor has FMA: one step fewer ahead of a
// table's index. For a power of 2 s the product is exact and this is
// nearest_integer(x * s); otherwise it may be the integer nearest the
// rounded product instead, which serves a reduction as well.
template <class F>
inline F nearest_integer_of(F x, F s) {
  return mad_of(x, s, F(integer_shifter)) - integer_shifter;
}
inline double nearest_integer(double x, double s) { return nearest_integer_of(x, s); }

// sum c[i] x^i by Estrin's scheme: pairs c[2i] + c[2i+1] x, then pairs of
// those in x^2, and so on: a depth of log2 N multiply-adds where Horner's
// rule has N. The polynomials here are the small tails of corrections;
// the order of the operations is fixed, so the result is the same
// everywhere but for mad's fusing. Each level is its own instance, so that
// the compiler sees every count and unrolls it all.
template <class F, class C, int N>
inline F estrin(F x, const C (&c)[N]) {
  if constexpr (N == 1) {
    (void)x;
    return c[0];
  } else {
    F p[(N + 1) / 2];
    for (int i = 0; i < N / 2; ++i) p[i] = mad(c[2 * i + 1], x, c[2 * i]);
    if constexpr (N % 2 == 1) p[N / 2] = c[N - 1];
    return estrin(x * x, p);
  }
}

// 2^k as a double, for -1022 <= k <= 1023, from its bits.
inline double pow2(int k) {
  const std::uint64_t bits = std::uint64_t(k + 1023) << 52;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// The exponent of |x| for finite x != 0: 2^k <= |x| < 2^(k+1) (subnormals
// report -1023, which the callers treat as out of range).
inline int exponent(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return int((bits >> 52) & 0x7ff) - 1023;
}

// A constant to 159 bits, as three non-overlapping doubles: each number
// type takes as many of them as it carries.
struct Constant {
  double a, b, c;
};

ORVANE_NAMESPACE_END

#endif  // ORVANE_ARITH_HPP
