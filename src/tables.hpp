// The fast paths' tables, built by the compiler in td arithmetic (about
// 2^-150) from exact table points, and stored as dd: each entry is the
// nearest pair of doubles to its value, to about 2^-106. The series here
// run to far more terms than their arguments need; they serve only the
// tables. The test Tables.AgreeWithMpfr checks every entry.
#ifndef ORVANE_TABLES_HPP
#define ORVANE_TABLES_HPP

#include "arith.hpp"
#include "constants.hpp"

ORVANE_NAMESPACE_BEGIN
namespace table {

// sum c[k] x^k over the first n coefficients of a series, in td.
constexpr td horner(const td &x, const constant::Series &s, int n) {
  td p{s.c[n - 1].a, s.c[n - 1].b, s.c[n - 1].c};
  for (int i = n - 2; i >= 0; --i) p = p * x + td{s.c[i].a, s.c[i].b, s.c[i].c};
  return p;
}

constexpr td sin_td(const td &t) { return t * horner(t * t, constant::sin_series, 21); }
constexpr td cos_td(const td &t) { return horner(t * t, constant::cos_series, 21); }
constexpr td sin_td(double x) { return sin_td(td{x, 0, 0}); }
constexpr td cos_td(double x) { return cos_td(td{x, 0, 0}); }
// atan x for 0 <= x <= 1: the series up to 1/4 (x^2 <= 2^-4 per term);
// up to 1/2 from atan(1/4) + atan((x - 1/4)/(1 + x/4)), whose argument is
// below 0.24; beyond, pi/4 - atan((1 - x)/(1 + x)), whose argument is
// below 1/3.
constexpr td atan_series_td(const td &t) { return t * horner(t * t, constant::atan_series, 42); }
constexpr td atan_td(double x) {
  if (x <= 0.25) return atan_series_td(td{x, 0, 0});
  if (x <= 0.5) {
    const td h = td{x - 0.25, 0, 0} / td{1 + x * 0.25, 0, 0};
    return atan_series_td(td{0.25, 0, 0}) + atan_series_td(h);
  }
  const td z = td{1 - x, 0, 0} / td{1 + x, 0, 0};
  const td quarter_pi = td{constant::half_pi.a, constant::half_pi.b, constant::half_pi.c} * 0.5;
  return quarter_pi - atan_series_td(z);
}
// exp x for |x| <= 0.7.
constexpr td exp_td(const td &x) { return horner(x, constant::exp_series, 42); }
// ln x for 1/2 <= x <= 2: 2 atanh((x - 1)/(x + 1)), the quotient within 1/3.
constexpr td log_td(double x) {
  const Exact den = two_sum(x, 1);
  const td z = td{x - 1, 0, 0} / td{den.s, den.e, 0};
  return z * horner(z * z, constant::atanh_series, 42) * 2.0;
}

constexpr dd to_dd(const td &x) {
  const Exact s = fast_two_sum(x.a, x.b + x.c);
  return {s.s, s.e};
}

// sin and cos of k/256, k = 0 .. 357 (to 1.3964, 80 degrees: the
// isometric table's reach, so that MT's sine shares its table point).
constexpr int trig_points = 358;
struct Trig {
  dd sin[trig_points], cos[trig_points];
};
constexpr Trig make_trig() {
  Trig t{};
  for (int k = 0; k < trig_points; ++k) {
    t.sin[k] = to_dd(sin_td(k / 256.0));
    t.cos[k] = to_dd(cos_td(k / 256.0));
  }
  return t;
}
inline constexpr Trig trig = make_trig();

// sin and cos of k/4 degrees (k pi'/720, pi'/180 to td), k = 0 .. 320 (to
// 80 degrees): C0's table, whose points are whole quarter degrees so that
// the reduction of a standard parallel is exact in degrees and needs no
// product ahead of the table's index.
constexpr int degree_points = 321;
struct Degrees {
  dd sin[degree_points], cos[degree_points];
};
constexpr Degrees make_degrees() {
  Degrees t{};
  const td per_degree{constant::radians_per_degree.a, constant::radians_per_degree.b,
                      constant::radians_per_degree.c};
  for (int k = 0; k < degree_points; ++k) {
    const td x = per_degree * (k * 0.25);
    t.sin[k] = to_dd(sin_td(x));
    t.cos[k] = to_dd(cos_td(x));
  }
  return t;
}
inline constexpr Degrees degrees = make_degrees();

// atan(k/256), k = 0 .. 256.
constexpr int atan_points = 257;
struct Atan {
  dd v[atan_points];
};
constexpr Atan make_atan() {
  Atan t{};
  for (int k = 0; k < atan_points; ++k) t.v[k] = to_dd(atan_td(k / 256.0));
  return t;
}
inline constexpr Atan atan = make_atan();

// delta + 2 atan(k/256) and delta - 2 atan(k/256), k = 0 .. 256: MTinv's
// latitude pi'/2 - 2 atan(w) at the table points of (1 - w)/(1 + w), for w
// below and above 1 (delta = pi'/2 - pi/2).
struct Latitudes {
  dd below[atan_points], above[atan_points];
};
constexpr Latitudes make_latitudes() {
  Latitudes t{};
  const td delta{constant::delta.a, constant::delta.b, constant::delta.c};
  for (int k = 0; k < atan_points; ++k) {
    const td twice = atan_td(k / 256.0) * 2.0;
    t.below[k] = to_dd(delta + twice);
    t.above[k] = to_dd(delta - twice);
  }
  return t;
}
inline constexpr Latitudes latitudes = make_latitudes();

// 2^(j/64), j = 0 .. 63, as exp(j ln2/64).
constexpr int exp_points = 64;
struct Exp2 {
  dd v[exp_points];
};
constexpr Exp2 make_exp2() {
  Exp2 t{};
  const td ln2{constant::ln2.a, constant::ln2.b, constant::ln2.c};
  for (int j = 0; j < exp_points; ++j) t.v[j] = to_dd(exp_td(ln2 * (j / 64.0)));
  return t;
}
inline constexpr Exp2 exp2 = make_exp2();

// ln y for a td y between 2^-8 and 2^8: halved or doubled into
// [sqrt(1/2), sqrt(2)], then 2 atanh((y - 1)/(y + 1)), the quotient within
// 0.172.
constexpr td log_of_td(td y) {
  int k = 0;
  while (y.a > 1.4142135623730951) {
    y = y * 0.5;
    ++k;
  }
  while (y.a < 0.7071067811865476) {
    y = y * 2.0;
    --k;
  }
  const td z = (y - 1.0) / (y + 1.0);
  const td ln2{constant::ln2.a, constant::ln2.b, constant::ln2.c};
  return ln2 * double(k) + z * horner(z * z, constant::atanh_series, 42) * 2.0;
}

// atanh(k/256), k = 0 .. 184 (to 0.72), as ln((1 + x)/(1 - x))/2 (1 +- x
// exact).
constexpr int atanh_points = 185;
struct Atanh {
  dd v[atanh_points];
};
constexpr Atanh make_atanh() {
  Atanh t{};
  for (int k = 0; k < atanh_points; ++k) {
    const double x = k / 256.0;
    t.v[k] = to_dd(log_of_td(td{1 + x, 0, 0} / td{1 - x, 0, 0}) * 0.5);
  }
  return t;
}
inline constexpr Atanh atanh = make_atanh();

// For the logarithm of m in [1, 2): c_i, a double near 1/(1 + (i + 1/2)/64)
// (any double serves: m c_i - 1 is formed exactly), and -ln c_i.
constexpr int log_points = 64;
struct Log {
  double c[log_points];
  dd minus_log_c[log_points];
};
constexpr Log make_log() {
  Log t{};
  for (int i = 0; i < log_points; ++i) {
    t.c[i] = 1 / (1 + (i + 0.5) / 64);
    t.minus_log_c[i] = to_dd(-log_td(t.c[i]));
  }
  return t;
}
inline constexpr Log log = make_log();

// The Gudermannian gd(x) = 2 atan(e^x) - pi/2 and its derivative sech x,
// with tanh x, at x = k/64, k = 0 .. 256 (to 4): from E = e^x, formed as
// e^(1/64) to the k-th power (k products, 2^-145), sech = 2E/(E^2 + 1),
// tanh = (E^2 - 1)/(E^2 + 1), and gd = 2 atan(tanh(x/2)) = 2 atan((E -
// 1)/(E + 1)). One table per column: each is one evaluation for the
// compiler, whose step count is bounded.
constexpr int gd_points = 257;
struct GdColumn {
  dd v[gd_points];
};
// atan z for a td 0 <= z <= 1: atan(c) + atan(h), h = (z - c)/(1 + z c)
// within 2^-9 for the point c = k/256 nearest z, so that ten terms of the
// series reach 2^-190.
constexpr td atan_of_td(const td &z) {
  const double c = double(int(z.a * 256 + 0.5)) / 256;
  const td h = (z - c) / (z * c + 1.0);
  return atan_td(c) + h * horner(h * h, constant::atan_series, 10);
}
enum class GdOf { gd, sech, tanh };
constexpr GdColumn make_gd(GdOf column) {
  GdColumn t{};
  const td step = exp_td(td{1.0 / 64, 0, 0});
  td E{1, 0, 0};
  for (int k = 0; k < gd_points; ++k) {
    const td E2 = E * E, den = E2 + 1.0;
    if (column == GdOf::sech) t.v[k] = to_dd(E * 2.0 / den);
    if (column == GdOf::tanh) t.v[k] = to_dd((E2 - 1.0) / den);
    if (column == GdOf::gd) t.v[k] = to_dd(atan_of_td((E - 1.0) / (E + 1.0)) * 2.0);
    E = E * step;
  }
  return t;
}
struct Gd {
  GdColumn gd, sech, tanh;
};
inline constexpr Gd gd = {make_gd(GdOf::gd), make_gd(GdOf::sech), make_gd(GdOf::tanh)};

// The isometric latitude of the sphere gd^-1(x) = atanh(sin x), its
// derivative sec x, and tan x, at x = k/256, k = 0 .. 357 (to 1.3964, past
// 80 degrees): from sin and cos of x by their series, gd^-1 = ln((1 + sin)/
// (1 - sin))/2. One table per column, as for gd.
constexpr int isometric_points = 358;
enum class IsometricOf { n1, sec, tan };
struct IsometricColumn {
  dd v[isometric_points];
};
constexpr IsometricColumn make_isometric(IsometricOf column) {
  IsometricColumn t{};
  for (int k = 0; k < isometric_points; ++k) {
    const td s = sin_td(k / 256.0), c = cos_td(k / 256.0);
    if (column == IsometricOf::sec) t.v[k] = to_dd(td{1, 0, 0} / c);
    if (column == IsometricOf::tan) t.v[k] = to_dd(s / c);
    if (column == IsometricOf::n1) t.v[k] = to_dd(log_of_td((s + 1.0) / (-s + 1.0)) * 0.5);
  }
  return t;
}
struct Isometric {
  IsometricColumn n1, sec, tan;
};
inline constexpr Isometric isometric = {make_isometric(IsometricOf::n1),
                                        make_isometric(IsometricOf::sec),
                                        make_isometric(IsometricOf::tan)};

// The Taylor coefficients of fast.hpp's series for gd and gd^-1 beyond
// their h^2 terms, g_n = P_(n-2)(T)/n! and Q_(n-2)(T)/n! for n = 3 .. 10
// (gd's stops at n = 9), in doubles from each point's T: formed once here
// rather than at every call. One row of eight per point: one cache line.
struct Taylor {
  double g[8];  // g3 .. g10
};
constexpr Taylor gd_taylor(double c) {
  const double c2 = c * c, c4 = c2 * c2, c6 = c4 * c2;
  const double p2 = 2 * c2 - 1, p3 = c * (5 - 6 * c2), p4 = 5 - 28 * c2 + 24 * c4,
               p5 = c * (-61 + 180 * c2 - 120 * c4), p6 = -61 + 662 * c2 - 1320 * c4 + 720 * c6,
               p7 = c * (1385 - 7266 * c2 + 10920 * c4 - 5040 * c6),
               p8 = 1385 - 24568 * c2 + 83664 * c4 - 100800 * c6 + 40320 * (c4 * c4);
  return {{p2 * (1.0 / 6), p3 * (1.0 / 24), p4 * (1.0 / 120), p5 * (1.0 / 720), p6 * (1.0 / 5040),
           p7 * (1.0 / 40320), p8 * (1.0 / 362880), 0}};
}
constexpr Taylor isometric_taylor(double c) {
  const double c2 = c * c, c4 = c2 * c2, c6 = c4 * c2, c8 = c4 * c4;
  const double q2 = 2 * c2 + 1, q3 = c * (5 + 6 * c2), q4 = 5 + 28 * c2 + 24 * c4,
               q5 = c * (61 + 180 * c2 + 120 * c4), q6 = 61 + 662 * c2 + 1320 * c4 + 720 * c6,
               q7 = c * (1385 + 7266 * c2 + 10920 * c4 + 5040 * c6),
               q8 = 1385 + 24568 * c2 + 83664 * c4 + 100800 * c6 + 40320 * c8,
               q9 = c * (50521 + 408360 * c2 + 1023120 * c4 + 1028160 * c6 + 362880 * c8);
  return {{q2 * (1.0 / 6), q3 * (1.0 / 24), q4 * (1.0 / 120), q5 * (1.0 / 720), q6 * (1.0 / 5040),
           q7 * (1.0 / 40320), q8 * (1.0 / 362880), q9 * (1.0 / 3628800)}};
}
// The rows of one series, from the table's column of T at its points.
template <int N>
struct TaylorRows {
  Taylor row[N];
};
template <int N, class Column>
constexpr TaylorRows<N> make_taylor(const Column &T, Taylor (*coefficients)(double)) {
  TaylorRows<N> t{};
  for (int k = 0; k < N; ++k) t.row[k] = coefficients(T.v[k].hi);
  return t;
}
inline constexpr TaylorRows<gd_points> gd_series = make_taylor<gd_points>(gd.tanh, gd_taylor);
inline constexpr TaylorRows<isometric_points> isometric_series =
    make_taylor<isometric_points>(isometric.tan, isometric_taylor);

}  // namespace table
ORVANE_NAMESPACE_END

#endif  // ORVANE_TABLES_HPP
