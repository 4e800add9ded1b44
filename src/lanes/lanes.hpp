// Lanes: N independent doubles carried through one formula at once, for
// the batch kernels (forward.hpp, inverse.hpp,
// double.hpp) that convert many points together.
//
// A Lanes<N> is one vector register (SSE2, NEON or WebAssembly's
// simd128: 2, AVX2: 4, AVX-512: 8) under the compilers' vector extensions, with the operations of a
// double: + - * / in round to nearest, lane by lane, so that each lane's
// result is the bits the same operation gives on doubles; the fused
// multiply-add where the processor has one (as arith.hpp's, for the same
// copy); comparisons giving a Mask; and `select` in place of a branch.
// The error-free transformations and the double-double operations of
// arith.hpp are written once, as templates, and take Lanes as they take
// doubles: every lane of a kernel computes what one call computes.
//
// The tables are read by rows, each lane's row at its own index
// (Indices<N>), transposed into columns (rows_at).
#ifndef ORVANE_LANES_HPP
#define ORVANE_LANES_HPP

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "numeric/generic.hpp"

#if defined(__SSE2__)
#include <immintrin.h>
#endif
#if defined(__aarch64__)
#include <arm_neon.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

// The batch kernels are flattened: every formula inlined into them, so
// that the lanes stay in registers (as calls, load() and rotate() passed
// them through memory). ORVANE_NO_FLATTEN, which the build defines for the
// dev preset and under the sanitizers, leaves the calls: a flattened
// kernel takes the compiler long to build, instrumented for minutes.
#if defined(ORVANE_NO_FLATTEN)
#define ORVANE_KERNEL
#else
#define ORVANE_KERNEL [[gnu::flatten]]
#endif

ORVANE_NAMESPACE_BEGIN

// The widths this copy's processor holds in one register.
#if defined(__AVX512F__)
constexpr int widest_lanes = 8;
#elif defined(__AVX2__)
constexpr int widest_lanes = 4;
#elif defined(__SSE2__) || defined(__aarch64__) || defined(__wasm_simd128__)
constexpr int widest_lanes = 2;
#else
constexpr int widest_lanes = 1;  // no batch kernels: the scalar steps
#endif

template <int N>
struct LaneVector;
template <>
struct LaneVector<2> {
  typedef double V __attribute__((vector_size(16)));
  typedef std::int64_t I __attribute__((vector_size(16)));
};
template <>
struct LaneVector<4> {
  typedef double V __attribute__((vector_size(32)));
  typedef std::int64_t I __attribute__((vector_size(32)));
};
template <>
struct LaneVector<8> {
  typedef double V __attribute__((vector_size(64)));
  typedef std::int64_t I __attribute__((vector_size(64)));
};

// Which lanes hold: all bits set or none, per lane, as the comparisons of
// the vector extensions give them.
template <int N>
struct Mask {
  using I = typename LaneVector<N>::I;
  I v;
  friend Mask operator&(Mask a, Mask b) { return {a.v & b.v}; }
  friend Mask operator|(Mask a, Mask b) { return {a.v | b.v}; }
  friend Mask operator!(Mask a) { return {~a.v}; }
  // Lane i's bit, for the loops over the lanes that a mask picks.
  // (The sign bits by one instruction where there is one: lane by lane,
  // GCC extracts and tests each.)
  friend unsigned lane_bits(Mask m) {
#if defined(__AVX__)
    if constexpr (N == 4) return unsigned(_mm256_movemask_pd(__m256d(m.v)));
#endif
#if defined(__SSE2__)
    if constexpr (N == 2) return unsigned(_mm_movemask_pd(__m128d(m.v)));
#endif
#if defined(__wasm_simd128__)
    if constexpr (N == 2) return unsigned(wasm_i64x2_bitmask(v128_t(m.v)));
#endif
    unsigned bits = 0;
    for (int i = 0; i < N; ++i) bits |= unsigned(m.v[i] != 0) << i;
    return bits;
  }
  friend bool any(Mask m) { return lane_bits(m) != 0; }
};
#if defined(__AVX512F__)
// AVX-512's comparisons give a mask register, one bit a lane: kept there,
// a test's masks combine by one mask instruction each and feed the blends
// as they are, where as vectors each would be expanded and tested back.
template <>
struct Mask<8> {
  __mmask8 k;
  friend Mask operator&(Mask a, Mask b) { return {__mmask8(a.k & b.k)}; }
  friend Mask operator|(Mask a, Mask b) { return {__mmask8(a.k | b.k)}; }
  friend Mask operator!(Mask a) { return {__mmask8(~a.k)}; }
  friend unsigned lane_bits(Mask m) { return m.k; }
  friend bool any(Mask m) { return m.k != 0; }
};
#endif
// a and b, a or b, for masks as numeric/generic.hpp's for bools.
template <int N>
inline Mask<N> both(Mask<N> a, Mask<N> b) {
  return a & b;
}
template <int N>
inline Mask<N> either(Mask<N> a, Mask<N> b) {
  return a | b;
}

