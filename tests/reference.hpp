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

Result MT(double latitude, double longitude, double standardParallel, double centralMeridian,
          std::int32_t code);
Result MTinv(double easting, double northing, double standardParallel, double centralMeridian,
             std::int32_t code);

}  // namespace reference

#endif
