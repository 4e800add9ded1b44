// MTinv's outputs: the latitude and the longitude.
#ifndef ORVANE_INVERSE_OUTPUTS_HPP
#define ORVANE_INVERSE_OUTPUTS_HPP

#include "exact/rounding.hpp"
#include "numeric/constants.hpp"
#include "numeric/triple_double.hpp"

ORVANE_NAMESPACE_BEGIN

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
template <class F>
inline Value<DoubleDouble<F>> longitude_fast(F easting, F K, F cm) {
  const F y = 1 / K, q = easting * y;
  const ExactPair<F> p = two_prod(q, K);
  const F r = ((easting - p.s) - p.e) * y;
  const ExactPair<F> a = two_prod(q, F(constant::degrees_per_radian.a));
  const F a_lo =
      mad(q, F(constant::degrees_per_radian.b), mad(r, F(constant::degrees_per_radian.a), a.e));
  const ExactPair<F> s = two_sum(a.s, cm);
  // Ordered but where the sum cancels to below 2^50 |a_lo|, whose error
  // is then far inside the size's bound.
  const ExactPair<F> v = fast_two_sum(s.s, s.e + a_lo);
  return {{v.s, v.e}, magnitude(a.s) + magnitude(cm)};
}

inline double longitude_within(double easting, double K, double cm) {
  return correctly_rounded(
      [&] { return longitude_fast(easting, K, cm); },
      [=](auto zero) { return longitude_value<decltype(zero)>(easting, K, cm); }, bound::longitude);
}

// Below this central meridian a tiny easting's angle (under 2^-694 with K
// at least 2^-100) can count; from it on, the angle is below a quarter unit
// of lambda0 and the sum is lambda0 itself, which the plain evaluation
// gives.
constexpr double tiny_sum_meridian = 0x1p-500;

inline double longitude(double easting, double K, double cm) {
  if (moderate(easting) && magnitude(cm) <= huge && moderate_scale(K)) {
    return longitude_within(easting, K, cm);
  }
  if (easting != 0 && magnitude(easting) < tiny && magnitude(cm) < tiny_sum_meridian &&
      moderate_scale(K)) {
    // Both terms scale: lambda0 stays below 2^100.
    const double e = easting * tiny_scale_up, m = cm * tiny_scale_up;
    return scaled_back(longitude_within(e, K, m),
                       [=](auto zero) { return longitude_value<decltype(zero)>(e, K, m); });
  }
  if (easting - easting == 0 && cm - cm == 0 && magnitude(easting) >= tiny && moderate_scale(K)) {
    // Beyond 2^800: both terms scaled down.
    return longitude_within(easting * tiny_scale_down, K, cm * tiny_scale_down) * tiny_scale_up;
  }
  // Zero, non-finite, beyond the reach, or lambda0 itself: the plain
  // evaluation.
  return easting / K * constant::degrees_per_radian.a + cm;
}

ORVANE_NAMESPACE_END

#endif  // ORVANE_INVERSE_OUTPUTS_HPP
