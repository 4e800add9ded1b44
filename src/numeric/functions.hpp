// The functions floor: the elementary functions on the reduced ranges that
// the projection meets, for each number type T of arith.hpp.
//
// Each is a short series on a reduced argument, written once for every T;
// Terms<T> says how many terms each type needs for its precision and how
// many of them are summed in T (the rest, whose sum is below 2^-50 of the
// value, in doubles). With the truncation bounds below, the relative
// error of each function is, for arguments carried exactly:
//   double: a few units of 2^-53;  dd: under 2^-100;  td: under 2^-145,
// which the tests check against MPFR (Functions.*). The callers' error
// bounds for their rounding tests rest on these.
#ifndef ORVANE_FUNCTIONS_HPP
#define ORVANE_FUNCTIONS_HPP

#include "numeric/constants.hpp"
#include "numeric/generic.hpp"
#include "numeric/table_entries.hpp"
#include "numeric/triple_double.hpp"

ORVANE_NAMESPACE_BEGIN

// How many terms of a series, and how many of the first of them in T.
struct Count {
  int terms, head;
};

// Truncation: the first term left out is below 2^-56 (double), 2^-110 (dd)
// or 2^-165 (td) of the sum, on the largest argument of each use:
//   trig:   sin, cos on |x| <= 0.8, x^2 <= 0.64;
//   exp:    exp on |x| <= 0.0069 (MTinv's weight, and exp's reduced
//           argument r/256);
//   atanh_small: |x| <= 0.0825 (s = e sin phi), x^2 <= 2^-7.2;
//   atanh_wide:  |x| <= 0.1716 (log's reduced argument), x^2 <= 2^-5.08;
//   atan:   |x| <= tan(pi/32) = 0.0985 after three halvings, x^2 <= 2^-6.69.
// The double build's sine, cosine, arctangent, logarithm and exponential
// are the table forms below, so it needs only the other three.
template <class T>
struct Terms;
template <>
struct Terms<double> {
  static constexpr Count exp{8, 0}, atanh_small{9, 0}, atanh_wide{12, 0};
};
template <>
struct Terms<dd> {
  static constexpr Count trig{16, 8}, exp{13, 6}, atanh_small{16, 7}, atanh_wide{22, 10},
      atan{17, 8};
};
template <>
struct Terms<td> {
  static constexpr Count trig{21, 14}, exp{18, 12}, atanh_small{23, 15}, atanh_wide{33, 21},
      atan{25, 16};
};

// sum s[i] x^i: the small tail (the terms from n.head on) in doubles by
// Estrin's scheme, whose depth is the logarithm of its length; then the
// head in T by Horner's rule. (Every Count has head < terms.)
template <class T>
T series(const T &x, const constant::Series &s, Count n) {
  double tail[constant::max_terms];
  int m = 0;
  for (int i = n.head; i < n.terms; ++i) tail[m++] = s.c[i].a;
  double y = lead(x);
  while (m > 1) {
    const int half = (m + 1) / 2;
    for (int i = 0; i < half; ++i) {
      tail[i] = 2 * i + 1 < m ? tail[2 * i] + tail[2 * i + 1] * y : tail[2 * i];
    }
    m = half;
    y = y * y;
  }
  T p = of<T>(tail[0]);
  for (int i = n.head - 1; i >= 0; --i) p = p * x + of<T>(s.c[i]);
  return p;
}

template <class T>
struct SinCos {
  T sin, cos;
};

// sin and cos of |x| <= 0.8 by their Taylor series.
template <class T>
SinCos<T> sincos(const T &x) {
  const T x2 = x * x;
  return {x * series(x2, constant::sin_series, Terms<T>::trig),
          series(x2, constant::cos_series, Terms<T>::trig)};
}
template <class T>
T cos_only(const T &x) {
  return series(x * x, constant::cos_series, Terms<T>::trig);
}

// atanh x for |x| <= 0.0825.
template <class T>
T atanh_small(const T &x) {
  return x * series(x * x, constant::atanh_series, Terms<T>::atanh_small);
}

