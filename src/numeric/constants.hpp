// The constants of the definition and of the functions, each to 159 bits.
//
// The definition's own constants are decimals held to a 64-bit
// significand: pi' = 3.1415926536, pi'/4, pi'/2 and the loop's 1e-8. Each
// is exactly a double pair. The others are the real values that the
// arithmetic needs around them (pi/2, pi'/180, 180/pi', ln 2, and the
// excess of pi'/2 over pi/2 with its sine and cosine), rounded to three
// doubles from 600-bit MPFR; the test Constants.AgreeWithMpfr recomputes
// every one of them. The series coefficients are built by the compiler in
// td arithmetic from exact integers, and checked the same way.
#ifndef ORVANE_CONSTANTS_HPP
#define ORVANE_CONSTANTS_HPP

#include "numeric/triple_double.hpp"

ORVANE_NAMESPACE_BEGIN
namespace constant {

// pi' rounded to 64 bits, and its half (pi'/4 is a quarter of it, exactly).
constexpr Constant pi_p = {0x1.921fb544486ep+1, -0x1.2p-54, 0};
constexpr Constant half_pi_p = {0x1.921fb544486ep+0, -0x1.2p-55, 0};
// 1e-8 rounded to 64 bits: MTinv's tolerance between two passes, radians.
constexpr Constant tolerance = {0x1.5798ee2308c3ap-27, -0x1.03p-82, 0};

// pi/2.
constexpr Constant half_pi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54, -0x1.f1976b7ed8fbcp-110};
// pi'/180 and 180/pi', the conversions of the definition.
constexpr Constant radians_per_degree = {0x1.1df46a252dd11p-6, -0x1.1111111111111p-63,
                                         -0x1.1111111111111p-119};
constexpr Constant degrees_per_radian = {0x1.ca5dc1a635ba2p+5, -0x1.b1c1b5ca3dc86p-49,
                                         -0x1.ea3cc01ca995cp-103};
// delta = pi'/2 - pi/2 = 5.1e-12: how far the definition's right angle
// lies past the true one. Every formula that starts at pi'/4 or pi'/2 is
// written around pi/4 or pi/2 and delta, where the cancellation near the
// equator and the poles happens exactly.
constexpr Constant delta = {0x1.671e559d9ccecp-38, -0x1.701b839a25205p-92, 0x1.8fbbacc19c5ffp-146};
constexpr Constant cos_delta = {0x1p+0, -0x1.f7c617b83b5eap-77, 0x1.80c42006ebf8ap-131};
constexpr Constant sin_delta = {0x1.671e559d9ccecp-38, -0x1.701b857146c8fp-92,
                                0x1.6edf0fd03d53bp-147};
// ln 2, and its reciprocal to a double (only to choose the reduction).
constexpr Constant ln2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56, 0x1.7b57a079a1934p-111};
constexpr double inverse_ln2 = 0x1.71547652b82fep+0;

// ---- series coefficients -------------------------------------------------

constexpr int max_terms = 42;
struct Series {
  Constant c[max_terms];
};

constexpr Constant to_constant(const td &x) { return {x.a, x.b, x.c}; }

// 1/k!, with every other one negated for sin and cos.
constexpr Series factorials(int first, int step, bool alternate) {
  Series s{};
  td f{1, 0, 0};
  int k = 0, n = 0;
  while (n < max_terms) {
    if (k >= first && (k - first) % step == 0) {
      s.c[n] = to_constant(alternate && n % 2 ? -f : f);
      ++n;
    }
    ++k;
    f = f / td{double(k), 0, 0};
  }
  return s;
}

// 1/(2n + 1), alternating for atan.
constexpr Series odd_reciprocals(bool alternate) {
  Series s{};
  for (int n = 0; n < max_terms; ++n) {
    const td r = td{1, 0, 0} / td{double(2 * n + 1), 0, 0};
    s.c[n] = to_constant(alternate && n % 2 ? -r : r);
  }
  return s;
}

// sin x = x sum sin_series[n] x^2n, cos x = sum cos_series[n] x^2n,
// exp x = sum exp_series[n] x^n, atanh x = x sum atanh_series[n] x^2n,
// atan x = x sum atan_series[n] x^2n.
inline constexpr Series sin_series = factorials(1, 2, true);
inline constexpr Series cos_series = factorials(0, 2, true);
inline constexpr Series exp_series = factorials(0, 1, false);
inline constexpr Series atanh_series = odd_reciprocals(false);
inline constexpr Series atan_series = odd_reciprocals(true);

}  // namespace constant
ORVANE_NAMESPACE_END

#endif  // ORVANE_CONSTANTS_HPP
