// The stored quantities: one function for each double that the definition
// of MT and MTinv names, returning the double nearest the exact value of
// its step, computed from the stored doubles before it and the
// definition's constants (pi', pi'/4, pi'/2 and 1e-8 to a 64-bit
// significand).
//
// Each quantity's formula is written once, as a template on the number
// type (its *_value function), and evaluated:
//   - fast path: in dd, mostly by a table-driven form of the same value
//     (its *_fast function, fast.hpp) to about 2^-72; the rounding test
//     (arith.hpp) accepts the result if every real within the stated error
//     bound of it rounds the same;
//   - accurate path: otherwise the template in td, to about 2^-149, which
//     decides in practice (on the accuracy test's samples it never fails);
//   - the double build (ORVANE_WORKING_DOUBLE): the template in doubles,
//     unrounded.
// ORVANE_ACCURATE_ONLY, a test-only definition, skips the fast path, so
// that the tests can show that the accurate path gives the same bits.
//
// The formulas are not the literal steps where those are ill-conditioned;
// each says what it rewrites and why. The values are the same reals.
//
// Reach of the exactness: finite arguments whose quantities stay normal
// doubles; the standard parallel within 2^52 degrees; t between 2^-1022
// and 2^1024. Outside it the same code runs, or a plain double
// evaluation, so the results are still the same everywhere.
#ifndef ORVANE_QUANTITIES_HPP
#define ORVANE_QUANTITIES_HPP

#include <cstdint>
#include <limits>

#include "arith.hpp"
#include "constants.hpp"
#include "ellipsoid.hpp"
#include "fast.hpp"
#include "functions.hpp"

ORVANE_NAMESPACE_BEGIN

// The error bounds of the fast paths, relative to each quantity's `size`
// (its magnitude, plus the terms that cancel into it where they can); the
// tests check each against MPFR at the bound / 16. A test fails for about
// 2^53 bound of the values (one quantity in 2^14 to 2^40), Ziv's form
// (Relative) for 2^56 bound; on the benchmark's points one MT call in
// 100,000 and one MTinv call in 700 takes the accurate path, one td
// evaluation, under a microsecond.
namespace bound {
// The table-driven ones (fast.hpp) and K's series, each the measured worst
// (FastPathBounds) times 16 or more:
constexpr double C0 = 0x1p-68, K = 0x1p-69, forward_s = 0x1p-67, n1 = 0x1p-67, n2 = 0x1p-70,
                 t = 0x1p-71, phi = 0x1p-67, inverse_s = 0x1p-68, w = 0x1p-70;
// and those in plain dd arithmetic:
constexpr double easting = 0x1p-92, latitude = 0x1p-92, longitude = 0x1p-92;
// The accurate path: td reaches 2^-149 after exp's squarings.
constexpr double accurate = 0x1p-135;
}  // namespace bound

template <class T>
struct Value {
  T v;
  double size;
};

// A fast path's bound where its size is its own magnitude: the rounding
// test takes Ziv's form (rounds_relative), and the size goes unused. Used
// for K, the easting, t, w, the latitude and the later passes' s and phi,
// whose bounds are 2^-68 or less (the test then fails for 2^-12 of the
// values or fewer); the others keep the interval's test.
struct Relative {
  double b;
};

// The rounding test for either kind of bound.
inline bool passes(const Value<dd> &f, double fast_bound, double *out) {
  return rounds(f.v, f.size * fast_bound, out);
}
inline bool passes(const Value<dd> &f, Relative fast_bound, double *out) {
  return rounds_relative(f.v, relative_factor(fast_bound.b), out);
}

// The accurate path, out of the way of the fast one: rare, and large. The
// generic formulas' closures capture by value, so that they are built on
// this path only: captured by reference, the variables they name would be
// stored to memory on every call, and in MTinv's loop on every pass. The
// closure itself comes by reference: by value, GCC 12's IPA-SRA for 32-bit
// MinGW passed C0's accurate path a wrong argument (the hostile table's
// same-bits check found it).
template <class Generic>
[[gnu::noinline, gnu::cold]] double accurate_path(const Generic &generic) {
  const Value<td> slow = generic(td{});
  return round_td(slow.v, slow.size * bound::accurate);
}

// The fast path, its test, the accurate path: `fast()` gives the dd value
// and its size, `generic(T{})` the value in any number type. Always
// inlined: as a call (MTinv's longitude was one), it spilled the live
// vector registers around it (System V saves none) and returned through
// memory; inlined, MTinv takes 3% fewer instructions and MT 4%.
template <class Fast, class Generic, class Bound>
[[gnu::always_inline]] inline double correctly_rounded(const Fast &fast, const Generic &generic,
                                                       Bound fast_bound) {
#if defined(ORVANE_WORKING_DOUBLE)
  (void)fast;
  (void)fast_bound;
  return generic(double{}).v;
#else
#if !defined(ORVANE_ACCURATE_ONLY)
  const Value<dd> f = fast();
  double out;
  if (passes(f, fast_bound, &out)) return out;
#if defined(ORVANE_FAST_ONLY)
  // A build for the search of hard cases only: the fast value, undecided.
  return f.v.hi + f.v.lo;
#endif
#else
  (void)fast;
  (void)fast_bound;
#endif
  return accurate_path(generic);
#endif
}

// The same where the generic formula in dd is the fast path.
template <class Generic, class Bound>
double correctly_rounded(const Generic &generic, Bound fast_bound) {
  return correctly_rounded([&] { return generic(dd{}); }, generic, fast_bound);
}

// Arguments within this size keep every error-free transformation exact
// (no overflow of a split, no underflow of an error term).
// Angles and coordinates up to 2^800, scales from 2^-100 to 2^100 (K is
// between 1e-5 and 7e6 m).
constexpr double huge = 0x1p800, tiny = 0x1p-800;
inline bool moderate(double x) { return magnitude(x) <= huge && magnitude(x) >= tiny; }
inline bool moderate_scale(double K) { return magnitude(K) >= 0x1p-100 && magnitude(K) <= 0x1p100; }

// ---- shared: C0 and K ------------------------------------------------------

// x mod 360 exactly, for finite |x| >= 2^52, sign kept: subtracting
// 360 * 2^j from x in [360 * 2^j, 360 * 2^(j+1)) is exact (Sterbenz).
inline double modulo_360(double x) {
  double a = magnitude(x), m = 360;
  while (m * 2 <= a) m *= 2;
  for (; m >= 360; m *= 0.5) {
    if (a >= m) a -= m;
  }
  return x < 0 ? -a : a;
}

// C0 = cos(phi0 pi'/180). phi0 = 90 k + r exactly (|r| <= 45), so the
// angle is k pi/2 + (r pi'/180 + k delta): the reduction in degrees is
// exact, and only k delta (at most 360 for |phi0| <= 2^52) needs a second
// reduction by pi/2. Near the zeros of the cosine, the reduced angle may
// cancel: its absolute error counts in the size.
template <class T>
Value<T> c0_value(double sp) {
  const double k = nearest_integer(sp * (1.0 / 90));
  const double r = mad(-90, k, sp);  // exact
  T y = of<T>(constant::radians_per_degree) * r;
  double m = 0;
  if (k != 0) {  // (within 45 degrees there is nothing to add or reduce)
    y = y + of<T>(constant::delta) * k;
    m = nearest_integer(lead(y) * 0x1.45f306dc9c883p-1);  // 2/pi
    y = y - of<T>(constant::half_pi) * m;
  }
  const double quadrant = (k + m) - 4 * nearest_integer((k + m) * 0.25);  // -2 .. 2
  const SinCos<T> sc = sincos(y);
  const int q = int(quadrant) & 3;
  const T v = q == 0 ? sc.cos : q == 1 ? -sc.sin : q == 2 ? -sc.cos : sc.sin;
  return {v, magnitude(lead(v)) + magnitude(r) * 0.02 + magnitude(k) * 0x1p-37 + magnitude(m) * 2};
}

