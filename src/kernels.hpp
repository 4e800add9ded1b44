// Elementary functions in `real` on the narrow ranges MT and MTinv use.
//
// glibc's long double functions cost 100-140 ns each, five to ten times
// their double counterparts, mostly for argument ranges and special cases
// these formulas never reach. The functions here are short series on
// reduced arguments, shaped for what the x87 costs on current x86 cores
// (measured on the machines this library is benchmarked on): a sum or a
// product takes 6-7 cycles where SSE takes 3; a value crossing between the
// x87 and the SSE registers goes through memory, about 20 cycles there and
// back; an 80-bit load or spill costs several cycles; the x87 holds eight
// values, beyond which Estrin's scheme spills. So each series is split: the
// head, the terms above about 2^-13 of the result, in `real` on the x87,
// and the rest in doubles, formed from the argument computed in doubles
// alongside, from the same double inputs, so that no value has to cross
// from the x87 on the way; tables hold each value as two doubles. The
// tail's 2^-52 relative error is then under 2^-64 of the result. Each
// result is within a few units of 2^-64; the rounding tests of exact.hpp
// allow 2^-60, and tests/test_internals.cpp checks that bound against MPFR
// where a rounding test relies on it. Every series stops where the first
// term left out is under 2^-66 of the result.
//
// The general forms (sincos_near, twice_atanh_ratio, log_positive,
// cos_half, sin_half), reduced around tabulated points with the tails
// crossing to doubles, serve the arguments the shaped ones leave out:
// within 1e-6 degrees of the equator and 0.1 of the poles. A double build
// uses these kernels with `real` = double where they beat the C library,
// and the C library's logarithm, log1p and exponential elsewhere.
#ifndef ORVANE_KERNELS_HPP
#define ORVANE_KERNELS_HPP

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "precision.hpp"

