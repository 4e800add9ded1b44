/*
 * Evaluates the forward and inverse Mercator formulas in 320-bit MPFR arithmetic, rounding to
 * double only where the definition stores a value. MT and MTinv both start from prepare, which
 * derives the ellipsoid and scale values, and then run a chain of stored doubles; the inverse also
 * iterates on the latitude. The hi/lo helpers and the step functions evaluate single links or
 * elementary functions and return the result as a sum of two or three doubles. Moving a rounding
 * from one expression to another changes the reference bits.
 */
#include "reference.hpp"

#include <mpfr.h>

#include <cmath>
#include <string>

namespace reference {
namespace {

constexpr mpfr_prec_t kBits = 320;

// An MPFR number with the arithmetic spelled the way the definition reads.
class R {
 public:
  R() { mpfr_init2(v_, kBits); }
  // Exact, since 53 bits fit in 320. Operands are wrapped before the arithmetic: R(x) - R(y) keeps
  // the full difference, while R(x - y) would already have rounded it to double.
  R(double d) : R() { mpfr_set_d(v_, d, MPFR_RNDN); }
  // v_ owns allocated memory, so a copy needs its own; a memberwise copy would have two
  // destructors clear the same block.
  R(const R &o) : R() { mpfr_set(v_, o.v_, MPFR_RNDN); }
  R &operator=(const R &o) {
    mpfr_set(v_, o.v_, MPFR_RNDN);
    return *this;
  }
  ~R() { mpfr_clear(v_); }

  // A decimal constant as the x87 holds it: rounded to 64 bits.
  static R decimal64(const char *text) {
    // The 64-bit temporary fixes the constant's rounding error. Parsing the text straight into 320
    // bits would give a different value.
    mpfr_t t;
    mpfr_init2(t, 64);
    mpfr_set_str(t, text, 10, MPFR_RNDN);
    R r;
    mpfr_set(r.v_, t, MPFR_RNDN);
    mpfr_clear(t);
    return r;
  }

  // Stored: rounded to the nearest double.
  double d() const { return mpfr_get_d(v_, MPFR_RNDN); }

  friend R operator+(const R &x, const R &y) { return op(mpfr_add, x, y); }
  friend R operator-(const R &x, const R &y) { return op(mpfr_sub, x, y); }
  friend R operator*(const R &x, const R &y) { return op(mpfr_mul, x, y); }
  friend R operator/(const R &x, const R &y) { return op(mpfr_div, x, y); }
  friend R operator-(const R &x) { return R(0.0) - x; }

  friend R sqrt(const R &x) { return fn(mpfr_sqrt, x); }
  friend R sin(const R &x) { return fn(mpfr_sin, x); }
  friend R cos(const R &x) { return fn(mpfr_cos, x); }
  friend R tan(const R &x) { return fn(mpfr_tan, x); }
  friend R exp(const R &x) { return fn(mpfr_exp, x); }
  friend R log(const R &x) { return fn(mpfr_log, x); }
  friend R atan(const R &x) { return fn(mpfr_atan, x); }
  friend R abs(const R &x) { return fn(mpfr_abs, x); }
  // False when either side is NaN, which lets MTinv leave its loop on a NaN.
  friend bool operator>(const R &x, const R &y) { return mpfr_greater_p(x.v_, y.v_) != 0; }