// Within 80 degrees, from the table of quarter degrees: |phi0| = k/4 + r
// exactly (|r| <= 1/8), so the angle is x_k + h with h = r pi'/180 formed
// exactly but for its low part's rounding (2^-106 of h), |h| <= 0.0022,
// and cos(x_k + h) by the rotation from the table's sine and cosine (both
// of its sums ordered: sin x_k >= sin(pi'/720) > |h| for k >= 1, cos x_k >=
// 0.17). The index needs one fused step and one subtraction from phi0,
// where the table of radians would wait for the product by pi'/180 first:
// C0 starts every MTinv, whose steps all wait for it. Within 2^-76 of C0
// (measured 2^-78.3: the parts of sin h and cos h - 1 in doubles, against
// a cosine down to 0.17).
inline dd c0_degrees(double sp) {
  const double a = magnitude(sp);
  const double kd = nearest_integer(a, 4);
  const double r = mad(-kd, 0.25, a);  // exact: a multiple of a's unit, below a
  const Exact h = two_prod(constant::radians_per_degree.a, r);
  const double h_lo = mad(constant::radians_per_degree.b, r, h.e);
  const int k = int(kd);
  return fast::rotate<true>(table::degrees.sin[k], table::degrees.cos[k],
                            fast::small_angle(h.s, h_lo))
      .cos;
}

// The fast path: within 80 degrees the table of quarter degrees; beyond,
// the same reduction as the generic form, the table's sine and cosine. A
// reduced angle beyond 0.8 (|phi0| beyond 1e10 or so) takes the generic
// form, which reduces it once more. Always inlined, as angles_fast is: a
// call would spill every live vector register (System V saves none) and
// return the dd through memory, on the path that every later step waits
// for.
[[gnu::always_inline]] inline Value<dd> c0_fast(double sp) {
  if (magnitude(sp) <= 80) {
    const dd v = c0_degrees(sp);
    return {v, magnitude(v.hi)};
  }
  const double k = nearest_integer(sp * (1.0 / 90));
  const double r = mad(-90, k, sp);  // exact; k is 1 or more in magnitude here
  const dd y = of<dd>(constant::radians_per_degree) * r + of<dd>(constant::delta) * k;
  if (!(magnitude(y.hi) <= 0.8)) return c0_value<dd>(sp);
  const double quadrant = k - 4 * nearest_integer(k * 0.25);
  const int q = int(quadrant) & 3;
  const fast::Reduced reduced = fast::reduce(y);
  const dd v = q == 0   ? fast::cos_of(reduced)
               : q == 1 ? -fast::sin_of(reduced)
               : q == 2 ? -fast::cos_of(reduced)
                        : fast::sin_of(reduced);
  return {v, magnitude(v.hi) + magnitude(r) * 0.02 + magnitude(k) * 0x1p-37};
}

inline double C0(double sp) {
#if defined(ORVANE_WORKING_DOUBLE)
  // Within 45 degrees there is nothing to reduce: cos x by its Taylor
  // series to x^18 (x^20/20! < 2^-60 for |x| <= pi/4) in x^2, by Estrin's
  // scheme. The first step of every call: a polynomial, which needs no
  // table index, shortens what the rest waits for.
  if (magnitude(sp) <= 45) {
    static constexpr double series[] = {1,
                                        -1.0 / 2,
                                        1.0 / 24,
                                        -1.0 / 720,
                                        1.0 / 40320,
                                        -1.0 / 3628800,
                                        1.0 / 479001600,
                                        -1.0 / 87178291200,
                                        1.0 / 20922789888000,
                                        -1.0 / 6402373705728000};
    const double x = mad(constant::radians_per_degree.a, sp, constant::radians_per_degree.b * sp);
    return estrin(x * x, series);
  }
#endif
  if (!(magnitude(sp) < 0x1p52)) {
    if (!(sp - sp == 0)) return sp - sp;  // NaN, or cos(inf): invalid
    sp = modulo_360(sp);                  // beyond the reach: cos of phi0 mod 360
  }
  return correctly_rounded([&] { return c0_fast(sp); },
                           [=](auto zero) { return c0_value<decltype(zero)>(sp); }, bound::C0);
}

// K = c / sqrt(e'^2 C0 C0 + 1) * C0: the prime-vertical radius at the
// standard parallel, written with the polar radius c so that it needs no
// sine, times the parallel's cosine. Nothing cancels.
template <class T>
Value<T> k_value(const Ellipsoid &ell, double C0) {
  const T u = of<T>(ell.ep2) * C0 * C0 + 1.0;
  const T v = of<T>(ell.c) * C0 / root(u);
  return {v, magnitude(lead(v))};
}

// The fast path: K = c C0 (1 + u), u = 1/sqrt(1 + v) - 1, v = e'^2 C0 C0
// <= 0.0068, u by its binomial series, whose terms are independent of
// each other, where a square root and a division would wait on each
// other: u = -v/2 + 3v^2/8 + ... with v and v^2 formed exactly, its head
// -v/2 + 3v^2/8 as one double u_hi and the rest (u_lo, up to 1e-7) in
// doubles by Estrin's scheme, to v^10 (the next term is below 2^-79).
// Then c C0 (exact, formed at the start) + c C0 u_hi by one fused step and
// its remainder (mul_add), so that K follows u_hi by three operations
// where a dd product of c C0 and 1 + u would follow the whole sum. Within
// 2^-73.
inline Value<dd> k_fast(const Ellipsoid &ell, double C0) {
  const Exact cc = two_prod(ell.c, C0);
  const Exact a = two_prod(ell.ep2, C0);
  const Exact b = two_prod(a.s, C0);
  const double v_lo = mad(a.e, C0, b.e), v = b.s;
  const Exact sq = two_prod(v, v);
  static constexpr double tail_series[] = {-5.0 / 16,        35.0 / 128,      -63.0 / 256,
                                           231.0 / 1024,     -429.0 / 2048,   6435.0 / 32768,
                                           -12155.0 / 65536, 46189.0 / 262144};
  const double tail = v * sq.s * estrin(v, tail_series);
  const Exact q2 = two_prod(0.375, sq.s);
  const Exact h = fast_two_sum(-0.5 * v, q2.s);  // v/2 >= 3v^2/8: ordered
  const double u_lo = (h.e + q2.e) + (mad(-0.5, v_lo, mad(0.375, mad(2 * v, v_lo, sq.e), tail)));
  // |c C0 u_hi| <= 0.0034 |c C0|
  const Exact m = mul_add(cc.s, h.s, cc.s);
  const double low = m.e + mad(cc.s, u_lo, mad(cc.e, h.s, cc.e));
  const Exact r = fast_two_sum(m.s, low);
  return {{r.s, r.e}, magnitude(r.s)};
}

inline double K(const Ellipsoid &ell, double C0) {
  if (!(C0 - C0 == 0)) return C0;
  return correctly_rounded([&] { return k_fast(ell, C0); },
                           [=](auto zero) { return k_value<decltype(zero)>(ell, C0); },
                           Relative{bound::K});
}

// The double build's 1/K = sqrt(1 + v) / (c C0), v = e'^2 C0 C0 <= 0.0068,
// the root by its binomial series to v^7 (the next term is below 2^-60):
// MTinv needs K only to divide by it, and this way the root and the
// division run side by side where K's square root, its division and the
// division by K would each wait on the last.
inline double inverse_k_double(const Ellipsoid &ell, double C0) {
  static constexpr double root_series[] = {1,          1.0 / 2,   -1.0 / 8,     1.0 / 16,
                                           -5.0 / 128, 7.0 / 256, -21.0 / 1024, 33.0 / 2048};
  return estrin(ell.ep2 * C0 * C0, root_series) / (ell.c * C0);
}

// ---- MT ------------------------------------------------------------------

// easting = (lambda - lambda0) K pi'/180, the difference exact.
template <class T>
Value<T> easting_value(double lon, double cm, double K) {
  const T v = Number<T>::sum(lon, -cm) * K * of<T>(constant::radians_per_degree);
  return {v, magnitude(lead(v))};
}

inline double easting(double lon, double cm, double K) {
  const double d = lon - cm;
  if (!(moderate(d) && magnitude(lon) <= huge && magnitude(cm) <= huge && moderate_scale(K))) {
    // Zero, non-finite, or beyond the reach: one plain evaluation, scaled
    // so that it overflows only where the value does.
    return d * 0x1p-64 * K * constant::radians_per_degree.a * 0x1p64;
  }
  return correctly_rounded([=](auto zero) { return easting_value<decltype(zero)>(lon, cm, K); },
                           Relative{bound::easting});
}

