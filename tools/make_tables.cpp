// Writes src/tables.inc, the fast paths' tables as hex doubles:
//
//   make_tables > src/tables.inc
//
// Each entry is computed here once, in td arithmetic (about 2^-150) from
// its exact table point, and rounded to the nearest pair of doubles; the
// series run to far more terms than their arguments need. The test
// tables_up_to_date runs this and compares its output with the committed
// file; Tables.AgreeWithMpfr checks every entry against MPFR. Build it
// without contraction into FMA (as the tests are): the td steps are the
// roundings written.
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>

#include "numeric/arith.hpp"
#include "numeric/constants.hpp"
#include "numeric/table_layout.hpp"

namespace orvane {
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
Trig make_trig() {
  Trig t{};
  for (int k = 0; k < trig_points; ++k) {
    t.sin[k] = to_dd(sin_td(k / 256.0));
    t.cos[k] = to_dd(cos_td(k / 256.0));
  }
  return t;
}

// sin and cos of k/4 degrees (k pi'/720, pi'/180 to td), k = 0 .. 320 (to
// 80 degrees): C0's table, whose points are whole quarter degrees so that
// the reduction of a standard parallel is exact in degrees and needs no
// product ahead of the table's index.
Degrees make_degrees() {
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

// atan(k/256), k = 0 .. 256.
Atan make_atan() {
  Atan t{};
  for (int k = 0; k < atan_points; ++k) t.v[k] = to_dd(atan_td(k / 256.0));
  return t;
}

// delta + 2 atan(k/256) and delta - 2 atan(k/256), k = 0 .. 256: MTinv's
// latitude pi'/2 - 2 atan(w) at the table points of (1 - w)/(1 + w), for w
// below and above 1 (delta = pi'/2 - pi/2).
Latitudes make_latitudes() {
  Latitudes t{};
  const td delta{constant::delta.a, constant::delta.b, constant::delta.c};
  for (int k = 0; k < atan_points; ++k) {
    const td twice = atan_td(k / 256.0) * 2.0;
    t.below[k] = to_dd(delta + twice);
    t.above[k] = to_dd(delta - twice);
  }
  return t;
}

// 2^(j/64), j = 0 .. 63, as exp(j ln2/64).
Exp2 make_exp2() {
  Exp2 t{};
  const td ln2{constant::ln2.a, constant::ln2.b, constant::ln2.c};
  for (int j = 0; j < exp_points; ++j) t.v[j] = to_dd(exp_td(ln2 * (j / 64.0)));
  return t;
}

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

// For the logarithm of m in [1, 2): c_i, a double near 1/(1 + (i + 1/2)/64)
// (any double serves: m c_i - 1 is formed exactly), and -ln c_i.
Log make_log() {
  Log t{};
  for (int i = 0; i < log_points; ++i) {
    t.c[i] = 1 / (1 + (i + 0.5) / 64);
    t.minus_log_c[i] = to_dd(-log_td(t.c[i]));
  }
  return t;
}

// The Gudermannian gd(x) = 2 atan(e^x) - pi/2 and its derivative sech x,
// with tanh x, at x = k/64, k = 0 .. 256 (to 4): from E = e^x, formed as
// e^(1/64) to the k-th power (k products, 2^-145), sech = 2E/(E^2 + 1),
// tanh = (E^2 - 1)/(E^2 + 1), and gd = 2 atan(tanh(x/2)) = 2 atan((E -
// 1)/(E + 1)). One table per column: each is one evaluation for the
// compiler, whose step count is bounded.
// atan z for a td 0 <= z <= 1: atan(c) + atan(h), h = (z - c)/(1 + z c)
// within 2^-9 for the point c = k/256 nearest z, so that ten terms of the
// series reach 2^-190.
constexpr td atan_of_td(const td &z) {
  const double c = double(int(z.a * 256 + 0.5)) / 256;
  const td h = (z - c) / (z * c + 1.0);
  return atan_td(c) + h * horner(h * h, constant::atan_series, 10);
}
enum class GdOf { gd, sech, tanh };
GdColumn make_gd(GdOf column) {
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

// The isometric latitude of the sphere gd^-1(x) = atanh(sin x), its
// derivative sec x, and tan x, at x = k/256, k = 0 .. 357 (to 1.3964, past
// 80 degrees): from sin and cos of x by their series, gd^-1 = ln((1 + sin)/
// (1 - sin))/2. One table per column, as for gd.
enum class IsometricOf { n1, sec, tan };
IsometricColumn make_isometric(IsometricOf column) {
  IsometricColumn t{};
  for (int k = 0; k < isometric_points; ++k) {
    const td s = sin_td(k / 256.0), c = cos_td(k / 256.0);
    if (column == IsometricOf::sec) t.v[k] = to_dd(td{1, 0, 0} / c);
    if (column == IsometricOf::tan) t.v[k] = to_dd(s / c);
    if (column == IsometricOf::n1) t.v[k] = to_dd(log_of_td((s + 1.0) / (-s + 1.0)) * 0.5);
  }
  return t;
}

// The rows of one series, from the table's column of T at its points.
template <int N, class Column>
TaylorRows<N> make_taylor(const Column &T, Taylor (*coefficients)(double)) {
  TaylorRows<N> t{};
  for (int k = 0; k < N; ++k) t.row[k] = coefficients(T.v[k].hi);
  return t;
}

}  // namespace table
}  // namespace orvane

namespace {

using orvane::dd;
namespace table = orvane::table;

void number(double x) { std::printf("%a", x); }

void pair(const dd &x) {
  std::printf("{");
  number(x.hi);
  std::printf(", ");
  number(x.lo);
  std::printf("}");
}

// n entries, four to a line.
template <class T, class Put>
void list(const T *v, int n, Put put) {
  std::printf("{");
  for (int i = 0; i < n; ++i) {
    std::printf(i % 4 == 0 ? "\n    " : " ");
    put(v[i]);
    if (i + 1 < n) std::printf(",");
  }
  std::printf("}");
}

void pairs(const dd *v, int n) { list(v, n, pair); }
void numbers(const double *v, int n) { list(v, n, number); }

void column(const dd *v, int n) {
  std::printf("{");
  pairs(v, n);
  std::printf("}");
}

template <int N>
void rows(const table::TaylorRows<N> &t) {
  std::printf("{{");
  for (int k = 0; k < N; ++k) {
    std::printf("\n    {{");
    for (int i = 0; i < 8; ++i) {
      if (i) std::printf(", ");
      number(t.row[k].g[i]);
    }
    std::printf("}}%s", k + 1 < N ? "," : "");
  }
  std::printf("}}");
}

// One table: its comment line, its declaration, and its members' lists
// joined into one initializer.
void table_of(const std::string &comment, const char *declaration,
              std::initializer_list<std::function<void()>> members) {
  std::printf("\n// %s\ninline constexpr %s = {", comment.c_str(), declaration);
  const char *separator = "";
  for (const auto &member : members) {
    std::printf("%s", separator);
    member();
    separator = ",\n";
  }
  std::printf("};\n");
}

// "k = 0 .. n - 1." for a comment.
std::string points(const char *k, int n) {
  return std::string(k) + " = 0 .. " + std::to_string(n - 1) + ".";
}

}  // namespace

int main() {
  using table::atan_points, table::gd_points, table::isometric_points;
  std::printf("// Written by tools/make_tables.cpp: do not edit.\n");
  const table::Trig trig = table::make_trig();
  table_of(
      "sin and cos of k/256, " + points("k", table::trig_points), "Trig trig",
      {[&] { pairs(trig.sin, table::trig_points); }, [&] { pairs(trig.cos, table::trig_points); }});
  const table::Degrees degrees = table::make_degrees();
  table_of("sin and cos of k/4 degrees, " + points("k", table::degree_points), "Degrees degrees",
           {[&] { pairs(degrees.sin, table::degree_points); },
            [&] { pairs(degrees.cos, table::degree_points); }});
  const table::Atan atan = table::make_atan();
  table_of("atan(k/256), " + points("k", atan_points), "Atan atan",
           {[&] { pairs(atan.v, atan_points); }});
  const table::Latitudes latitudes = table::make_latitudes();
  table_of(
      "delta + 2 atan(k/256) and delta - 2 atan(k/256), " + points("k", atan_points),
      "Latitudes latitudes",
      {[&] { pairs(latitudes.below, atan_points); }, [&] { pairs(latitudes.above, atan_points); }});
  const table::Exp2 exp2 = table::make_exp2();
  table_of("2^(j/64), " + points("j", table::exp_points), "Exp2 exp2",
           {[&] { pairs(exp2.v, table::exp_points); }});
  const table::Log log = table::make_log();
  table_of("c_i near 1/(1 + (i + 1/2)/64) and -ln c_i, " + points("i", table::log_points),
           "Log log",
           {[&] { numbers(log.c, table::log_points); },
            [&] { pairs(log.minus_log_c, table::log_points); }});
  const table::GdColumn gd[3] = {table::make_gd(table::GdOf::gd), table::make_gd(table::GdOf::sech),
                                 table::make_gd(table::GdOf::tanh)};
  table_of("gd(k/64), sech(k/64) and tanh(k/64), " + points("k", gd_points), "Gd gd",
           {[&] { column(gd[0].v, gd_points); }, [&] { column(gd[1].v, gd_points); },
            [&] { column(gd[2].v, gd_points); }});
  const table::IsometricColumn isometric[3] = {table::make_isometric(table::IsometricOf::n1),
                                               table::make_isometric(table::IsometricOf::sec),
                                               table::make_isometric(table::IsometricOf::tan)};
  table_of("atanh(sin x), sec x and tan x at x = k/256, " + points("k", isometric_points),
           "Isometric isometric",
           {[&] { column(isometric[0].v, isometric_points); },
            [&] { column(isometric[1].v, isometric_points); },
            [&] { column(isometric[2].v, isometric_points); }});

  table::GdColumn tanh = gd[2];
  std::printf("\n// gd's Taylor coefficients g3 .. g9 at x = k/64, from tanh(k/64).\n");
  std::printf("inline constexpr TaylorRows<gd_points> gd_series = ");
  rows(table::make_taylor<table::gd_points>(tanh, table::gd_taylor));
  std::printf(";\n");
  std::printf("\n// gd^-1's Taylor coefficients g3 .. g10 at x = k/256, from tan(k/256).\n");
  std::printf("inline constexpr TaylorRows<isometric_points> isometric_series = ");
  rows(table::make_taylor<table::isometric_points>(isometric[2], table::isometric_taylor));
  std::printf(";\n");
  return 0;
}