// Each lane from a where m holds it, else from b: `select` for the double
// lanes (V) and the integer ones. (AVX-512's blend of its own kind for
// each: the integer blend on doubles crosses between the two domains.)
template <int N, class V>
inline V blend(Mask<N> m, V a, V b) {
#if defined(__AVX512F__)
  if constexpr (N == 8) {
    if constexpr (std::is_same_v<V, typename LaneVector<8>::V>) {
      return V(_mm512_mask_blend_pd(m.k, __m512d(b), __m512d(a)));
    } else {
      return V(_mm512_mask_blend_epi64(m.k, __m512i(b), __m512i(a)));
    }
  } else
#endif
  {
    return m.v ? a : b;
  }
}

// Integers per lane: the tables' indices and the exponents of exp.
template <int N>
struct Indices {
  using I = typename LaneVector<N>::I;
  I v;
  friend Indices operator+(Indices a, std::int64_t b) { return {a.v + b}; }
  friend Indices operator-(Indices a, Indices b) { return {a.v - b.v}; }
  friend Indices operator&(Indices a, std::int64_t b) { return {a.v & b}; }
  friend Indices operator>>(Indices a, int b) { return {a.v >> b}; }
  friend Indices select(Mask<N> m, Indices a, Indices b) { return {blend(m, a.v, b.v)}; }
};

template <int N>
struct Lanes {
  using V = typename LaneVector<N>::V;
  using I = typename LaneVector<N>::I;
  V v;

  Lanes() = default;
  // Every lane x (x - +0 is x for every x, -0 and NaN too).
  Lanes(double x) : v(x - V{}) {}
  Lanes(V x) : v(x) {}

  void set(int i, double x) { v[i] = x; }

  friend Lanes operator-(Lanes a) { return {-a.v}; }
  friend Lanes operator+(Lanes a, Lanes b) { return {a.v + b.v}; }
  friend Lanes operator-(Lanes a, Lanes b) { return {a.v - b.v}; }
  friend Lanes operator*(Lanes a, Lanes b) { return {a.v * b.v}; }
  friend Lanes operator/(Lanes a, Lanes b) { return {a.v / b.v}; }
  // (NaN fails every comparison but !=, as a double's does: the ordered
  // predicates.)
#if defined(__AVX512F__)
#define ORVANE_COMPARE(op, predicate)                                     \
  friend Mask<N> operator op(Lanes a, Lanes b) {                          \
    if constexpr (N == 8) {                                               \
      return {_mm512_cmp_pd_mask(__m512d(a.v), __m512d(b.v), predicate)}; \
    } else {                                                              \
      return {a.v op b.v};                                                \
    }                                                                     \
  }
#else
#define ORVANE_COMPARE(op, predicate) \
  friend Mask<N> operator op(Lanes a, Lanes b) { return {a.v op b.v}; }
#endif
  ORVANE_COMPARE(<, _CMP_LT_OQ)
  ORVANE_COMPARE(<=, _CMP_LE_OQ)
  ORVANE_COMPARE(>, _CMP_GT_OQ)
  ORVANE_COMPARE(>=, _CMP_GE_OQ)
  ORVANE_COMPARE(==, _CMP_EQ_OQ)
#undef ORVANE_COMPARE