// sin(phi pi'/180) and n1 = ln tan(phi pi'/360 + pi'/4) for |phi| < 90,
// from one sine and cosine. With A = phi pi'/180 and delta = pi'/2 - pi/2,
// the tangent's argument is pi/4 + (A + delta)/2, so
//   n1 = atanh(sin(A + delta)) = ln cot(z) = ln tan(u),
// the last two near the poles, where the angle to the pole is formed from
// b = 90 - |phi| (exact for |phi| >= 45) and nothing cancels:
//   north: z = b pi'/360 - delta, sin A = cos(2z + delta);
//   south: u = b pi'/360,         sin A = -cos(2u - delta).
// Just south of the equator, sin(A + delta) cancels; its absolute error
// counts in the size. So does the error of z in ln cot(z) as z nears 0,
// where the literal tangent turns negative (the band just below +90,
// which the caller has already sent to +inf).
template <class T>
struct Angles {
  Value<T> sine, n1;
};

template <class T>
Angles<T> angles(double lat) {
  using N = Number<T>;
  const T cd = of<T>(constant::cos_delta), sd = of<T>(constant::sin_delta);
  if (magnitude(lat) <= 45) {
    const SinCos<T> sc = sincos(of<T>(constant::radians_per_degree) * lat);
    const T u = sc.sin * cd + sc.cos * sd;
    const double ul = lead(u);
    const T n1 =
        magnitude(ul) <= 0.1716 ? atanh_wide(u) : N::scale(log((u + 1.0) / (-u + 1.0)), 0.5);
    return {{sc.sin, magnitude(lead(sc.sin))},
            {n1, magnitude(lead(n1)) + 2 * magnitude(lead(sc.sin)) + 0x1p-36}};
  }
  const double b = 90 - magnitude(lat);
  const T half_angle = of<T>(constant::radians_per_degree) * (0.5 * b);
  if (lat > 0) {
    const T z = half_angle - of<T>(constant::delta);
    const SinCos<T> sc = sincos(z);
    const T c2 = sc.cos * sc.cos - sc.sin * sc.sin, s2 = N::scale(sc.sin * sc.cos, 2);
    const T sine = c2 * cd - s2 * sd;
    const T n1 = log(sc.cos / sc.sin);
    const double lever = (lead(half_angle) + 0x1p-37) / (lead(sc.sin) * lead(sc.cos));
    return {{sine, magnitude(lead(sine))}, {n1, magnitude(lead(n1)) + lever}};
  }
  const SinCos<T> sc = sincos(half_angle);
  const T c2 = sc.cos * sc.cos - sc.sin * sc.sin, s2 = N::scale(sc.sin * sc.cos, 2);
  const T sine = -(c2 * cd + s2 * sd);
  const T n1 = log(sc.sin / sc.cos);
  return {{sine, magnitude(lead(sine))}, {n1, magnitude(lead(n1)) + 1}};
}

// The fast path of angles(): the same forms, the table's sine and cosine,
// arctanh and logarithm.
[[gnu::always_inline]] inline Angles<dd> angles_fast(double lat) {
  if (magnitude(lat) <= 80) {
    // n1 = gd^-1(A + delta) from its table (fast::isometric), the sine of A
    // from the trigonometric one at the same table point: |A| = |A + delta|
    // -+ delta, so its small angle is h -+ delta, formed exactly (delta is
    // 2^-37.5; the angle stays within 2^-9 and a little). Within 2^-30 of
    // the equator, where A + delta may not have A's sign, the sine's own
    // reduction.
    // A = pr.s + A_lo, and A + delta by one two-sum of the leading parts,
    // the low parts added to its error without renormalising: the table
    // point and the series' leading terms need only the leading part, and
    // the series take the low part to first order (A's low part and
    // delta's are each far below the larger of A and delta). n1 and the
    // sine, on MT's longest path, then wait for one product and one sum
    // where a dd product and a dd sum, each renormalised, took six steps.
    const Exact pr = two_prod(constant::radians_per_degree.a, lat);
    const double A_lo = mad(constant::radians_per_degree.b, lat, pr.e);
    const Exact x = two_sum(pr.s, constant::delta.a);
    const fast::Point p = fast::point_of(dd{x.s, x.e + (A_lo + constant::delta.b)});
    const dd n1 = fast::isometric_at(p);
    dd sine;
    if (magnitude(pr.s) >= 0x1p-30) {
      // The small angle's low part, too, unnormalised: up to 2^-52 of |A|
      // where its leading part may be 2^-9, so it is taken with its
      // derivative to h^2 (hl cos h), which small_angle leaves out for a
      // low part below its own leading part's unit.
      const double sd = p.negative ? 1 : -1;
      const Exact h = two_sum(p.hh, sd * constant::delta.a);
      const double hl = h.e + mad(sd, constant::delta.b, p.al);
      sine = fast::rotate<true>(table::trig.sin[p.k], table::trig.cos[p.k],
                                fast::small_angle(h.s, mad(-0.5 * (h.s * h.s), hl, hl)))
                 .sin;
      if (p.negative) sine = -sine;
    } else {
      sine = fast::sin(dd{pr.s, A_lo});
    }
    // A's error (2^-105 of it) moves n1 by 3 times that: it counts where
    // A + delta cancels, just south of the equator.
    return {{sine, magnitude(sine.hi)}, {n1, magnitude(n1.hi) + magnitude(pr.s) * 0x1p-40}};
  }
  const double cd_lo = constant::cos_delta.b, sd = constant::sin_delta.a;
  if (magnitude(lat) <= 45) {
    const fast::SinCos sc = fast::sincos(of<dd>(constant::radians_per_degree) * lat);
    // sin(A + delta) = S cos(delta) + C sin(delta), cos(delta) - 1 = -1.3e-23;
    // near the equator sin(delta) is most of it, so it is taken in dd.
    const Exact cs = two_prod(sc.cos.hi, sd);
    const double small =
        cs.e + mad(sc.sin.hi, cd_lo, mad(sc.cos.lo, sd, sc.cos.hi * constant::sin_delta.b));
    const dd u = fast::add(cs.s, dd{sc.sin.hi, sc.sin.lo + small});
    const dd n1 = fast::atanh(u);
    return {{sc.sin, magnitude(sc.sin.hi)},
            {n1, magnitude(n1.hi) + 2 * magnitude(sc.sin.hi) + 0x1p-36}};
  }
  const double b = 90 - magnitude(lat);
  const dd half_angle = of<dd>(constant::radians_per_degree) * (0.5 * b);
  const dd angle = lat > 0 ? half_angle - of<dd>(constant::delta) : half_angle;
  const fast::SinCos sc = fast::sincos(angle);
  const dd c2 = sc.cos * sc.cos - sc.sin * sc.sin, s2 = Number<dd>::scale(sc.sin * sc.cos, 2);
  // cos(2z + delta) or cos(2u - delta), sin(delta) to a double (2^-106)
  const dd shift = Number<dd>::scale(s2 * sd, lat > 0 ? -1 : 1);
  const dd cosine = c2 + c2 * cd_lo + shift;
  if (lat > 0) {
    const dd n1 = fast::log_ratio(sc.cos, sc.sin);
    const double lever = (half_angle.hi + 0x1p-37) / (sc.sin.hi * sc.cos.hi);
    return {{cosine, magnitude(cosine.hi)}, {n1, magnitude(n1.hi) + lever}};
  }
  const dd n1 = fast::log_ratio(sc.sin, sc.cos);
  return {{-cosine, magnitude(cosine.hi)}, {n1, magnitude(n1.hi) + 1}};
}

// Whether phi lies in the band just below +90 where pi'/4 + x is already
// past pi/2: z = b pi'/360 - delta <= 0, decided in dd (exactly, but for
// a |z| under 2^-140, which no double b comes near) on every path.
inline bool past_the_pole(double lat) {
  if (!(lat > 89)) return false;  // (the band is 5.9e-10 degrees wide)
  const dd z = of<dd>(constant::radians_per_degree) * (0.5 * (90 - lat)) - of<dd>(constant::delta);
  return !(z.hi > 0);
}

struct SineAndN1 {
  double s, n1;
};

