// The working precision and the angle constants.
//
// Rounding model. Every quantity that MT and MTinv give a name is a double,
// and the next step starts from that double. Between those points the
// arithmetic runs in `real`: the x87's 64-bit significand where long double
// is that format (x86 and x86-64 with GCC or Clang), plain double elsewhere
// or when ORVANE_WORKING_DOUBLE is defined. A software 128-bit long double
// is never used: it would cost far more than the last bits it could change.
// On the x87 the precision is the one the calling thread has set; the
// library never changes it.
#ifndef ORVANE_PRECISION_HPP
#define ORVANE_PRECISION_HPP

#include <cfloat>
#include <limits>

namespace orvane {

#if !defined(ORVANE_WORKING_DOUBLE) && LDBL_MANT_DIG == 64
using real = long double;
#define ORVANE_REAL(x) x##L
#else
using real = double;
#define ORVANE_REAL(x) x
#endif

// pi' = 3.1415926536, the ten-decimal pi of every degree/radian
// conversion, and its exact quarter and half, as the definition holds
// them: each decimal rounded once to a 64-bit significand (in a double
// build, rounded once to a double).
constexpr real pi_p = ORVANE_REAL(3.1415926536);
constexpr real half_pi_p = ORVANE_REAL(1.5707963268);

// pi'/4 = 0.7853981634 rounded to 64 bits, split into a double and the
// rest, for the pair arithmetic: both parts fit in 53 bits, so the pair
// stays exact whether `real` is a double or the x87 runs at either
// precision.
constexpr double quarter_pi_p_hi = 0x1.921fb544486e0p-1, quarter_pi_p_lo = -0x1.2p-56;

// Whether `real` carries bits beyond the double's.
constexpr bool extended = std::numeric_limits<real>::digits > std::numeric_limits<double>::digits;

// pi'/4 - pi/4, with the 64-bit pi'/4 and the true pi, to
// full precision (from 300-bit arithmetic). The formulas that start at
// pi'/4 or pi'/2 are rewritten around pi/4 and pi/2 with it, where the
// cancellation near the equator can be done exactly; half_pi_p - pi/2 is
// twice it.
constexpr real quarter_pi_excess = ORVANE_REAL(2.55169037111719731741639466697e-12);
constexpr real half_pi_excess = 2 * quarter_pi_excess;

}  // namespace orvane

#endif  // ORVANE_PRECISION_HPP