  friend Lanes magnitude(Lanes a) { return {V(I(a.v) & INT64_MAX)}; }
  // The square root instruction of each lane (arith.hpp's root): correctly
  // rounded everywhere.
  friend Lanes root(Lanes a) {
#if defined(__aarch64__)
    if constexpr (N == 2) return {V(vsqrtq_f64(float64x2_t(a.v)))};
#endif
#if defined(__SSE2__)
    if constexpr (N == 2) return {V(_mm_sqrt_pd(__m128d(a.v)))};
#endif
#if defined(__wasm_simd128__)
    if constexpr (N == 2) return {V(wasm_f64x2_sqrt(v128_t(a.v)))};
#endif
#if defined(__AVX__)
    if constexpr (N == 4) return {V(_mm256_sqrt_pd(__m256d(a.v)))};
#endif
#if defined(__AVX512F__)
    // (the masked form: GCC 12's plain one merges into an undefined
    // source, GCC bug 105593)
    if constexpr (N == 8) return {V(_mm512_maskz_sqrt_pd(0xff, __m512d(a.v)))};
#endif
    V r;
    for (int i = 0; i < N; ++i) r[i] = __builtin_sqrt(a.v[i]);
    return {r};
  }
  friend Lanes select(Mask<N> m, Lanes a, Lanes b) { return {blend(m, a.v, b.v)}; }

#if defined(ORVANE_HAS_FMA)
  friend Lanes fused(Lanes a, Lanes b, Lanes c) {
#if defined(__aarch64__)
    static_assert(N == 2, "NEON holds two doubles");
    return {V(vfmaq_f64(float64x2_t(c.v), float64x2_t(a.v), float64x2_t(b.v)))};
#else
    if constexpr (N == 2) return {V(_mm_fmadd_pd(__m128d(a.v), __m128d(b.v), __m128d(c.v)))};
#if defined(__AVX2__)
    if constexpr (N == 4) return {V(_mm256_fmadd_pd(__m256d(a.v), __m256d(b.v), __m256d(c.v)))};
#endif
#if defined(__AVX512F__)
    if constexpr (N == 8) return {V(_mm512_fmadd_pd(__m512d(a.v), __m512d(b.v), __m512d(c.v)))};
#endif
#endif
  }
#endif

  // arith.hpp's transformations, by their one body each.
  friend ExactPair<Lanes> two_sum(Lanes a, Lanes b) { return two_sum_of(a, b); }
  friend ExactPair<Lanes> fast_two_sum(Lanes a, Lanes b) { return fast_two_sum_of(a, b); }
  friend ExactPair<Lanes> two_prod(Lanes a, Lanes b) { return two_prod_of(a, b); }
  friend ExactPair<Lanes> add_product_pair(Lanes a, Lanes b, Lanes c) {
    return add_product_pair_of(a, b, c);
  }
  friend Lanes mad(Lanes a, Lanes b, Lanes c) { return mad_of(a, b, c); }
  friend Lanes nearest_integer(Lanes x) { return nearest_integer_of(x); }
  friend Lanes nearest_integer(Lanes x, Lanes s) { return nearest_integer_of(x, s); }

  // The integer of a lane that nearest_integer has made whole (|x| <
  // 2^51): the shifter's sum leaves it in the low bits, in two's
  // complement, where a conversion instruction is missing below AVX-512.
  friend Indices<N> to_index(Lanes x) {
    return {I((x + integer_shifter).v) - I(Lanes(integer_shifter).v)};
  }
  // The integer part of each lane (toward zero), and an integer as a
  // double: the conversions of a double's int(x) and double(k).
  friend Indices<N> truncate_index(Lanes x) { return {__builtin_convertvector(x.v, I)}; }
};
template <int N>
inline Lanes<N> to_double(Indices<N> k) {
  return {__builtin_convertvector(k.v, typename Lanes<N>::V)};
}

// 2^k per lane, -1022 <= k <= 1023, from its bits.
template <int N>
inline Lanes<N> pow2(Indices<N> k) {
  return {typename Lanes<N>::V((k.v + 1023) << 52)};
}

// What a comparison gives and what indexes a table, for lanes.
template <int N>
struct LaneTypes<Lanes<N>> {
  using Mask = orvane::Mask<N>;
  using Index = Indices<N>;
};

ORVANE_NAMESPACE_END

#endif  // ORVANE_LANES_HPP