// s = sin(phi pi'/180) e and n1, for |phi| < 90 and not past the pole.
inline SineAndN1 sine_and_n1(double lat, double e) {
  if (lat == 0) {
    // s is +-0 exactly; n1 = ln tan(pi'/4) still needs its rounding.
    const double n1 =
        correctly_rounded([&] { return angles_fast(lat).n1; },
                          [=](auto zero) { return angles<decltype(zero)>(lat).n1; }, bound::n1);
    return {lat * e, n1};
  }
#if defined(ORVANE_WORKING_DOUBLE)
  if (magnitude(lat) <= 70) {
    // The exact build's forms in doubles: n1 from the table of gd^-1, the
    // sine from the trigonometric one.
    const double A = constant::radians_per_degree.a * lat + constant::radians_per_degree.b * lat;
    return {sincos(A).sin * e, isometric_double(A + constant::delta.a)};
  }
  const Angles<double> a = angles<double>(lat);
  return {a.sine.v * e, a.n1.v};
#else
  double s = 0, n1 = 0;
  bool have_s = false, have_n1 = false;
#if !defined(ORVANE_ACCURATE_ONLY)
  // One dd evaluation serves both fast paths.
  const Angles<dd> fast = angles_fast(lat);
  const dd fs = fast.sine.v * e;
  have_s = rounds(fs, magnitude(fs.hi) * bound::forward_s, &s);
  have_n1 = rounds(fast.n1.v, fast.n1.size * bound::n1, &n1);
  if (have_s && have_n1) return {s, n1};
#endif
  const Angles<td> slow = angles<td>(lat);
  if (!have_s) {
    const td v = slow.sine.v * e;
    s = round_td(v, magnitude(v.a) * bound::accurate);
  }
  if (!have_n1) n1 = round_td(slow.n1.v, slow.n1.size * bound::accurate);
  return {s, n1};
#endif
}

// n2 = ln((1 - s)/(1 + s)) (0.5 e) + n1 = n1 - e atanh(s): the quotient is
// near 1 at every latitude near the equator, where its logarithm would
// cancel; 0.5 e is exact. n2 crosses zero 2.9e-10 degrees south of the
// equator, where the two terms cancel: both count in the size.
template <class T>
Value<T> n2_value(double n1, double s, double e) {
  const T correction = atanh_small(of<T>(s)) * e;
  const T v = of<T>(n1) - correction;
  return {v, magnitude(n1) + magnitude(lead(correction))};
}

// The fast path: n1 less e atanh(s)'s parts, the two leading ones by
// two-sums (exact in either order of size: the terms cancel just south of
// the equator) and the rest with the sums' errors, so that n2, on MT's
// longest path, follows s by two sums and the tail's few steps where the
// dd of e atanh(s) and then a dd sum would each renormalise in series.
inline Value<dd> n2_fast(double n1, double s, double e) {
  const fast::Parts c = fast::e_atanh_parts(s, e);
  const Exact u1 = two_sum(n1, -c.lead);
  const Exact u2 = two_sum(u1.s, -c.next);
  // Ordered but where n2 cancels to below its low parts, whose sum's error
  // is then far inside the size's bound.
  const Exact v = fast_two_sum(u2.s, (u1.e - c.rest) + u2.e);
  return {{v.s, v.e}, magnitude(n1) + magnitude(c.lead) + magnitude(c.next)};
}

inline double n2(double n1, double s, double e) {
  return correctly_rounded([&] { return n2_fast(n1, s, e); },
                           [=](auto zero) { return n2_value<decltype(zero)>(n1, s, e); },
                           bound::n2);
}

// ---- MTinv -----------------------------------------------------------------

// t = exp(q), times 2^extra.
template <class T>
Value<T> t_value(double q, int extra = 0) {
  const T v = exp_any<T>(q, extra);
  return {v, magnitude(lead(v))};
}

inline double t(double q) {
  constexpr double big = std::numeric_limits<double>::max();
  if (!(q <= 709.79)) return q > 0 ? big * big : q;  // overflow (raised), or NaN
  if (!(q >= -745.2)) return 0x1p-1000 * 0x1p-1000;  // underflow to 0
  // Below exp(-600) the low parts would lose bits to underflow: the value
  // is rounded at 2^200 times its size, and scaled back exactly (rounded
  // a second time only where it is subnormal, beyond the reach).
  const int extra = q < -600 ? 200 : 0;
  return correctly_rounded(
             [&] {
               const dd v = fast::exp(q, extra);
               return Value<dd>{v, v.hi};
             },
             [=](auto zero) { return t_value<decltype(zero)>(q, extra); }, Relative{bound::t}) *
         pow2(-extra);
}

// phi = pi'/2 - 2 atan(w) = delta + 2 atan((1 - w)/(1 + w)), from
// pi/4 - atan(w) = atan((1 - w)/(1 + w)). The literal difference cancels
// for w near 1, i.e. for every latitude near the equator; 1 - w is exact,
// so the rewritten form keeps its relative accuracy, but for the
// cancellation of delta against the arctangent, which the size counts.
template <class T>
Value<T> phi_value(double w) {
  using N = Number<T>;
  // A huge w scales both sides of the quotient alike, so that no product
  // inside the division overflows.
  const double scale = w > 0x1p500 ? 0x1p-600 : 1;
  const T z = w > std::numeric_limits<double>::max()
                  ? of<T>(-1.0)
                  : N::scale(N::sum(1, -w), scale) / N::scale(N::sum(1, w), scale);
  const T twice = Number<T>::scale(atan_unit(z), 2);
  const T v = of<T>(constant::delta) + twice;
  return {v, magnitude(lead(v)) + magnitude(lead(twice))};
}

// The fast path: from the table of latitudes (fast.hpp).
inline Value<dd> phi_fast(double w) {
  if (!(w <= 0x1p500)) return phi_value<dd>(w);
  const fast::Latitude l = fast::latitude_of_w(w);
  return {l.v, l.size};
}

inline double phi(double w) {
  if (!(w >= 0)) return w;  // NaN
  return correctly_rounded([&] { return phi_fast(w); },
                           [=](auto zero) { return phi_value<decltype(zero)>(w); }, bound::phi);
}

// s = sin(phi) e, the sine near the poles from the angle to pi/2, formed
// exactly in T.
template <class T>
Value<T> inverse_s_value(double phi, double e) {
  const double a = magnitude(phi);
  T sine;
  if (a <= 0.785) {
    sine = sincos(of<T>(phi)).sin;
  } else {
    sine = cos_only(of<T>(constant::half_pi) - a);
    if (phi < 0) sine = -sine;
  }
  const T v = sine * e;
  return {v, magnitude(lead(v))};
}

inline Value<dd> inverse_s_fast(double phi, double e) {
  const double a = magnitude(phi);
  dd sine;
  if (a <= 0.785) {
    sine = fast::sin(dd{phi, 0});
  } else {
    sine = fast::cos(of<dd>(constant::half_pi) - a);
    if (phi < 0) sine = -sine;
  }
  const dd v = sine * e;
  return {v, magnitude(v.hi)};
}

inline double inverse_s(double phi, double e) {
  return correctly_rounded([&] { return inverse_s_fast(phi, e); },
                           [=](auto zero) { return inverse_s_value<decltype(zero)>(phi, e); },
                           bound::inverse_s);
}

// w = exp(ln((1 - s)/(1 + s)) (0.5 e)) t = exp(-e atanh(s)) t, for
// 2^-900 <= t <= 2^900; the quotient is near 1, as in n2.
template <class T>
Value<T> w_value(double s, double e, double t) {
  const T v = exp_small(-(atanh_small(of<T>(s)) * e)) * t;
  return {v, magnitude(lead(v))};
}

inline Value<dd> w_fast(double s, double e, double t) {
  const dd v = fast::exp_small(-fast::e_atanh(s, e)) * t;
  return {v, magnitude(v.hi)};
}

inline double w(double s, double e, double t) {
  if (!(t >= 0x1p-900 && t <= 0x1p900)) {
    if (!(t > 0 && t <= std::numeric_limits<double>::max())) return t * 1.0;  // 0, inf, NaN
    // Beyond the reach: the same evaluation on t scaled into range, and
    // scaled back (exact but where the result is subnormal).
    const double scale = t > 1 ? 0x1p-512 : 0x1p512;
    const double ts = t * scale;
    return correctly_rounded([&] { return w_fast(s, e, ts); },
                             [=](auto zero) { return w_value<decltype(zero)>(s, e, ts); },
                             bound::w) /
           scale;
  }
  return correctly_rounded([&] { return w_fast(s, e, t); },
                           [=](auto zero) { return w_value<decltype(zero)>(s, e, t); }, bound::w);
}

