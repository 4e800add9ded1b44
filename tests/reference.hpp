// An independent evaluation of MT and MTinv from their definition, in
// 320-bit MPFR arithmetic: every named quantity is rounded to the nearest
// double where the definition stores it, and everything between those
// points is carried out with 250 bits to spare, which for these functions
// is exact for every practical purpose. The constants pi', pi'/4, pi'/2 and
// the loop tolerance 1e-8 are their decimal values rounded to a 64-bit
// significand, as the x87 holds them.
//
// It follows the literal steps, singularities included (no mending at the
// poles, no pass cap beyond a guard for the test itself), so it is the
// yardstick for finite, in-domain arguments only.
#ifndef ORVANE_TESTS_REFERENCE_HPP
#define ORVANE_TESTS_REFERENCE_HPP

#include <cstdint>

namespace reference {

struct Result {
  double first;   // easting, or latitude
  double second;  // northing, or longitude
  int passes;     // MTinv's refinement passes (0 for MT)
};

// The radius K of the standard parallel, as MT (forward = true) or MTinv
// derives it.
double K(double standardParallel, std::int32_t code, bool forward);

// The quantities that depend on the ellipsoid alone, and C0.
struct Ellipsoid {
  double e, ep2, c;
};
Ellipsoid ellipsoid(std::int32_t code, bool forward);
double C0(double standardParallel);

// cos(degrees * pi'/180) as hi + lo, two doubles (106 bits).
void cos_of_degrees(double degrees, double *hi, double *lo);

// exp(q) as hi + lo, two doubles (106 bits).
void exp(double q, double *hi, double *lo);

// MTinv's weight ((1 - s)/(1 + s))^(e/2) as hi + lo, two doubles (106 bits).
void weight(double s, double e, double *hi, double *lo);

// The exact value of one step of the definition, from the stored doubles
// before it, as three doubles (about 160 bits): what the library's
// quantities round.
struct Value {
  double a, b, c;
};
namespace step {
Value C0(double standardParallel);
Value K(double C0, std::int32_t code, bool forward);
Value easting(double longitude, double centralMeridian, double K);
Value forward_s(double latitude, double e);
Value n1(double latitude);
Value n2(double n1, double s, double e);
Value t(double q, double scale = 1);  // exp(q) scale, scale a power of 2
Value phi(double w);                  // pi'/2 - 2 atan(w)
Value inverse_s(double phi, double e);
Value w(double s, double e, double t);
Value latitude(double phi);
Value longitude(double easting, double K, double centralMeridian);
// A constant: "pi/2", "pi'/180", "180/pi'", "delta", "cos delta",
// "sin delta", "ln2", and the series "1/k!" and "1/(2k+1)" at k.
Value constant(const char *name, int k = 0);
// An elementary function of a double: "sin", "cos", "atan", "exp",
// "exp2" (2^x), "log", "atanh".
Value function(const char *name, double x);
}  // namespace step

Result MT(double latitude, double longitude, double standardParallel, double centralMeridian,
          std::int32_t code);
Result MTinv(double easting, double northing, double standardParallel, double centralMeridian,
             std::int32_t code);

}  // namespace reference

#endif