namespace orvane::kernel {

// Series coefficients, each an exact quotient rounded once at compile time
// (n! is exact in double and in `real` for every n used), so that no
// division is left for run time.
template <typename T, int N, typename F>
constexpr std::array<T, N> coefficients(F f) {
  std::array<T, N> c{};
  for (int i = 0; i < N; ++i) c[i] = f(i);
  return c;
}
constexpr double factorial(int n) { return n <= 1 ? 1.0 : n * factorial(n - 1); }

// c[0] + c[1] y + ... + c[N-1] y^(N-1), by Estrin's scheme: pairs
// c[2i] + c[2i+1] y, then pairs of those in y^2, and so on. It has the
// accuracy of Horner's scheme on these series, whose terms fall off
// geometrically, but a dependency chain of log2(N) steps instead of N,
// which is what the x87's latencies make the bottleneck.
// Coefficients may be doubles for a `real` polynomial: loading a double
// costs the x87 a fraction of what loading an 80-bit value does.
template <std::size_t N, typename T, typename C>
inline T polynomial(const C *c, T y) {
  if constexpr (N == 1) {
    return T(c[0]);
  } else {
    std::array<T, (N + 1) / 2> pairs{};
    for (std::size_t i = 0; i < N / 2; ++i) pairs[i] = T(c[2 * i]) + T(c[2 * i + 1]) * y;
    if constexpr (N % 2 == 1) pairs[N / 2] = T(c[N - 1]);
    return polynomial<(N + 1) / 2>(pairs.data(), y * y);
  }
}

template <typename T, typename C, std::size_t N>
inline T polynomial(const std::array<C, N> &c, T y) {
  return polynomial<N>(c.data(), y);
}

// The tails, as polynomials in y = v^2 (or z), each starting at the first
// term that goes to the double part.
// atanh: s^4 (1/5 + s^2/7 + ...), k = 2..8 (s^2 <= 0.0067).
constexpr auto atanh_small_tail = coefficients<double, 7>([](int i) { return 1.0 / (2 * i + 5); });
// sin v / v - 1 = -v^2/3! + v^4/5! - ..., k = 1..5 (|v| <= 1/32).
constexpr auto sin_tail =
    coefficients<double, 5>([](int i) { return (i % 2 ? 1 : -1) / factorial(2 * i + 3); });
// cos v - 1 + v^2/2 = v^4/4! - v^6/6! + v^8/8!, k = 2..4.
constexpr auto cos_tail =
    coefficients<double, 3>([](int i) { return (i % 2 ? -1 : 1) / factorial(2 * i + 4); });
// atanh v - v - v^3/3 = v^5 (1/5 + v^2/7 + ...), k = 2..6 (|v| <= 0.039).
constexpr auto atanh_tail = coefficients<double, 5>([](int i) { return 1.0 / (2 * i + 5); });
// atan v - v + v^3/3 = v^5 (1/5 - v^2/7 + ...), k = 2..8 (|v| <= 0.07).
constexpr auto atan_tail =
    coefficients<double, 7>([](int i) { return (i % 2 ? -1.0 : 1.0) / (2 * i + 5); });
// exp r = sum r^n/n!, n = 0..15 (|r| <= 0.347): 1/3! and 1/4! in `real`,
// the terms from n = 6 on in doubles.
constexpr real exp_sixth = real(1) / 6, exp_twenty_fourth = real(1) / 24;
// 1/3 and 1/12 in `real`, for the leading terms of atanh and atan.
constexpr real third = real(1) / 3, twelfth = real(1) / 12;
constexpr auto exp_rest = coefficients<double, 10>([](int i) { return 1 / factorial(i + 6); });

// pi/2, sin(j/16) and cos(j/16), each as the 64-bit
// nearest value and the 64-bit nearest remainder (evaluated with 400-bit
// arithmetic).
constexpr real half_pi_hi = ORVANE_REAL(1.570796326794896619256404);
constexpr real half_pi_lo = ORVANE_REAL(-2.508278806334166011725879e-20);
constexpr real sin_sixteenths_hi[14] = {ORVANE_REAL(0.0),
                                        ORVANE_REAL(6.245931784238019858528567e-2),
                                        ORVANE_REAL(1.246747333852276899560443e-1),
                                        ORVANE_REAL(1.864032967622698845475875e-1),
                                        ORVANE_REAL(2.474039592545229295926686e-1),
                                        ORVANE_REAL(3.074385145803808506688795e-1),
                                        ORVANE_REAL(3.66272529086047561364169e-1),
                                        ORVANE_REAL(4.236762572039380103693443e-1),
                                        ORVANE_REAL(4.794255386042030002815076e-1),
                                        ORVANE_REAL(5.333026735360201733187127e-1),
                                        ORVANE_REAL(5.850972729404621548287418e-1),
                                        ORVANE_REAL(6.34607080015269296832843e-1),
                                        ORVANE_REAL(6.816387600233341667555972e-1),
                                        ORVANE_REAL(7.260086552607125496726012e-1)};
constexpr real sin_sixteenths_lo[14] = {ORVANE_REAL(0.0),
                                        ORVANE_REAL(-6.041675973557331449625495e-22),
                                        ORVANE_REAL(1.398369653003781203145377e-21),
                                        ORVANE_REAL(4.79249212825385550465338e-21),
                                        ORVANE_REAL(4.180142867195331469814531e-21),
                                        ORVANE_REAL(1.62344717910253214206996e-21),
                                        ORVANE_REAL(8.740370447978594029723851e-21),
                                        ORVANE_REAL(-7.66029225036476932445178e-21),
                                        ORVANE_REAL(-8.219649874141686840160958e-21),
                                        ORVANE_REAL(1.041839175608057621885603e-20),
                                        ORVANE_REAL(-2.334253339527873749446508e-20),
                                        ORVANE_REAL(1.746690966262434693236253e-20),
                                        ORVANE_REAL(-2.23552881810015977960123e-20),
                                        ORVANE_REAL(-1.528665235605474153990152e-20)};
constexpr real cos_sixteenths_hi[14] = {ORVANE_REAL(1.0),
                                        ORVANE_REAL(9.980475107000991496293725e-1),
                                        ORVANE_REAL(9.921976672293290531426564e-1),
                                        ORVANE_REAL(9.824733131012552574926229e-1),
                                        ORVANE_REAL(9.689124217106447841708905e-1),
                                        ORVANE_REAL(9.515679480481722021627256e-1),
                                        ORVANE_REAL(9.305076219123142911601558e-1),
                                        ORVANE_REAL(9.058136834259364207600461e-1),
                                        ORVANE_REAL(8.775825618903727161302861e-1),
                                        ORVANE_REAL(8.459244992310679544687477e-1),
                                        ORVANE_REAL(8.109631195052179022031077e-1),
                                        ORVANE_REAL(7.728349461524715447845874e-1),
                                        ORVANE_REAL(7.316888688738208863251121e-1),
                                        ORVANE_REAL(6.876855622205048445367767e-1)};
constexpr real cos_sixteenths_lo[14] = {ORVANE_REAL(0.0),
                                        ORVANE_REAL(1.49508746063503112067866e-21),
                                        ORVANE_REAL(6.440488404268544854287997e-21),
                                        ORVANE_REAL(-5.295218849892857241983484e-21),
                                        ORVANE_REAL(-2.629504828225129774208823e-20),
                                        ORVANE_REAL(-1.723733519016324775632923e-20),
                                        ORVANE_REAL(-1.067901248676967046502242e-20),
                                        ORVANE_REAL(-1.552943099648668405619071e-20),
                                        ORVANE_REAL(-1.400448559967353940621682e-20),
                                        ORVANE_REAL(-9.024593039425712178658764e-21),
                                        ORVANE_REAL(-1.357294538491355581160326e-20),
                                        ORVANE_REAL(2.626449197555938916000779e-20),
                                        ORVANE_REAL(-1.327334202764942777855466e-20),
                                        ORVANE_REAL(-2.271428745207277916135885e-20)};
// ln 2 as 48 bits (so that k * ln2_hi is exact for any exponent k) and the
// 64-bit nearest remainder.
constexpr real ln2_hi = 0x1.62e42fefa39e0p-1;
constexpr real ln2_lo = ORVANE_REAL(1.688525005076197806797404e-15);

// atanh(s) for |s| <= 0.0819 (s = e sin phi; e < 0.0819 for all three
// ellipsoids): s (1 + s^2/3) + s * tail.
inline real atanh_small(double s) {
  const real s2 = real(s) * s;
  const double d2 = s * s;
  const double tail = d2 * d2 * polynomial(atanh_small_tail, d2);
  return s * (1 + (s2 * third + tail));
}

// exp(-e atanh s) = ((1 - s)/(1 + s))^(e/2), the weight of MTinv's loop,
// as one power series in s rather than a series for atanh and another for
// exp: f = sum a_n s^n satisfies (1 - s^2) f' = -e f, so a_0 = 1, a_1 =
// -e and a_(n+1) = ((n - 1) a_(n-1) - e a_n)/(n + 1), evaluated at compile
// time in `real` and rounded to doubles. |a_n| is about e/n, and |s| <= e
// < 0.082, so N = 14 terms leave under 2^-54 of the result and N = 17
// under 2^-67. a_0 and a_1 are exact; from a_2 on the term is under 2^-15
// of the result, so the coefficient's rounding to 53 bits costs under
// 2^-68 of it.
template <int N>
constexpr std::array<double, N> weight_series(double e) {
  std::array<real, N> a{};
  a[0] = 1;
  a[1] = -real(e);
  for (int n = 1; n + 1 < N; ++n) a[n + 1] = (real(n - 1) * a[n - 1] - real(e) * a[n]) / (n + 1);
  std::array<double, N> rounded{};
  for (int n = 0; n < N; ++n) rounded[n] = double(a[n]);
  return rounded;
}
constexpr int weight_terms = extended ? 17 : 14;

// The weight at s from those coefficients. In `real`, the head 1 + a_1 s
// + ... + a_4 s^4 is summed on the x87, and the rest, under 2^-18 of the
// result, in doubles straight from s, which is a double: no value crosses
// from the x87 to the SSE unit, and the x87 holds few enough values to
// need no spills.
template <std::size_t N>
inline real weight(const std::array<double, N> &a, double s) {
  if constexpr (!extended) {
    return polynomial(a, s);
  } else {
    const double s2 = s * s;
    const double tail = s2 * s2 * s * polynomial<N - 5>(a.data() + 5, s);
    const real x = s, x2 = x * x;
    return ((1 + x * a[1]) + x2 * ((a[2] + x * a[3]) + x2 * a[4])) + tail;
  }
}

// cos x and sin x for |x| <= pi/4 + 0.01 by their Taylor series in y =
// x^2, k = 0..10 (the first term left out is under 2^-70). The head, to
// y^3, is summed in `real` from x; the rest, under 2^-18 of the result, in
// doubles from xd, the same angle formed in doubles alongside (2^-52
// relative): no table, no value crossing from the x87 to the SSE unit, and
// no spills, so that C0, which everything waits for, comes soon.
constexpr real cos_fourth = real(1) / 24, cos_sixth = real(-1) / 720;
constexpr auto cos_rest =
    coefficients<double, 7>([](int i) { return (i % 2 ? -1 : 1) / factorial(2 * i + 8); });
constexpr real sin_third = real(-1) / 6, sin_fifth = real(1) / 120;
constexpr auto sin_rest =
    coefficients<double, 8>([](int i) { return (i % 2 ? 1 : -1) / factorial(2 * i + 7); });

inline real cos_near(real x, double xd) {
  const double yd = xd * xd, yd2 = yd * yd;
  const double tail = yd2 * yd2 * polynomial(cos_rest, yd);
  const real y = x * x;
  return ((1 - y / 2) + y * y * (cos_fourth + y * cos_sixth)) + tail;
}

inline real sin_near(real x, double xd) {
  const double yd = xd * xd;
  const double tail = xd * yd * yd * yd * polynomial(sin_rest, yd);
  const real y = x * x;
  return (x + x * y * (sin_third + y * sin_fifth)) + tail;
}

// The same for |y| <= pi/8 + 0.02 (y^2 <= 0.17), k = 0..8, both at once,
// with the head to y^4 in `real` and doubles beyond (the sine's rest is
// the first six of sin_rest); the double sums for yd come along, for the
// steps that need the sine and cosine only roughly or only in doubles.
constexpr auto small_cos_rest =
    coefficients<double, 6>([](int i) { return (i % 2 ? 1 : -1) / factorial(2 * i + 6); });

struct SinCosBoth {
  real sin, cos;
  double sind, cosd;
};

inline SinCosBoth sincos_small(real y, double yd) {
  const double yd2 = yd * yd, yd4 = yd2 * yd2, yd6 = yd4 * yd2;
  const double cos_tail = yd6 * polynomial(small_cos_rest, yd2);
  const double sin_tail = yd * yd6 * polynomial<6>(sin_rest.data(), yd2);
  const real y2 = y * y;
  const real C = ((1 - y2 / 2) + y2 * y2 * cos_fourth) + cos_tail;
  const real S = (y + y * y2 * (sin_third + y2 * sin_fifth)) + sin_tail;
  return {S, C, yd * (1 - yd2 / 6 + yd4 / 120) + sin_tail, (1 - yd2 / 2 + yd4 / 24) + cos_tail};
}

// atanh(j/16), j = 0..7, and ln(1 + j/16), j = 0..16, each as a double
// and the double nearest the rest (106 bits; evaluated with 80 decimal
// digits), so that they load as doubles.
constexpr double atanh_sixteenths[8][2] = {
    {0x0.0p+0, 0x0.0p+0},
    {0x1.005588ad375adp-4, -0x1.1a7676ad4e1ccp-59},
    {0x1.015891c9eaef7p-3, 0x1.a6519e83dae46p-57},
    {0x1.8498ed69936dcp-3, -0x1.90c066fca62dap-57},
    {0x1.058aefa811452p-2, -0x1.636250f41f7efp-56},
    {0x1.4b12b73c1dd95p-2, -0x1.cf874eab86927p-60},
    {0x1.93b0aee21c2c8p-2, 0x1.1eb08151fbd93p-59},
    {0x1.e064e0c92c396p-2, -0x1.ca9772fc5eaafp-57},
};
constexpr double log_sixteenths[17][2] = {
    {0x0.0p+0, 0x0.0p+0},
    {0x1.f0a30c01162a6p-5, 0x1.85f325c5bbacdp-59},
    {0x1.e27076e2af2e6p-4, -0x1.61578001e0162p-60},
    {0x1.5ff3070a793d4p-3, -0x1.bc60efafc6f6ep-58},
    {0x1.c8ff7c79a9a22p-3, -0x1.4f689f8434012p-57},
    {0x1.1675cababa60ep-2, 0x1.ce63eab883717p-61},
    {0x1.4618bc21c5ec2p-2, 0x1.f42decdeccf1dp-56},
    {0x1.739d7f6bbd007p-2, -0x1.8c76ceb014b04p-56},
    {0x1.9f323ecbf984cp-2, -0x1.a92e513217f5cp-59},
    {0x1.c8ff7c79a9a22p-2, -0x1.4f689f8434012p-56},
    {0x1.f128f5faf06edp-2, -0x1.328df13bb38c3p-56},
    {0x1.0be72e4252a83p-1, -0x1.259da11330801p-55},
    {0x1.1e85f5e7040d0p-1, 0x1.ef62cd2f9f1e3p-56},
    {0x1.307d7334f10bep-1, 0x1.fb590a1f566dap-57},
    {0x1.41d8fe84672aep-1, 0x1.9192f30bd1806p-55},
    {0x1.52a2d265bc5abp-1, -0x1.1883750ea4d0ap-57},
    {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56},
};

// atanh v for |v| <= 0.04 from v in `real` and the same v formed in
// doubles, vd (2^-50 absolute is enough): v + v^3/3 on the x87, the terms
// from v^5/5 on (under 2^-20 of the result) in doubles.
inline real atanh_reduced(real v, double vd) {
  const double vd2 = vd * vd;
  return v + (v * v * v * third + vd * vd2 * vd2 * polynomial(atanh_tail, vd2));
}

// 2 atanh(S/C) for C > 0 and |S/C| <= tan(pi/8 + 0.02), S and C the sine
// and cosine of an angle y given also as the double yd: atanh(j/16) +
// atanh((t - c)/(1 - t c)) with c = j/16 nearest t = S/C, found by
// comparing |yd| with atan((2m - 1)/32), m = 1..7, where t crosses the
// midpoints (no division on the way); v = (S - c C)/(C - c S), at most
// 0.033, is formed with one division on the x87 and once more in doubles
// for the tail.
constexpr double atanh_tan_midpoints[7] = {
    0x1.ffd55bba97625p-6, 0x1.7ee182602f10fp-4, 0x1.3d6eee8c6626cp-3, 0x1.b90d7529260a2p-3,
    0x1.18bf5a30bf178p-2, 0x1.530ad9951cd4ap-2, 0x1.8b24d394a1b25p-2};

inline real twice_atanh_tan(const SinCosBoth &y, double yd) {
  const real aS = std::fabs(y.sin);
  const double aSd = std::fabs(y.sind), ayd = std::fabs(yd);
  int j = 0;
  for (double m : atanh_tan_midpoints) j += ayd >= m;
  const double c = j * 0.0625;
  const real v = (aS - c * y.cos) / (y.cos - c * aS);
  const double vd = (aSd - c * y.cosd) / (y.cosd - c * aSd);
  const real r = atanh_sixteenths[j][0] + (atanh_reduced(v, vd) + atanh_sixteenths[j][1]);
  return r * (y.sind < 0 ? -2.0 : 2.0);  // a sign, not a branch
}

// ln(C/S) for 0 < S <= C tan(pi/8 + 0.02) and C/S < 2^1000: C/S = 2^k m,
// m in [1, 2), from the double sums, and with M = 2^k (1 + j/16) near C/S,
// ln(C/S) = k ln2 + ln(1 + j/16) + 2 atanh(v), v = (C - M S)/(C + M S) of
// at most 0.017: one division on the x87, no logarithm. M S is rounded to
// 2^-64 of C, a like absolute error in the result, which is at least 0.88.
inline real log_ratio(const SinCosBoth &z) {
  const double R = z.cosd / z.sind;
  std::uint64_t bits;
  std::memcpy(&bits, &R, sizeof bits);
  const int k = int(bits >> 52) - 1023;
  const std::uint64_t m_bits = (bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL;
  const std::uint64_t scale_bits = std::uint64_t(k + 1023) << 52;
  double m, scale;
  std::memcpy(&m, &m_bits, sizeof m);
  std::memcpy(&scale, &scale_bits, sizeof scale);
  const int j = int((m - 1) * 16 + 0.5);
  const double M = (1 + j * 0.0625) * scale;
  const real MS = M * z.sin;
  const real v = (z.cos - MS) / (z.cos + MS);
  const double vd = (z.cosd - M * z.sind) / (z.cosd + M * z.sind);
  return (k * ln2_hi + log_sixteenths[j][0]) +
         (2 * atanh_reduced(v, vd) + (k * ln2_lo + log_sixteenths[j][1]));
}

struct SinCos {
  real sin, cos;
};

// sin and cos of a + lo for 0 <= a <= 0.84 and |lo| <= 2^-60 a, around the
// nearest sixteenth c = j/16: a - c is exact (Sterbenz), and with
// v = (a - c) + lo, |v| <= 1/32,
//   sin(c + v) = S + (S cosm1(v) + C sin(v)),
//   cos(c + v) = C + (C cosm1(v) - S sin(v)),
// where cosm1 = cos - 1. cos is no less than 0.66 here, so neither sum
// cancels.
inline SinCos sincos_near(real a, real lo = 0) {
  const int j = int(double(a) * 16 + 0.5);  // via double: no x87 control-word switch
  const real v = (a - real(j) / 16) + lo;
  const double dv = double(v), dv2 = dv * dv;
  const real v2 = v * v;
  const real cosm1 = -v2 / 2 + real(dv2 * dv2 * polynomial(cos_tail, dv2));
  const real sinv = v + real(dv * dv2 * polynomial(sin_tail, dv2));
  const real S = sin_sixteenths_hi[j], C = cos_sixteenths_hi[j];
  return {S + ((sin_sixteenths_lo[j] + S * cosm1) + C * sinv),
          C + ((cos_sixteenths_lo[j] + C * cosm1) - S * sinv)};
}

// sin x for |x| <= pi/2 + 0.02: beyond pi/4 as cos(pi/2 - |x|), with
// pi/2 - |x| formed exactly (Sterbenz) and corrected by pi/2's low part.
inline real sin_half(real x) {
  const real a = std::fabs(x);
  if (!(a <= half_pi_hi + ORVANE_REAL(0.02))) return std::sin(x);  // NaN too
  real r;
  if (a <= half_pi_hi / 2) {
    r = sincos_near(a).sin;
  } else {
    const real b = half_pi_hi - a;  // in [-0.02, pi/4]; cos is even
    r = b < 0 ? sincos_near(-b, -half_pi_lo).cos : sincos_near(b, half_pi_lo).cos;
  }
  return x < 0 ? -r : r;
}

// cos(hi + lo) for |hi| <= pi/2 + 0.03 and |lo| <= 2^-60 |hi|: beyond pi/4
// as sin(pi/2 - |x|), which keeps the relative accuracy near +-pi/2, where
// the cosine is tiny.
inline real cos_half(real hi, real lo) {
  const real a = std::fabs(hi), alo = hi < 0 ? -lo : lo;
  if (!(a <= half_pi_hi + ORVANE_REAL(0.03))) return std::cos(hi) - std::sin(hi) * lo;  // NaN too
  if (a <= half_pi_hi / 2) return sincos_near(a, alo).cos;
  const real rest = ((half_pi_hi - a) + half_pi_lo) - alo;  // in [-0.03, pi/4]
  const real r = sincos_near(std::fabs(rest)).sin;
  return rest < 0 ? -r : r;
}

// 2 atanh(S/C) for C > 0 and |S/C| <= tan(pi/8) + 0.01: atanh t =
// atanh(j/16) + atanh((t - j/16)/(1 - t j/16)), j/16 the nearest sixteenth
// of t = S/C, leaves an argument v = (S - c C)/(C - c S) of at most 0.039,
// formed with a single division; j = 0 near 0 keeps the relative accuracy
// there.
inline real twice_atanh_ratio(real S, real C) {
  const real aS = std::fabs(S);
  const double rough = double(aS) / double(C);
  if (!(rough <= 0.45)) return 2 * std::atanh(S / C);  // NaN too
  const int j = int(rough * 16 + 0.5);
  const real c = real(j) / 16;
  const real v = (aS - c * C) / (C - c * aS), v2 = v * v;
  const double dv = double(v), dv2 = dv * dv;
  const real series = v + (v * v2 * third + real(dv * dv2 * dv2 * polynomial(atanh_tail, dv2)));
  const real r = atanh_sixteenths[j][0] + (series + atanh_sixteenths[j][1]);
  return 2 * (S < 0 ? -r : r);
}

// ln x for finite x > 0: x = 2^k m with m in [sqrt(1/2), sqrt(2)), then
// ln m = 2 atanh((m - 1)/(m + 1)), the quotient at most 0.1716 and m - 1
// exact (Sterbenz).
inline real log_positive(real x) {
  if (!extended || !(x > 0 && x <= std::numeric_limits<real>::max())) return std::log(x);
  // x = 2^k m from the exponent of x's nearest double (a rounding up to a
  // power of two only moves m to just under 1), scaled by an exact power
  // of two; both done on the bits, not by library calls.
  const double d = double(x);
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  int k = int((bits >> 52) & 0x7ff) - 1023;
  if (k == -1023) return std::log(x);  // subnormal: never reached here
  const std::uint64_t scale_bits = std::uint64_t(1023 - k) << 52;
  double scale;
  std::memcpy(&scale, &scale_bits, sizeof scale);
  real m = x * scale;
  if (m > ORVANE_REAL(1.41421356237309504880)) {
    m /= 2;
    ++k;
  } else if (m < ORVANE_REAL(0.70710678118654752440)) {
    m *= 2;
    --k;
  }
  return k * ln2_hi + (twice_atanh_ratio(m - 1, m + 1) + k * ln2_lo);
}

// exp x for |x| < 700 (the double range; beyond, the C library's): x =
// k ln2 + r, |r| <= 0.35, the series in r times 2^k, |k| <= 1010, a normal
// double built on the bits. k comes from double arithmetic, by adding and
// subtracting 1.5 * 2^52, which rounds to an integer (any integer near
// x/ln2 will do) without a conversion, and spares the x87 a change of its
// rounding control; the integer is read off the sum's low bits. The
// series splits after r^5/5!: the terms from r^6/6! on, under 2^-18 of the
// result, are summed in doubles from r formed in doubles alongside (2^-50
// relative), so that only the head's five products lie on the x87.
inline real exp_any(double x) {
  if (!extended || !(std::fabs(x) < 700)) return std::exp(real(x));  // NaN too
  constexpr double round_shift = 0x1.8p52;
  const double shifted = x * 1.4426950408889634 + round_shift, k = shifted - round_shift;
  std::uint64_t shifted_bits;
  std::memcpy(&shifted_bits, &shifted, sizeof shifted_bits);
  const std::uint64_t scale_bits = std::uint64_t(std::int32_t(shifted_bits) + 1023) << 52;
  double scale;
  std::memcpy(&scale, &scale_bits, sizeof scale);
  const real r = (x - real(k) * ln2_hi) - real(k) * ln2_lo;
  // In doubles with ln 2 cut at 42 bits, so that k times it is exact for
  // any |k| <= 2^11 and the difference from x exact too (Sterbenz): r
  // within 2^-53 of itself, not of x.
  constexpr double ln2_hi42 = 0x1.62e42fefa3800p-1, ln2_lo42 = 0x1.ef35793c76730p-45;
  const double rd = (x - k * ln2_hi42) - k * ln2_lo42, rd2 = rd * rd;
  const double tail = rd2 * rd2 * rd2 * polynomial(exp_rest, rd);
  const real r2 = r * r;
  const real head =
      (1 + r) + r2 * ((real(0.5) + r * exp_sixth) + r2 * (exp_twenty_fourth + r * (1.0 / 120)));
  return (head + tail) * real(scale);
}

// atan(j/8), j = 0..8, as a double and the double nearest the rest (106
// bits; evaluated with 80 decimal digits).
constexpr double atan_eighths[9][2] = {
    {0x0.0p+0, 0x0.0p+0},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// The eighth j/8 nearest |1 - w|/(1 + w), found by comparing w with the
// values of w where that quotient crosses (2m - 1)/16, m = 1..8: w <= (17 -
// 2m)/(15 + 2m) below 1 and w >= (15 + 2m)/(17 - 2m) above. Independent
// comparisons in place of a division and two conversions; a threshold
// rounded to double at most moves v a hair past 1/16.
constexpr auto atan_w_below =
    coefficients<double, 8>([](int i) { return (15.0 - 2 * i) / (17.0 + 2 * i); });
constexpr auto atan_w_above =
    coefficients<double, 8>([](int i) { return (17.0 + 2 * i) / (15.0 - 2 * i); });

inline int atan_eighth_of_w(double w) {
  int j = 0;
  for (int m = 0; m < 8; ++m) j += (w <= atan_w_below[m]) + (w >= atan_w_above[m]);
  return j;
}

// plus + 2 atan((1 - w)/(1 + w)) for w >= 0, shaped like the forward's
// kernels: j from atan_eighth_of_w, for this w or for one within 0.7% of
// it (MTinv's t, for every pass), which leaves |v| <= 0.066;
// 2v = (N - c D)/(D/2 + c N/2) with N = |1 - w|, D = 1 + w (exact for the
// w that occur), once on the x87 and once in doubles, the latter for the
// series' terms from v^5/5 on (under 2^-20 of it); the table as doubles.
// The doubled table value and `plus` are summed while the division runs,
// so that three sums follow it: 2 atan v = 2v - (2v)^3/12 + 2v^5/5 - ...
inline real twice_atan_of_w(double w, real plus, int j) {
  const double c = j * 0.125, sign = w > 1 ? -1.0 : 1.0;
  const double Nd = std::fabs(1 - w), Dd = 1 + w;
  const double vd = (Nd - c * Dd) / (Dd + c * Nd), vd2 = vd * vd;
  const real N = std::fabs(1 - real(w)), D = 1 + real(w);
  const real base = (plus + 2 * sign * atan_eighths[j][0]) + 2 * sign * atan_eighths[j][1];
  const real v2 = (N - c * D) / (D * real(0.5) + c * (N * real(0.5)));
  const real series =
      v2 + (v2 * v2 * v2 * -twelfth + 2 * (vd * vd2 * vd2 * polynomial(atan_tail, vd2)));
  return base + series * sign;  // no branch on the hemisphere
}

}  // namespace orvane::kernel

#endif  // ORVANE_KERNELS_HPP