// Whether another pass runs: |phi - previous| > 1e-8 (64-bit), with the
// difference exact. Compared as pairs: the tolerance's low part breaks the
// tie of the high parts. NaN ends the loop.
inline bool moved(double phi, double previous) {
  const Exact d = two_sum(phi, -previous);
  const double high = magnitude(d.s), low = d.s < 0 ? -d.e : d.e;
  return high > constant::tolerance.a ||
         (high == constant::tolerance.a && low > constant::tolerance.b);
}

// ---- MTinv's later passes -------------------------------------------------
//
// From the second pass on, phi stays within the first pass's move of phi0
// (each move is e^2 or less of the last), so every later pass's
// quantities follow from the first pass's exact values, without a table:
//   e sin phi_k: e sin and e cos of phi0 turned by the exact D = phi_(k-1)
//     - phi0;
//   w_k = W(s_k) t, W(s) = exp(-e atanh s): a power series in the exact
//     h = s_k - s_1 about the first pass's exact w (weight_series);
//   phi_k = phi_1 - 2 (atan w_k - atan w_1): a power series in the exact
//     h = w_k - w_1 (atan_series).
// The coefficients depend only on the first pass's doubles: formed once,
// while the second pass's sine is formed, for every later pass. On the
// loop's critical path there is then a rotation, one exact product and a
// short polynomial per quantity, where a division and a longer series
// would be; and the loop's work per pass is a third of forming the
// coefficients anew.
// The first pass moves phi by at most e^2/2 (0.0034), so |D| <= 1.03 *
// 0.0034, |s_k - s_1| < 2.9e-4 and |w_k/w_1 - 1| < 2.5e-5; at those sizes
// the first term left out of each series is below 2^-76 of its value.
// The first pass moves too far for them and keeps its own forms (below).
// FastPathBounds.LoopUpdates checks the bounds over five later passes
// against MPFR.

// The part of a later pass's series below its first term, c2 h^2 + ... +
// c5 h^5 in doubles, added to the low parts that precede it (`base`) by
// the fused steps themselves, so that the sum is three steps from h.
// Always to h^5: nearer the equator, where fewer terms would do, the
// extra ones cost two fused steps and no branch.
struct SeriesTail {
  double c2, c3, c4, c5;
  double plus(double h, double h2, double base) const {
    return mad(h2 * h2, mad(h, c5, c4), mad(h2, mad(h, c3, c2), base));
  }
};

// w(p + h) = W(p + h) t = W + B1 h + ... + B5 h^5 about the first pass's
// s = p and exact w = W, B_n = W b_n, b_n = W^(n)(p)/(n! W(p)). From
// (1 - s^2) W' = -e W, differentiated n times (Leibniz),
//   b1 = -e G,  b_(n+1) = G ((2np - e) b_n + (n - 1) b_(n-1))/(n + 1),
// G = 1/(1 - p^2): one fused step and a product per coefficient, from p
// alone, so that they are ready with the first pass's w.
// B1 h (up to 2.3e-5 of w) is carried in dd, B1 = -e W/(1 - p^2) as one
// quotient; B2 h^2 and beyond (below 1e-9 of w) need only doubles, their
// error below 2^-80 of w, and G in them only the double 1/(1 - p^2).
struct WeightSeries {
  double p;
  dd W, B1;
  SeriesTail B;  // B2 .. B5
};
inline WeightSeries weight_series(const dd &W, double p, double e) {
  const Exact sq = two_prod(p, p);
  // 1 - p^2, ordered: p^2 <= e^2 < 1
  const Exact d = fast_two_sum(1, -sq.s);
  const Exact den = fast_two_sum(d.s, d.e - sq.e);
  const double g = 1 / den.s;
  const Exact ew = two_prod(-e, W.hi);
  const dd B1 = quotient({ew.s, mad(-e, W.lo, ew.e)}, {den.s, den.e}, g);
  const double w = W.hi;
  const double b1 = -e * g, b2 = (0.5 * g) * (mad(2, p, -e) * b1);
  const double b3 = (g * (1.0 / 3)) * mad(mad(4, p, -e), b2, b1);
  const double b4 = (0.25 * g) * mad(mad(6, p, -e), b3, 2 * b2);
  const double b5 = (0.2 * g) * mad(mad(8, p, -e), b4, 3 * b3);
  return {p, W, B1, {w * b2, w * b3, w * b4, w * b5}};
}

// This pass's exact w from its stored s.
inline dd next_weight(const WeightSeries &c, double s) {
  const double h = s - c.p;  // exact (Sterbenz: s/p within 1 +- 0.01, being within reach)
  const double h2 = h * h;
  const double low = c.B.plus(h, h2, mad(c.B1.lo, h, c.W.lo));
  const Exact m = mul_add(c.B1.hi, h, c.W.hi);  // |B1 h| < |W| / 40000
  const Exact v = fast_two_sum(m.s, m.e + low);
  return {v.s, v.e};
}

// atan(r + h) - atan r = sum d_n h^n, d_n = (-1)^(n-1) Im((r - i)^-n)/n:
//   d1 = D, d2 = -r D^2, d3 = (3u - D) D^2/3, d4 = -r (u - D) D^3,
//   d5 = (5u^2 - 10u D + D^2) D^3/5,  D = 1/(1 + r^2), u = r^2 D = 1 - D,
// written in D and u so that nothing overflows up to r = 2^500. For the
// first pass's w = r: 2 d1 h (up to 2.4e-5 of the size of phi) in dd, the
// rest (below 4e-10) in doubles; each kept as -2 d_n, as next_phi takes
// them.
struct AtanSeries {
  double r;
  dd minus_2d1;
  SeriesTail minus_2d;  // -2 d2 .. -2 d5
};
inline AtanSeries atan_series(double r) {
  const Exact sq = two_prod(r, r);
  const dd den = fast::add(1, dd{sq.s, sq.e});  // 1 + r^2
  const double y = 1 / den.hi;
  const dd minus_2d1 = quotient({-2, 0}, den, y);
  const double d = y, u = 1 - d, d2 = d * d, d3 = d2 * d;  // D in doubles, for the rest
  return {r,
          minus_2d1,
          {2 * r * d2, (3 * u - d) * d2 * (-2.0 / 3), 2 * r * (u - d) * d3,
           mad(5 * u, u, mad(-10 * u, d, d2)) * d3 * -0.4}};
}

// This pass's exact phi from its stored w: phi_exact - 2 (atan w - atan r).
inline dd next_phi(const dd &phi_exact, const AtanSeries &c, double w) {
  const double h = w - c.r;  // exact (Sterbenz: |w/r - 1| < 2.5e-5)
  const double h2 = h * h;
  const double low = c.minus_2d.plus(h, h2, mad(c.minus_2d1.lo, h, phi_exact.lo));
  // |2 atan(w) - 2 atan(r)| <= |phi|/147
  const Exact m = mul_add(c.minus_2d1.hi, h, phi_exact.hi);
  const Exact v = fast_two_sum(m.s, m.e + low);
  return {v.s, v.e};
}