 private:
  using Op = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
  using Fn = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  static R op(Op f, const R &x, const R &y) {
    R r;
    f(r.v_, x.v_, y.v_, MPFR_RNDN);
    return r;
  }
  static R fn(Fn f, const R &x) {
    R r;
    f(r.v_, x.v_, MPFR_RNDN);
    return r;
  }
  mpfr_t v_;
};

// Larger than pi by about 1.02e-11. The quarter and half below are this value divided by exactly 4
// and 2, so they stay consistent with it.
const R &pi_p() {
  static const R v = R::decimal64("3.1415926536");
  return v;
}
const R &quarter_pi_p() {
  static const R v = R::decimal64("0.7853981634");
  return v;
}
const R &half_pi_p() {
  static const R v = R::decimal64("1.5707963268");
  return v;
}
const R &tolerance() {
  static const R v = R::decimal64("1e-8");
  return v;
}

struct Prepared {
  double e;
  double K;
  double ep2, c, C0;
};

// Codes other than 2 and 3 select the Krassowsky axes. For 2 and 3 the semi-minor axis depends on
// the direction, so forward must match the caller: code 2 differs by 0.2882 m.
Prepared prepare(double standardParallel, std::int32_t code, bool forward) {
  double a = 6378245.0, b = 6356863.0188;  // Krassowsky 1940
  if (code == 2) {
    a = 6378140.0;  // IAG 1975
    b = forward ? 6356755.2882 : 6356755.0;
  }
  if (code == 3) {
    a = 6378137.0;  // WGS 84
    b = forward ? 6356752.3142 : 6356752.314;
  }
  // At a parallel of 90 the angle is just past pi/2, so C0 is about -5.1e-12 and K about -3.3e-5
  // instead of zero.
  const double C0 = cos(R(standardParallel) * pi_p() / R(180)).d();
  const double r1 = (R(b) / R(a)).d();
  const double e = sqrt(R(1) - R(r1) * R(r1)).d();
  const double r2 = (R(a) / R(b)).d();
  const double ep2 = (R(r2) * R(r2) - R(1)).d();
  const double c = (R(a) * R(a) / R(b)).d();
  const double K = (R(c) / sqrt(R(ep2) * R(C0) * R(C0) + R(1)) * R(C0)).d();
  return {e, K, ep2, c, C0};
}

}  // namespace

Ellipsoid ellipsoid(std::int32_t code, bool forward) {
  // The parallel affects only C0 and K, so 0 serves here.
  const Prepared p = prepare(0, code, forward);
  return {p.e, p.ep2, p.c};
}

double C0(double standardParallel) { return prepare(standardParallel, 1, true).C0; }

double K(double standardParallel, std::int32_t code, bool forward) {
  return prepare(standardParallel, code, forward).K;
}

void cos_of_degrees(double degrees, double *hi, double *lo) {
  const R c = cos(R(degrees) * pi_p() / R(180));
  *hi = c.d();
  *lo = (c - R(*hi)).d();
}

// A q above about 709.78 overflows hi to infinity, and lo is then no longer a usable remainder.
void exp(double q, double *hi, double *lo) {
  const R v = exp(R(q));
  *hi = v.d();
  *lo = (v - R(*hi)).d();
}

// The power ((1-s)/(1+s))^(e/2), taken through the logarithm, so s must lie strictly between -1
// and 1.
void weight(double s, double e, double *hi, double *lo) {
  const R w = exp(log((R(1) - R(s)) / (R(1) + R(s))) * (R(0.5) * R(e)));
  *hi = w.d();
  *lo = (w - R(*hi)).d();
}

namespace {
// Each double takes the rounded remainder left by those before it, so b is at most half an ulp of
// a.
Value split(const R &v) {
  Value out{};
  out.a = v.d();
  const R r1 = v - R(out.a);
  out.b = r1.d();
  out.c = (r1 - R(out.b)).d();
  return out;
}
}  // namespace

namespace step {
Value C0(double sp) { return split(cos(R(sp) * pi_p() / R(180))); }
Value K(double C0, std::int32_t code, bool forward) {
  const Ellipsoid el = ellipsoid(code, forward);
  return split(R(el.c) / sqrt(R(el.ep2) * R(C0) * R(C0) + R(1)) * R(C0));
}
Value easting(double lon, double cm, double K) {
  return split((R(lon) - R(cm)) * R(K) * pi_p() / R(180));
}
Value forward_s(double lat, double e) { return split(sin(R(lat) * pi_p() / R(180)) * R(e)); }
Value n1(double lat) { return split(log(tan(R(0.5) * R(lat) * pi_p() / R(180) + quarter_pi_p()))); }
Value n2(double n1, double s, double e) {
  return split(log((R(1) - R(s)) / (R(1) + R(s))) * (R(0.5) * R(e)) + R(n1));
}
// The scale is applied before rounding. For q = -720 the exponential is near 2^-1039, subnormal as
// a double; a scale of 2^100 lifts it to about 2^-939 with full precision.
Value t(double q, double scale) { return split(exp(R(q)) * R(scale)); }
Value phi(double w) { return split(half_pi_p() - R(2) * atan(R(w))); }
Value inverse_s(double phi, double e) { return split(sin(R(phi)) * R(e)); }
Value w(double s, double e, double t) {
  return split(exp(log((R(1) - R(s)) / (R(1) + R(s))) * (R(0.5) * R(e))) * R(t));
}
Value latitude(double phi) { return split(R(phi) * R(180) / pi_p()); }
Value longitude(double easting, double K, double cm) {
  return split(R(easting) / R(K) * R(180) / pi_p() + R(cm));
}
Value constant(const char *name, int k) {
  const std::string n = name;
  const R pi = R(4) * atan(R(1));
  if (n == "pi/2") return split(pi / R(2));
  if (n == "pi'/180") return split(pi_p() / R(180));
  if (n == "180/pi'") return split(R(180) / pi_p());
  // The excess of the ten-decimal pi/2 over the real one, about 5.1e-12.
  const R delta = half_pi_p() - pi / R(2);
  if (n == "delta") return split(delta);
  if (n == "cos delta") return split(cos(delta));
  if (n == "sin delta") return split(sin(delta));
  if (n == "ln2") return split(log(R(2)));
  if (n == "1/k!") {
    // The loop is skipped for k below 2, giving 1; k = 4 gives 1/24.
    R f(1);
    for (int i = 2; i <= k; ++i) f = f * R(double(i));
    return split(R(1) / f);
  }
  if (n == "1/(2k+1)") return split(R(1) / R(double(2 * k + 1)));
  return {0, 0, 0};
}
Value function(const char *name, double x) {
  const std::string n = name;
  const R v(x);
  if (n == "sin") return split(sin(v));
  if (n == "cos") return split(cos(v));
  if (n == "atan") return split(atan(v));
  if (n == "exp") return split(exp(v));
  if (n == "exp2") return split(exp(v * log(R(2))));
  if (n == "log") return split(log(v));
  // For tiny x the sum 1 + x loses low bits: near 2^-100 about 220 of the 320 remain, still more
  // than three doubles need.
  if (n == "atanh") return split(log((R(1) + v) / (R(1) - v)) * R(0.5));
  if (n == "sec") return split(R(1) / cos(v));
  if (n == "tan") return split(tan(v));
  if (n == "gd^-1") return split(log((R(1) + sin(v)) / (R(1) - sin(v))) * R(0.5));
  // the Gudermannian and its derivative, tanh: from e^x
  const R ex = exp(v), emx = R(1) / ex;
  if (n == "gd") return split(atan((ex - emx) * R(0.5)));
  if (n == "sech") return split(R(2) / (ex + emx));
  if (n == "tanh") return split((ex - emx) / (ex + emx));
  return {0, 0, 0};
}
}  // namespace step

Result MT(double latitude, double longitude, double standardParallel, double centralMeridian,
          std::int32_t code) {
  const Prepared p = prepare(standardParallel, code, true);
  const double easting = ((R(longitude) - R(centralMeridian)) * R(p.K) * pi_p() / R(180)).d();
  const double s = (sin(R(latitude) * pi_p() / R(180)) * R(p.e)).d();
  // The equator does not map to zero: the tangent's angle exceeds pi/4 by 2.55e-12, so n1 is about
  // 5.1e-12. At latitude 90 the angle passes pi/2, the tangent is negative and n1 is NaN.
  const double n1 = log(tan(R(0.5) * R(latitude) * pi_p() / R(180) + quarter_pi_p())).d();
  const double n2 = (log((R(1) - R(s)) / (R(1) + R(s))) * (R(0.5) * R(p.e)) + R(n1)).d();
  const double northing = (R(p.K) * R(n2)).d();
  return {easting, northing, 0};
}

Result MTinv(double easting, double northing, double standardParallel, double centralMeridian,
             std::int32_t code) {
  const Prepared p = prepare(standardParallel, code, false);
  const double q = (-R(northing) / R(p.K)).d();
  const double t = exp(R(q)).d();
  double phi = (half_pi_p() - R(2) * atan(R(t))).d();
  int passes = 0;
  // A fixed-point iteration: t stays constant and only the eccentricity factor in w follows phi.
  // The error shrinks by roughly e squared, under 0.007, per pass. With northing 0, t is 1 and phi
  // starts at 5.1e-12; the first change is far below 1e-8, so one pass suffices.
  for (;;) {
    const double previous = phi;
    const double s = (sin(R(previous)) * R(p.e)).d();
    const double w = (exp(log((R(1) - R(s)) / (R(1) + R(s))) * (R(0.5) * R(p.e))) * R(t)).d();
    phi = (half_pi_p() - R(2) * atan(R(w))).d();
    ++passes;
    // The guard keeps a broken input from hanging the test; the defined
    // loop has none.
    if (!(abs(R(phi) - R(previous)) > tolerance()) || passes == 1000) break;
  }
  const double latitude = (R(phi) * R(180) / pi_p()).d();
  // The meridian is added before the single rounding, and the sum is not reduced to 180 degrees:
  // 20 east of 170 gives 190.
  const double longitude = (R(easting) / R(p.K) * R(180) / pi_p() + R(centralMeridian)).d();
  return {latitude, longitude, passes};
}

}  // namespace reference
