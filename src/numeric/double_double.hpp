// Double-double numbers (dd): a value as the unevaluated sum hi + lo of two
// doubles, |lo| <= half a unit of hi, to about 2^-104 of itself (the
// "accurate" algorithms of Joldes, Muller and Popescu, 2017, for + and *;
// one Newton step for / and root). Written once over F, as the
// error-free transformations are: dd is the double form,
// DoubleDouble<Lanes> the batch kernels'.
#ifndef ORVANE_DOUBLE_DOUBLE_HPP
#define ORVANE_DOUBLE_DOUBLE_HPP

#include "numeric/arith.hpp"

ORVANE_NAMESPACE_BEGIN

// (As the error-free transformations, written once over F: dd is the
// double form, DoubleDouble<Lanes> the batch kernels'.)
template <class F>
struct DoubleDouble {
  F hi, lo;
};
using dd = DoubleDouble<double>;
// The second operand of a mixed operation takes its type from the first,
// so that a double (or an int) converts to it.
template <class T>
struct Identity {
  using type = T;
};
template <class T>
using NotDeduced = typename Identity<T>::type;

template <class F>
inline DoubleDouble<F> operator-(const DoubleDouble<F> &x) {
  return {-x.hi, -x.lo};
}
template <class F>
inline DoubleDouble<F> operator+(const DoubleDouble<F> &x, const DoubleDouble<F> &y) {
  const ExactPair<F> s = two_sum_of(x.hi, y.hi), t = two_sum_of(x.lo, y.lo);
  const ExactPair<F> u = fast_two_sum_of(s.s, s.e + t.s);
  const ExactPair<F> v = fast_two_sum_of(u.s, u.e + t.e);
  return {v.s, v.e};
}
template <class F>
inline DoubleDouble<F> operator+(const DoubleDouble<F> &x, NotDeduced<F> y) {
  const ExactPair<F> s = two_sum_of(x.hi, y);
  const ExactPair<F> u = fast_two_sum_of(s.s, s.e + x.lo);
  return {u.s, u.e};
}
template <class F>
inline DoubleDouble<F> operator-(const DoubleDouble<F> &x, const DoubleDouble<F> &y) {
  return x + -y;
}
template <class F>
inline DoubleDouble<F> operator-(const DoubleDouble<F> &x, NotDeduced<F> y) {
  return x + -y;
}
template <class F>
inline DoubleDouble<F> operator*(const DoubleDouble<F> &x, const DoubleDouble<F> &y) {
  const ExactPair<F> p = two_prod_of(x.hi, y.hi);
  const ExactPair<F> u = fast_two_sum_of(p.s, p.e + mad_of(x.hi, y.lo, x.lo * y.hi));
  return {u.s, u.e};
}
template <class F>
inline DoubleDouble<F> operator*(const DoubleDouble<F> &x, NotDeduced<F> y) {
  const ExactPair<F> p = two_prod_of(x.hi, y);
  const ExactPair<F> u = fast_two_sum_of(p.s, mad_of(x.lo, y, p.e));
  return {u.s, u.e};
}
// One correction of the double quotient: q + (x - q y)/y.
template <class F>
inline DoubleDouble<F> operator/(const DoubleDouble<F> &x, const DoubleDouble<F> &y) {
  const F q = x.hi / y.hi;
  const DoubleDouble<F> r = x - y * q;
  const ExactPair<F> u = fast_two_sum_of(q, r.hi / y.hi);
  return {u.s, u.e};
}
// n/d given y = 1/d.hi (formed once where one divisor serves two
// quotients, or alongside other work): the double quotient and one
// correction from its remainder, which two_prod makes exact; to about
// 2^-104 of n/d.
template <class F>
inline DoubleDouble<F> quotient(const DoubleDouble<F> &n, const DoubleDouble<F> &d,
                                NotDeduced<F> y) {
  const F q0 = n.hi * y;
  const ExactPair<F> p = two_prod_of(q0, d.hi);
  const ExactPair<F> q = fast_two_sum_of(q0, mad_of(-q0, d.lo, ((n.hi - p.s) - p.e) + n.lo) * y);
  return {q.s, q.e};
}
inline dd quotient(const dd &n, const dd &d, double y) { return quotient<double>(n, d, y); }
// One Newton step from the double root: s + (x - s^2)/(2 s).
inline dd root(const dd &x) {
  const double s = root(x.hi);
  const Exact sq = two_prod(s, s);
  const double r = ((x.hi - sq.s) - sq.e) + x.lo;
  const Exact u = fast_two_sum(s, r / (2 * s));
  return {u.s, u.e};
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_DOUBLE_DOUBLE_HPP