// The first pass's phi from phi0's exact value phi0* = delta + gd(x0),
// x0 = -ln t, by gd's Taylor series at x0: the stored w = W(s) t (1 + eps)
// gives -ln w = x0 + E - ln(1 + eps), E = e atanh s = -ln W(s), so
//   phi = phi0* + [gd(x0 + E) - gd(x0)] - gd'(x0 + E) eps,
// the bracket c E - c s E^2/2 + c sum_(n=3..9) g_n(s) E^n with c = sech x0
// = cos theta, s = tanh x0 = sin theta (theta = phi0* - delta) and g_n the
// coefficients of the table of gd's series (table::gd_taylor). E <= e
// atanh(e) < 0.0068 (a radius of pi/2 or more), so the E^10 term is below
// 2^-78. e cos theta and e sin theta come from those of the double phi0
// turned by eta = phi0 - theta (delta plus phi0's rounding, below 2^-37);
// c E (up to 0.0034) and c s E^2/2 (up to 7.5e-6) are formed in dd, with
// E = e A, A = atanh s; the rest (below 1.7e-8) in doubles, as is the
// rounding eps of w (half a unit), through gd' to its E^2 term (2^-24).
// All but eps is known before w: phi waits for w by a few operations,
// where the arctangent of (w - t)/(1 + w t) would wait for a division.
inline dd first_phi(const dd &phi_exact, double phi0, const fast::SinCos &esc, const dd &A,
                    double e, double inv_e, const dd &wt, double w, double inv_t) {
  const double eta = ((phi0 - phi_exact.hi) - phi_exact.lo) + constant::delta.a;
  const dd ec = {esc.cos.hi, mad(eta, esc.sin.hi, esc.cos.lo)};   // e cos theta
  const dd es = {esc.sin.hi, mad(-eta, esc.cos.hi, esc.sin.lo)};  // e sin theta
  // c E = (e cos theta) A
  const Exact p1 = two_prod(ec.hi, A.hi);
  const double t1_lo = p1.e + mad(ec.hi, A.lo, ec.lo * A.hi);
  // -c s E^2/2 = -(e cos theta)(e sin theta) A^2/2
  const Exact cs = two_prod(ec.hi, es.hi);
  const double cs_lo = cs.e + mad(ec.hi, es.lo, ec.lo * es.hi);
  const Exact a2 = two_prod(A.hi, A.hi);
  const double a2_lo = mad(2 * A.hi, A.lo, a2.e);
  const Exact p2 = two_prod(-0.5 * cs.s, a2.s);
  const double t2_lo = mad(-0.5, mad(cs.s, a2_lo, cs_lo * a2.s), p2.e);
  // the E^3 term and beyond, from c and s turned by eta too (without the
  // turn, 2^-41 of them, the E^3 term would move by 2^-64)
  const double c = (ec.hi + ec.lo) * inv_e, sn = (es.hi + es.lo) * inv_e, E = A.hi * e;
  const table::Taylor g = table::gd_taylor(sn);
  const double tail = c * (E * E * E) * estrin(E, g.g);
  // w's rounding: eps = (w - wt)/wt, 1/wt = exp(E)/t to 2^-24
  const double eps = ((w - wt.hi) - wt.lo) * (inv_t * mad(E, mad(0.5, E, 1), 1));
  const double slope = c * mad(E, mad(sn * sn - 0.5, E, -sn), 1);  // gd'(x0 + E)
  // |phi0*| >= 147 |c E| >= |c s E^2/2|: ordered
  const Exact m = fast_two_sum(phi_exact.hi, p1.s);
  const Exact v = fast_two_sum(m.s, p2.s);
  const double low = ((phi_exact.lo + t1_lo) + (t2_lo + tail)) + mad(-slope, eps, m.e + v.e);
  const Exact r = fast_two_sum(v.s, low);
  return {r.s, r.e};
}

// e sin and e cos of the stored phi0, the double nearest phi0* = pi'/2 -
// 2 atan(t), from t by algebra rather than from phi0 through the table, so
// that they need not wait for phi0's arctangent: with z = (1 - t)/(1 + t),
// sin 2 atan z = (1 - t^2)/(1 + t^2) and cos 2 atan z = 2t/(1 + t^2), and
// phi0* = delta + 2 atan z; then the step to phi0, rho = phi0 - phi0*
// (half a unit or less, its square below 2^-106), through the
// derivatives. (1 - t)(1 + t) is exact, so nothing cancels at t = 1.
inline fast::SinCos first_sincos(double t, double phi, const dd &phi_exact, double e) {
  const Exact om = two_sum(1, -t), op = two_sum(1, t);
  const dd diff = dd{om.s, om.e} * dd{op.s, op.e};  // 1 - t^2
  const Exact t2 = two_prod(t, t);
  const dd den = fast::add(1, dd{t2.s, t2.e});
  const Exact ts = two_prod(2 * t, constant::sin_delta.a);
  const dd num_s =
      diff + dd{ts.s, ts.e + mad(diff.hi, constant::cos_delta.b, 2 * t * constant::sin_delta.b)};
  const dd num_c =
      fast::add(2 * t, dd{-diff.hi * constant::sin_delta.a,
                          mad(-diff.lo, constant::sin_delta.a, 2 * t * constant::cos_delta.b)});
  // two quotients by one reciprocal
  const double y = 1 / den.hi;
  const dd S = quotient(num_s, den, y), C = quotient(num_c, den, y);
  const double rho = (phi - phi_exact.hi) - phi_exact.lo;
  const dd sine = S + dd{C.hi * rho, 0}, cosine = C + dd{-S.hi * rho, 0};
  return {sine * e, cosine * e};
}

// The rounding of a fast value already at hand.
template <class Generic, class Bound>
double settle(const Value<dd> &fast, Bound fast_bound, const Generic &generic) {
  double out;
  if (passes(fast, fast_bound, &out)) return out;
#if defined(ORVANE_FAST_ONLY)
  (void)generic;
  return fast.v.hi + fast.v.lo;
#else
  return accurate_path(generic);
#endif
}

// The bounds of the loop's turned values (FastPathBounds.LoopUpdates):
// turned_s and turned_phi, the first pass's s (e sin phi0, from t's or
// from the table) and phi, relative to their sizes as for the full
// evaluations; turned_w, every later pass's w; later_s and later_phi, the
// later passes' s and phi relative to their own magnitudes, which Ziv's
// form of the test takes: one fused step where the interval's test takes
// five, twice a pass, for a failure rate of 2^-12 or less.
namespace bound {
constexpr double turned_s = 0x1p-67, turned_w = 0x1p-70, turned_phi = 0x1p-68;
constexpr double later_s = 0x1p-70, later_phi = 0x1p-68;
}  // namespace bound

// The passes after the first, all from the first pass's values: with
// phi0 (the double the first pass started from), its e sin and e cos, and
// the first pass's s, exact w and stored w, and exact phi,
//   e sin phi = those of phi0 turned by D = phi - phi0;
//   w = W(s) t by weight_series about the first pass's s and exact w;
//   phi_next = phi1 - 2 (atan w - atan w1) by atan_series about its w.
// The coefficients are formed once, for every later pass. The iteration
// contracts (each move at most e^2 of the last), so every later phi lies
// within 1.01 |phi1 - phi0| of phi0; the series are bounded
// out to the reach 1.03 |phi1 - phi0|, |s - s1| <= e times that and |w/w1
// - 1| < 2.5e-5, and `covers` checks that reach for each pass.
class LaterPasses {
 public:
  LaterPasses(double phi0, const fast::SinCos &esc0, double s1, const dd &wt1, double w1,
              double phi1, const dd &phi1_exact, double e)
      : phi0_(phi0),
        esc0_(esc0),
        phi1_exact_(phi1_exact),
        reach_(magnitude(phi1 - phi0) * 1.03125),
        // (both fused steps of sine() ordered for every D within reach)
        fused_(reach_ * magnitude(esc0.sin.hi) <= 0.5 * magnitude(esc0.cos.hi) &&
               reach_ * magnitude(esc0.cos.hi) <= 0.25 * magnitude(esc0.sin.hi)),
        far_(magnitude(phi0) - reach_ >= 0x1p-20),
        weight_(weight_series(wt1, s1, e)),
        atan_(atan_series(w1)),
        tail_{esc0.cos.hi * (-1.0 / 6), esc0.sin.hi * (1.0 / 24), esc0.cos.hi * (1.0 / 120),
              esc0.sin.hi * (-1.0 / 720), esc0.cos.hi * (-1.0 / 5040)} {}

  // Whether phi, the start of a pass, lies within the series' reach; NaN
  // does not.
  bool covers(double phi) const { return magnitude(phi - phi0_) <= reach_; }

  // moved(phi, previous) for a pass that started from a covered previous,
  // in two operations: where every covered latitude is 2^-20 or more from
  // 0 (far_), phi - previous is exact or else at least |previous|/2 >=
  // 2^-21, far above 1e-8 (Sterbenz), so that the rounded difference
  // decides as the exact one does; the tolerance's low part being
  // negative, |difference| > 1e-8 (to 64 bits) is |difference| >= its
  // high part for a double.
  // Elsewhere moved() itself. NaN has not moved.
  bool moved_from(double phi, double previous) const {
    static_assert(constant::tolerance.b < 0, "the tolerance lies below its high part");
    if (!far_) return moved(phi, previous);
    return magnitude(phi - previous) >= constant::tolerance.a;
  }