// atanh x for |x| <= 0.1716.
template <class T>
T atanh_wide(const T &x) {
  return x * series(x * x, constant::atanh_series, Terms<T>::atanh_wide);
}

// exp x for |x| <= 0.0069.
template <class T>
T exp_small(const T &x) {
  return series(x, constant::exp_series, Terms<T>::exp);
}

// ln v for 2^-1000 < v < 2^1000: v = 2^k m with m in [sqrt(1/2), sqrt(2)],
// ln m = 2 atanh((m - 1)/(m + 1)), the quotient at most 0.1716. m - 1 is
// exact in T, so the result keeps its relative accuracy near v = 1.
template <class T>
T log(const T &v) {
  int k = exponent(lead(v));
  T m = Number<T>::scale(v, pow2(-k));
  if (lead(m) > 0x1.6a09e667f3bcdp+0) {  // sqrt(2)
    m = Number<T>::scale(m, 0.5);
    ++k;
  }
  const T z = (m - 1.0) / (m + 1.0);
  return of<T>(constant::ln2) * double(k) + Number<T>::scale(atanh_wide(z), 2);
}

// exp q for -745.2 < q < 709.8, in dd and td: q = k ln2 + r with |r| <=
// ln2/2, and exp r = (exp(r/256))^256 (eight squarings, each doubling the
// relative error: 2^-96 in dd).
// The scaling by 2^k is split in two so that neither factor overflows; it
// is exact unless the result is subnormal.
// `extra` adds to k: a caller that wants 2^extra exp(q) without the
// underflow of the low parts asks for it here.
template <class T>
T exp_any(double q, int extra = 0) {
  const double k = nearest_integer(q * constant::inverse_ln2);
  const T r = of<T>(q) - of<T>(constant::ln2) * k;
  constexpr int squarings = 8;
  T e = series(Number<T>::scale(r, pow2(-squarings)), constant::exp_series, Terms<T>::exp);
  for (int i = 0; i < squarings; ++i) e = e * e;
  const int ki = int(k) + extra, half = ki / 2;
  return Number<T>::scale(Number<T>::scale(e, pow2(half)), pow2(ki - half));
}

// atan z for |z| <= 1: three halvings, atan z = 2 atan(z/(1 + sqrt(1 +
// z^2))), bring z within tan(pi/32); each keeps the relative accuracy.
template <class T>
T atan_unit(const T &z) {
  T x = z;
  for (int i = 0; i < 3; ++i) x = x / (root(x * x + 1.0) + 1.0);
  return Number<T>::scale(x * series(x * x, constant::atan_series, Terms<T>::atan), 8);
}

// ---- the double build ------------------------------------------------------
//
// In doubles, the fast paths' tables serve the double build too: the same
// functions, each to a unit or two of 2^-53, with a short correction on
// the table point instead of the series above.

// sin and cos of |x| <= 1.3964 (80 degrees, the table's reach): x = k/256
// + h, |h| <= 2^-9.
// (For a double or for lanes, the double build's batch kernels: F's form
// takes |x| within the table, the double's returns NaN beyond it.)
template <class F>
inline SinCos<F> sincos_double(F x) {
  const F a = magnitude(x);
  const IndexOf<F> k = truncate_index(a * 256 + 0.5);
  const F h = a - to_double(k) * (1.0 / 256), h2 = h * h;
  const F sh = h * h2 * mad(h2, F(1.0 / 120), F(-1.0 / 6));
  const F cm = h2 * mad(h2, F(1.0 / 24), F(-0.5));
  const TrigEntry<F> entry = trig_entry(k);
  const DoubleDouble<F> S = entry.sin, C = entry.cos;
  const F sn = S.hi + mad(C.hi, h, mad(C.hi, sh, mad(S.hi, cm, mad(C.lo, h, S.lo))));
  const F cs = C.hi + mad(-S.hi, h, mad(-S.hi, sh, mad(C.hi, cm, mad(-S.lo, h, C.lo))));
  return {select(x < 0, -sn, sn), cs};
}
inline SinCos<double> sincos(const double &x) {
  if (!(magnitude(x) <= 1.3964)) return {__builtin_nan(""), __builtin_nan("")};
  return sincos_double(x);
}
inline double cos_only(const double &x) { return sincos(x).cos; }

