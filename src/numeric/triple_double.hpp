// Triple-double numbers (td), the accurate path's: about 2^-150 of the value
// (sums of the partial products with the error terms below 2^-159
// dropped, then renormalised); and Number<T>, the one interface through
// which a formula written as a template takes a double, a dd or a td.
#ifndef ORVANE_TRIPLE_DOUBLE_HPP
#define ORVANE_TRIPLE_DOUBLE_HPP

#include "numeric/double_double.hpp"

ORVANE_NAMESPACE_BEGIN

struct td {
  double a, b, c;
};

// Three doubles summed into non-overlapping form, largest first.
constexpr td renormalize(double a, double b, double c) {
  const Exact u = two_sum(b, c);
  const Exact v = two_sum(a, u.s);
  const Exact w = two_sum(v.e, u.e);
  const Exact x = fast_two_sum(v.s, w.s);
  const Exact y = fast_two_sum(x.e, w.e);
  return {x.s, y.s, y.e};
}

constexpr td operator-(const td &x) { return {-x.a, -x.b, -x.c}; }
constexpr td operator+(const td &x, const td &y) {
  const Exact s0 = two_sum(x.a, y.a), s1 = two_sum(x.b, y.b);
  const Exact m = two_sum(s1.s, s0.e);
  return renormalize(s0.s, m.s, (x.c + y.c) + (s1.e + m.e));
}
constexpr td operator-(const td &x, const td &y) { return x + -y; }
constexpr td operator+(const td &x, double y) { return x + td{y, 0, 0}; }
constexpr td operator-(const td &x, double y) { return x + td{-y, 0, 0}; }
constexpr td operator*(const td &x, const td &y) {
  const Exact p0 = two_prod(x.a, y.a), p1 = two_prod(x.a, y.b), p2 = two_prod(x.b, y.a);
  const double low = ((x.a * y.c + x.b * y.b) + x.c * y.a) + (p1.e + p2.e);
  const Exact m1 = two_sum(p1.s, p2.s), m2 = two_sum(m1.s, p0.e);
  return renormalize(p0.s, m2.s, (m1.e + m2.e) + low);
}
constexpr td operator*(const td &x, double y) {
  const Exact p0 = two_prod(x.a, y), p1 = two_prod(x.b, y);
  const Exact m = two_sum(p1.s, p0.e);
  return renormalize(p0.s, m.s, (x.c * y + p1.e) + m.e);
}
// Long division: three double quotient digits, each from the remainder.
constexpr td operator/(const td &x, const td &y) {
  const double q0 = x.a / y.a;
  const td r1 = x - y * q0;
  const double q1 = r1.a / y.a;
  const td r2 = r1 - y * q1;
  const double q2 = r2.a / y.a;
  return renormalize(q0, q1, q2);
}
// Two Newton steps from the double root, the second in td.
inline td root(const td &x) {
  const dd s = root(dd{x.a, x.b});
  const td st{s.hi, s.lo, 0};
  const td r = x - st * st;
  return st + td{r.a / (2 * s.hi), 0, 0};
}

// ---- one interface for the three types -----------------------------------

template <class T>
struct Number;
template <>
struct Number<double> {
  static double of(double x) { return x; }
  static double of(const Constant &k) { return k.a; }
  static double sum(double a, double b) { return a + b; }
  static double product(double a, double b) { return a * b; }
  static double lead(double x) { return x; }
  static double scale(double x, double p) { return x * p; }
};
template <>
struct Number<dd> {
  static dd of(double x) { return {x, 0}; }
  static dd of(const Constant &k) { return {k.a, k.b}; }
  static dd sum(double a, double b) {
    const Exact s = two_sum(a, b);
    return {s.s, s.e};
  }
  static dd product(double a, double b) {
    const Exact p = two_prod(a, b);
    return {p.s, p.e};
  }
  static double lead(const dd &x) { return x.hi; }
  static dd scale(const dd &x, double p) { return {x.hi * p, x.lo * p}; }
};
template <>
struct Number<td> {
  static td of(double x) { return {x, 0, 0}; }
  static td of(const Constant &k) { return {k.a, k.b, k.c}; }
  static td sum(double a, double b) {
    const Exact s = two_sum(a, b);
    return {s.s, s.e, 0};
  }
  static td product(double a, double b) {
    const Exact p = two_prod(a, b);
    return {p.s, p.e, 0};
  }
  static double lead(const td &x) { return x.a; }
  static td scale(const td &x, double p) { return {x.a * p, x.b * p, x.c * p}; }
};

template <class T>
T of(double x) {
  return Number<T>::of(x);
}
template <class T>
T of(const Constant &k) {
  return Number<T>::of(k);
}
template <class T>
double lead(const T &x) {
  return Number<T>::lead(x);
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_TRIPLE_DOUBLE_HPP