  // e sin phi for the pass starting at phi: S + C sin D + S (cos D - 1)
  // with S, C = e sin, e cos of phi0. The sum is led by S + D (C - S D/2),
  // in two fused steps (mul_add), so that the stored s follows D by four
  // operations; the rest, below 2^-26 of S (C D^3/6 <= e^2 D^2 S/6 while
  // the first pass's move is at most e^2 tan phi0 of phi0), in doubles to
  // D^7, by Estrin's scheme on coefficients formed once (tail_), and summed
  // so that it is ready when the leading step's error is: s then waits on
  // no more than those two fused steps and the final sum. Where S and C D
  // are not so ordered (phi0 = 0), the rotation with two-sums.
  dd sine(double phi) const {
    const dd &S = esc0_.sin, &C = esc0_.cos;
    if (!fused_) {
      const Exact D = two_sum(phi, -phi0_);
      return fast::rotate<false>(S, C, fast::small_angle(D.s, D.e)).sin;
    }
    // Exact (Sterbenz): within reach |D| <= |tan phi0|/4 (fused_) and |D| <
    // 0.004, so phi/phi0 lies within 1 -+ 0.4.
    const double d = phi - phi0_, d2 = d * d;
    const Exact g = mul_add(-0.5 * S.hi, d, C.hi);  // C - S D/2
    const Exact m = mul_add(g.s, d, S.hi);
    // C (sin D - D) + S (cos D - 1 + D^2/2) = D^3 (t3 + t4 D + ... + t7 D^4),
    // then the low parts: S.lo (1 - D^2/2) + C.lo D, and g's error times D.
    const double tail =
        mad(d2, mad(d2, tail_[4], mad(d, tail_[3], tail_[2])), mad(d, tail_[1], tail_[0]));
    const double base = mad(d2, -0.5 * S.lo, mad(d, C.lo, S.lo));
    const double low = mad(d2 * d, tail, mad(d, g.e, base));
    const Exact v = fast_two_sum(m.s, m.e + low);
    return {v.s, v.e};
  }
  // W(s) t for the pass's stored s.
  dd weight(double s) const { return next_weight(weight_, s); }
  // The pass's phi from its stored w.
  dd latitude(double w) const { return next_phi(phi1_exact_, atan_, w); }

 private:
  double phi0_;
  fast::SinCos esc0_;
  dd phi1_exact_;
  double reach_;
  bool fused_, far_;
  WeightSeries weight_;
  AtanSeries atan_;
  double tail_[5];  // sine()'s D^3 .. D^7 terms: -C/3!, S/4!, C/5!, -S/6!, -C/7!
};

// MTinv's latitude loop on the fast paths from phi0 (its double, its exact
// value, and e sin, e cos of the double): every pass's s, w and phi the
// correctly rounded value of its step, the first pass's from the full
// forms and the later ones from the series.
inline double passes_from(double phi, const dd &phi_exact, const fast::SinCos &esc, double t,
                          double e, int max_passes) {
  const double phi0 = phi;
  double s = settle({esc.sin, magnitude(esc.sin.hi)}, bound::turned_s,
                    [=](auto zero) { return inverse_s_value<decltype(zero)>(phi0, e); });
  // The first pass: w from the full forms, phi from phi0's by gd's series.
  const double inv_t = 1 / t, inv_e = 1 / e;  // (ahead of need: off the path)
  const dd A = fast::atanh_small(s);
  // W(s) t, -e A not renormalised: exp_small takes its low part to first
  // order, and its leading part is at hand one product after A's
  const Exact ae = two_prod(A.hi, e);
  const dd wt = fast::exp_small({-ae.s, -mad(A.lo, e, ae.e)}) * t;
  double w = settle({wt, magnitude(wt.hi)}, Relative{bound::w},
                    [=](auto zero) { return w_value<decltype(zero)>(s, e, t); });
  const dd turned = first_phi(phi_exact, phi0, esc, A, e, inv_e, wt, w, inv_t);
  phi = settle({turned, magnitude(turned.hi) + magnitude(phi_exact.hi)}, bound::turned_phi,
               [=](auto zero) { return phi_value<decltype(zero)>(w); });
  if (!moved(phi, phi0) || max_passes <= 1) return phi;
  // The later passes, by the series about the first pass's values.
  const LaterPasses later(phi0, esc, s, wt, w, phi, turned, e);
  double previous_phi;
  int passes = 1;
  do {
    previous_phi = phi;
    if (!later.covers(phi)) {
      // (Beyond the contraction's reach: met by no input tried; the full
      // forms, still correctly rounded.)
      phi = orvane::phi(orvane::w(inverse_s(phi, e), e, t));
      continue;
    }
    const dd sv = later.sine(phi);
    s = settle({sv, magnitude(sv.hi)}, Relative{bound::later_s},
               [=](auto zero) { return inverse_s_value<decltype(zero)>(previous_phi, e); });
    const dd wv = later.weight(s);
    w = settle({wv, magnitude(wv.hi)}, Relative{bound::turned_w},
               [=](auto zero) { return w_value<decltype(zero)>(s, e, t); });
    const dd pv = later.latitude(w);
    phi = settle({pv, magnitude(pv.hi)}, Relative{bound::later_phi},
                 [=](auto zero) { return phi_value<decltype(zero)>(w); });
  } while (++passes < max_passes && later.moved_from(phi, previous_phi));
  return phi;
}

// The loop for 2^-900 <= t <= 2^499, phi0 from t's table (fast.hpp), e sin
// and e cos of phi0 from t by algebra (first_sincos).
inline double latitude_loop(double t, double e, int max_passes) {
  const Value<dd> p0 = phi_fast(t);
  const double phi =
      settle(p0, bound::phi, [=](auto zero) { return phi_value<decltype(zero)>(t); });
  return passes_from(phi, p0.v, first_sincos(t, phi, p0.v, e), t, e, max_passes);
}

// e sin and e cos of a latitude |phi| < 1.6, from the table's sine and
// cosine; beyond 70 degrees of the angle to pi/2, formed exactly in dd.
inline fast::SinCos scaled_sincos(double phi, double e) {
  const double a = magnitude(phi);
  if (a <= 1.2217) {
    const fast::SinCos sc = fast::sincos(dd{phi, 0});
    return {sc.sin * e, sc.cos * e};
  }
  const fast::SinCos sc = fast::sincos(of<dd>(constant::half_pi) - a);
  return {(phi < 0 ? -sc.cos : sc.cos) * e, sc.sin * e};
}

// Whether the loop starts from q: 1/16 <= |q| <= 4, latitudes between about
// 3.6 and 88 degrees (fast::latitude_of_q).
inline bool from_q(double q) { return magnitude(q) >= 1.0 / 16 && magnitude(q) <= 4; }

// The loop for from_q(q): t and phi0 side by side (fast::latitude_of_q),
// the sine and cosine of phi0 from its double.
inline double latitude_loop_near(double q, double e, int max_passes) {
  const dd V = fast::exp(q, 0);
  const double t =
      settle({V, V.hi}, Relative{bound::t}, [=](auto zero) { return t_value<decltype(zero)>(q); });
  const fast::Latitude l = fast::latitude_of_q(q, V, t);
  const double phi =
      settle({l.v, l.size}, bound::phi, [=](auto zero) { return phi_value<decltype(zero)>(t); });
  return passes_from(phi, l.v, scaled_sincos(phi, e), t, e, max_passes);
}

// The double build's weight W(s) = ((1 - s)/(1 + s))^(e/2) = exp(-e atanh
// s) as one polynomial in s, per ellipsoid as MTinv reads it, where the
// exact build takes atanh and then exp: (1 - s^2) W' = -e W gives
//   (n + 1) c[n + 1] = (n - 1) c[n - 1] - e c[n],  c[0] = 1, c[1] = -e,
// and to s^13 the series is within 2^-60 of W for |s| <= e (the odd terms
// fall as e s^n/n, the even ones as e^2 s^n).
struct WeightPolynomial {
  double c[14];
};
constexpr WeightPolynomial weight_polynomial(double e) {
  WeightPolynomial w{};
  w.c[0] = 1;
  w.c[1] = -e;
  for (int n = 1; n + 1 < 14; ++n) w.c[n + 1] = ((n - 1) * w.c[n - 1] - e * w.c[n]) / (n + 1);
  return w;
}
inline const WeightPolynomial &inverse_weight(std::int32_t code) {
  static constexpr WeightPolynomial krassowsky = weight_polynomial(krassowsky_1940.e),
                                    iag = weight_polynomial(iag_1975_inverse.e),
                                    wgs = weight_polynomial(wgs_84_inverse.e);
  return code == 2 ? iag : code == 3 ? wgs : krassowsky;
}