// ln v for 2^-1000 < v < 2^1000: ln v = k ln2 - ln c_i + log1p(m c_i - 1),
// m c_i - 1 exact, |r| <= 2^-7, the series to r^9.
inline double log(const double &v) {
  if (!(v >= 0x1p-1000 && v <= 0x1p1000)) return __builtin_nan("");
  const int k = exponent(v);
  const double m = v * pow2(-k);
  const int i = int((m - 1) * 64);
  const Exact mc = two_prod(m, table::log.c[i]);
  const double r = (mc.s - 1) + mc.e;
  const double p =
      r - r * r *
              (0.5 -
               r * (1.0 / 3 -
                    r * (0.25 -
                         r * (0.2 - r * (1.0 / 6 - r * (1.0 / 7 - r * (0.125 - r * (1.0 / 9))))))));
  const double kd = k;
  const dd c = table::log.minus_log_c[i];
  return kd * constant::ln2.a + (c.hi + (p + (kd * constant::ln2.b + c.lo)));
}

// exp q: q = (64 n + j) ln2/64 + r, |r| <= ln2/128, the series to r^6:
// 2^(j/64) exp(r), and n.
template <class F>
struct ExpDouble {
  F v;
  IndexOf<F> n;
};
template <class F>
inline ExpDouble<F> exp_double(F q) {
  const F kd = nearest_integer(q * (64 * constant::inverse_ln2));
  const ExactPair<F> p = two_prod(kd, F(constant::ln2.a / 64));
  const F r = ((q - p.s) - p.e) - kd * (constant::ln2.b / 64);
  // (Estrin's scheme: t is the head of MTinv's loop, which waits for it.)
  static constexpr double series[] = {1, 1.0 / 2, 1.0 / 6, 1.0 / 24, 1.0 / 120, 1.0 / 720};
  const F er = r * estrin(r, series);
  const IndexOf<F> k = truncate_index(kd);
  const IndexOf<F> j = k & 63;
  const DoubleDouble<F> T = exp2_entry(j);
  return {T.hi + mad(T.hi, er, T.lo), (k - j) >> 6};
}
template <>
inline double exp_any<double>(double q, int extra) {
  const ExpDouble<double> x = exp_double(q);
  const int n = x.n + extra;
  const int half = n / 2;
  return x.v * pow2(half) * pow2(n - half);
}

// atanh x for |x| <= 0.0825 (e sin phi): the series to x^17 (x^19/19 <
// 2^-57 of x), by Horner's rule.
template <class F>
inline F atanh_small_double(F x) {
  const F y = x * x;
  const F p = mad(y, mad(y, mad(y, F(1.0 / 17), F(1.0 / 15)), F(1.0 / 13)), F(1.0 / 11));
  return mad(x * y,
             mad(y, mad(y, mad(y, mad(y, p, F(1.0 / 9)), F(1.0 / 7)), F(1.0 / 5)), F(1.0 / 3)), x);
}
template <>
inline double atanh_small<double>(const double &x) {
  return atanh_small_double(x);
}

// atan z for |z| <= 1: atan(k/256) + atan h, h = (|z| - z_k)/(1 + |z| z_k).
inline double atan_unit(const double &z) {
  const double a = magnitude(z);
  if (!(a <= 1)) return __builtin_nan("");
  const int k = int(a * 256 + 0.5);
  const double zk = k * (1.0 / 256);
  const double h = (a - zk) / (1 + a * zk), h2 = h * h;
  const dd T = table::atan.v[k];
  const double v = T.hi + (h + (h * h2 * (-1.0 / 3 + h2 * (1.0 / 5 - h2 * (1.0 / 7))) + T.lo));
  return z < 0 ? -v : v;
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_FUNCTIONS_HPP