// The double build's loop from phi0: the exact build's passes in plain
// doubles, within a few units of 2^-53 of them.
// - e sin and e cos of phi0 come from t by algebra, as in the exact build
//   (first_sincos), so that the first pass need not wait for phi0: phi0 =
//   delta + 2 atan z, z = (1 - t)/(1 + t), whose sine and cosine are
//   (1 - t^2)/(1 + t^2) and 2t/(1 + t^2), turned by delta (cos(delta) - 1
//   = -1.3e-23): those of the exact pi'/2 - 2 atan t, within a unit or
//   two of the double phi0, which the later passes measure from. phi0
//   itself is needed only at the end.
// - The first pass takes its quotient whole, the weight by its polynomial.
// - The later passes stay within 1.03 times the first move (0.0035 rad)
//   of phi0 (LaterPasses), where each is phi = phi0 + x',
//     x' = move + p1 x + p2 x^2 + p3 x^3 + p4 x^4,  x = phi - phi0,
//   with move the first pass's:
//   the Taylor series about phi0 of the exact build's three series about
//   the first pass's s1 = S and w1, composed:
//     e sin(phi0 + x) - S = h = C x - S x^2/2 - C x^3/6 + S x^4/24,
//     w/w1 - 1 = V = -E h + b2 h^2 + b3 h^3,  E = e/(1 - S^2),
//     phi - phi1 = -2 R (V - u V^2 + z V^3),
//   R = w1/(1 + w1^2), u = w1 R, z = u (3u - D)/3, D = 1 - u (the
//   arctangent's Taylor series about w1), with b2, b3 the weight's
//   (weight_series). With |h| <= e |x| and |V| <= e^2 |x|, every term
//   left out is below 1e-16 rad, so that a pass is four fused steps. The
//   parts of p1..p4 that follow phi0 (q2, q3, q4 and the powers of V) are
//   formed while the first pass runs; only R, u and z wait for its w.
inline double latitude_loop_double(double t, double phi0, double e, const WeightPolynomial &weight,
                                   int max_passes) {
  const double inv = 1 / mad(t, t, 1), diff = (1 - t) * (1 + t);
  const double S = e * (mad(2 * t, constant::sin_delta.a, diff) * inv),
               C = e * (mad(-diff, constant::sin_delta.a, 2 * t) * inv);
  // The first pass.
  const double w = t * estrin(S, weight.c);
  // its move -2 (atan w - atan t) = -2 atan q, |q| < 0.0018
  const double q = (w - t) / (1 + w * t), qq = q * q;
  const double move = -2 * (q * (1 - qq * (1.0 / 3 - qq * (1.0 / 5 - qq * (1.0 / 7)))));
  if (max_passes <= 1 || !(magnitude(move) > constant::tolerance.a)) return phi0 + move;
  // The later passes' coefficients.
  const double g = 1 / (1 - S * S), g2 = g * g, E = e * g;
  const double b2 = g2 * (e * (0.5 * e - S));
  const double b3 = g2 * g * (e * (e * (S - e * (1.0 / 6)) - (1 + 3 * S * S) * (1.0 / 3)));
  const double C2 = C * C, EC = E * C;
  const double q2 = mad(E * S, 0.5, b2 * C2);
  const double q3 = mad(EC, 1.0 / 6, C * mad(b3, C2, -b2 * S));
  const double q4 =
      mad(E * S, -1.0 / 24, mad(b2, mad(S * S, 0.25, C2 * (-1.0 / 3)), -1.5 * b3 * C2 * S));
  // -V^2's coefficients, x^2 to x^4, and V^3's, x^3 and x^4
  const double f2 = -(EC * EC), f3 = 2 * EC * q2, f4 = -mad(q2, q2, -2 * EC * q3);
  const double g3 = f2 * EC, g4 = -3 * f2 * q2;
  const double D = 1 / mad(w, w, 1), R = w * D, u = 1 - D, z = u * mad(3, u, -D) * (1.0 / 3),
               R2 = -2 * R;
  const double p1 = -R2 * EC, p2 = R2 * mad(u, f2, q2), p3 = R2 * mad(z, g3, mad(u, f3, q3)),
               p4 = R2 * mad(z, g4, mad(u, f4, q4));
  double x = move, previous;
  int passes = 1;
  do {
    previous = x;
    // (Estrin's scheme: a pass waits on the last; three steps where
    // Horner's rule takes four)
    const double x2 = x * x;
    x = mad(x2, mad(x2, p4, mad(x, p3, p2)), mad(x, p1, move));
  } while (++passes < max_passes && magnitude(x - previous) > constant::tolerance.a);
  return phi0 + x;
}

// The double build's phi0 for |q| <= 4: delta + gd(-q) from the exact
// build's table of gd (fast::latitude_of_q) by its Taylor series to h^7,
// in doubles (the term in h^8 is below 2^-58).
inline double phi0_double(double q) {
  const double x = -q, a = magnitude(x);
  const int k = int(a * 64 + 0.5);
  const double h = a - k * (1.0 / 64);
  const dd G = table::gd.gd.v[k], S = table::gd.sech.v[k], T = table::gd.tanh.v[k];
  const double c = T.hi;
  const double *g = table::gd_series.row[k].g;
  const double g3 = g[0], g4 = g[1], g5 = g[2], g6 = g[3], g7 = g[4];
  const double tail = h * h * mad(h, mad(h, mad(h, mad(h, mad(h, g7, g6), g5), g4), g3), -0.5 * c);
  const double v = G.hi + mad(S.hi, h, mad(S.hi, tail, mad(S.lo, h, G.lo)));
  return constant::delta.a + (x < 0 ? -v : v);
}

// latitude = phi 180 / pi'.
template <class T>
Value<T> latitude_value(double phi) {
  const T v = of<T>(constant::degrees_per_radian) * phi;
  return {v, magnitude(lead(v))};
}

inline double latitude(double phi) {
  if (!(phi - phi == 0)) return phi;
  return correctly_rounded([=](auto zero) { return latitude_value<decltype(zero)>(phi); },
                           Relative{bound::latitude});
}

// longitude = easting / K * 180 / pi' + lambda0, rounded once. The sum
// may cancel: both terms count in the size.
template <class T>
Value<T> longitude_value(double easting, double K, double cm) {
  const T angle = of<T>(easting) / of<T>(K) * of<T>(constant::degrees_per_radian);
  const T v = angle + cm;
  return {v, magnitude(lead(angle)) + magnitude(cm)};
}

// The fast path: the quotient from one reciprocal y = 1/K and its
// remainder, q + (E - q K) y to 2^-104 (E - q K's leading difference exact:
// q K is within 2^-51 of E, Sterbenz), left as q and its correction for
// the product with 180/pi', which is exact but for the low parts'
// products; then the sum with lambda0 by a two-sum. Within 2^-100 of the
// size, in fewer operations than the generic form's dd division and
// products.
inline Value<dd> longitude_fast(double easting, double K, double cm) {
  const double y = 1 / K, q = easting * y;
  const Exact p = two_prod(q, K);
  const double r = ((easting - p.s) - p.e) * y;
  const Exact a = two_prod(q, constant::degrees_per_radian.a);
  const double a_lo =
      mad(q, constant::degrees_per_radian.b, mad(r, constant::degrees_per_radian.a, a.e));
  const Exact s = two_sum(a.s, cm);
  // Ordered but where the sum cancels to below 2^50 |a_lo|, whose error
  // is then far inside the size's bound.
  const Exact v = fast_two_sum(s.s, s.e + a_lo);
  return {{v.s, v.e}, magnitude(a.s) + magnitude(cm)};
}

inline double longitude(double easting, double K, double cm) {
  if (!(moderate(easting) && magnitude(cm) <= huge && moderate_scale(K))) {
    // Zero, non-finite, or beyond the reach: the plain evaluation.
    return easting / K * constant::degrees_per_radian.a + cm;
  }
  return correctly_rounded(
      [&] { return longitude_fast(easting, K, cm); },
      [=](auto zero) { return longitude_value<decltype(zero)>(easting, K, cm); }, bound::longitude);
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_QUANTITIES_HPP
