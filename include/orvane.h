/*
 * orvane.h -- normal-aspect (equatorial) Mercator projection on three
 * built-in reference ellipsoids.
 *
 * The module exports exactly two functions, MT (ordinal 1) and MTinv
 * (ordinal 2). Each call is self-contained: the point, the projection's
 * standard parallel and central meridian, and the ellipsoid code come in by
 * value; the two results go to the caller's doubles. No observable state,
 * no allocation, no I/O, no error reporting; any number of threads may call
 * at once, and a signal handler may call in the middle of a call.
 *
 * Kept per thread (Linux and other ELF systems): the radius of the last
 * standard parallel and ellipsoid code each direction was called with,
 * keyed on the parallel's bits and the code, in the thread's static TLS.
 * A call at the same parallel skips computing it again; the radius is a
 * function of those two alone, so every result is the one the call would
 * compute without it. Elsewhere (the Windows DLLs, WebAssembly) it is
 * computed on every call.
 *
 * Calling convention: __stdcall on 32-bit Windows (what Windows hosts expect
 * of a DLL's exports: P/Invoke's default, VB's Declare, Pascal's stdcall);
 * on 64-bit Windows the Windows x64 convention, the only one there (a
 * __stdcall in a host's declaration is accepted and ignored); the
 * platform's C convention everywhere else. ORVANE_CALL carries it, so a C
 * or C++ host that includes this header gets it right. A process loads
 * only a DLL of its own bitness: 32-bit hosts need the 32-bit ORVANE.dll,
 * 64-bit hosts the 64-bit one; both export the same two names at the same
 * ordinals.
 *
 * Angles: decimal degrees. Every degree/radian conversion uses
 * pi' = 3.1415926536 (ten decimals), not the full-precision pi; the results
 * differ from a true-pi Mercator by up to about 0.15 mm for |latitude| <= 60
 * degrees and 1 mm at 85 degrees. Plane coordinates: metres.
 *
 * Ellipsoid codes (32-bit signed): 2 = IAG 1975, 3 = WGS 84, every other
 * value = Krassowsky 1940 (ORVANE_KRASSOWSKY_1940 = 1 is its named code).
 *
 *   code | ellipsoid        | a (m)     | b, MT (m)    | b, MTinv (m)
 *   -----+------------------+-----------+--------------+-------------
 *    2   | IAG 1975         | 6378140.0 | 6356755.2882 | 6356755.0
 *    3   | WGS 84           | 6378137.0 | 6356752.3142 | 6356752.314
 *   else | Krassowsky 1940  | 6378245.0 | 6356863.0188 | 6356863.0188
 *
 * MTinv uses the shorter semi-minor axes of the last column for codes 2 and
 * 3, so it does not exactly undo MT there: the code-2 round trip moves the
 * latitude poleward by up to about 5e-6 degrees (3 dm), and for a standard
 * parallel other than 0 the longitude difference comes back scaled by up
 * to 4.5e-8 (code 2) or 3.1e-11 (code 3). For every other code MTinv(MT(p))
 * returns the longitude up to rounding. The latitude comes back within
 * 5e-9 degrees for every code but 2: MTinv's iteration stops once a pass
 * moves the latitude by at most 1e-8 rad, and with a contraction of about
 * e^2 per pass that leaves up to 4.4e-9 degrees near +-2 degrees of
 * latitude (usually well under 1.5e-9), mostly to the north.
 *
 * Accuracy: every result is the correctly rounded value of the arithmetic
 * the module defines. Each quantity the definition names (C0, K, the
 * easting, s, the partial northings and the northing; q, t, each pass's
 * phi, s and w, the latitude and the longitude) is the double nearest the
 * exact value of its step, computed from the doubles stored before it and
 * the constants pi', pi'/4, pi'/2 and 1e-8, each rounded once to a 64-bit
 * significand. MTinv's loop compares the exact difference of two passes
 * with that 1e-8. The library computes this in double arithmetic alone
 * (error-free transformations, a fast path accurate to 2^-67 or better, a
 * rounding test, an accurate path to 2^-135 for what the test cannot
 * decide), without the x87 and without the C library's mathematics.
 *
 * How that is established: the bounds of K, t, the easting, the latitude
 * and the longitude are proven by machine (Gappa and Sollya, every
 * rounding of the fast path as the code performs it), and so is the
 * soundness of the rounding test; the other fast paths' bounds are their
 * worst error measured against MPFR (a 320-bit evaluation of the
 * definition) on the tests' samples, times 16 or more; the accurate path's
 * is derived (about 2^-149) and measured (2^-149 or better). The rounding test accepts a
 * fast value only if every real within its bound rounds to the same
 * double. A table of hard cases, calls whose fast value rounds wrongly,
 * checks on every build and platform that the accurate path then decides.
 * Should the accurate path's own test ever fail (no input is known that
 * makes it), the call returns its value rounded to nearest, within 2^-135
 * of the exact one; the accuracy test, 1.2 million outputs against MPFR,
 * counts every difference and fails on any.
 *
 * The same bits everywhere: the results depend on no floating-point
 * setting of the host but the rounding mode. They are the same on x86-64
 * with FMA and without, on 32-bit Windows whatever x87 precision the host
 * has set (64, 53 or 24 bits), and on other processors with IEEE doubles,
 * for every argument, meaningful or not. A NaN result is a NaN everywhere,
 * whatever its sign or payload. Round to nearest is assumed; in another
 * rounding mode a call still returns, a few units off.
 *
 * Reach of the exactness: every finite argument. Eastings and longitude
 * differences far below a metre or a degree (down to the subnormal
 * doubles) and arguments up to the largest double round as correctly as
 * any other: outside 2^-800 .. 2^800 the library scales them by 2^600 into
 * the range of its error-free steps and back. Where a result is subnormal
 * and its 53-bit rounding lies on a midpoint of the subnormal grid, the
 * accurate path tells which side the exact value is on; only a value
 * within 2^-135 of such a midpoint, of which none is known, would go to
 * the even neighbour. A standard parallel of 2^52 (4.5e15) degrees or more,
 * where every double is an integer, is taken modulo 360 first, its sign
 * kept: such a call gives the bits of the call with the remainder.
 *
 * ORVANE_WORKING_PRECISION=double builds a variant that evaluates the same
 * formulas in plain doubles: within 1e-5 m and 1e-12 degrees of the exact
 * results for |latitude| <= 90 - 1e-6 (closer to +90 its northing loses
 * more: 1.2e-4 m at the edge of the +inf band), not bit-identical to them,
 * and its last bits may differ between processors with FMA and without.
 *
 * Floating-point environment: the library never changes the rounding
 * mode, the exception masks, the x87 control word or MXCSR. It raises no
 * invalid-operation, division-by-zero or overflow exception on finite
 * arguments inside the domain (|latitude| < 90, |standardParallel| < 90,
 * plane coordinates that MT produces), so a host that unmasks them (as
 * Delphi's runtime does) does not trap there. It may raise inexact and
 * underflow anywhere; invalid for a NaN argument and for an infinite
 * standard parallel; overflow where t = exp(-northing/K) overflows
 * (a northing below about -709 K); and invalid or overflow where the
 * results below are infinite or NaN.
 */
#ifndef ORVANE_H
#define ORVANE_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define ORVANE_CALL __stdcall
#define ORVANE_API
#elif defined(_WIN32)
#define ORVANE_CALL
#define ORVANE_API
#elif defined(__GNUC__)
#define ORVANE_CALL
#define ORVANE_API __attribute__((visibility("default")))
#else
#define ORVANE_CALL
#define ORVANE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Ellipsoid codes; any code other than 2 and 3 selects Krassowsky 1940. */
enum { ORVANE_KRASSOWSKY_1940 = 1, ORVANE_IAG_1975 = 2, ORVANE_WGS_84 = 3 };

/*
 * MT -- forward projection.
 *   latitude          degrees, geodetic; meaningful in (-90, 90)
 *   longitude         degrees; the difference from centralMeridian is used
 *                     as it is, not reduced to [-180, 180]
 *   easting           out, metres, positive east of the central meridian
 *   northing          out, metres, positive north of the equator
 *   standardParallel  degrees, the latitude of true scale; +-90 gives a tiny
 *                     negative scale (cos of pi'/2), which MTinv undoes
 *   centralMeridian   degrees
 *   ellipsoid         code, see above
 *
 * easting = (longitude - centralMeridian) * K * pi'/180 and
 * northing = K * isometric latitude, K being the radius of the standard
 * parallel. The easting is written first, then the northing, so one variable
 * passed for both ends holding the northing.
 *
 * Poles and non-finite input: latitude +90 gives northing +inf and -90 gives
 * -inf (times the sign of K); so does every latitude within 5.9e-10 degrees
 * below +90, where pi'/4 > pi/4 already carries the projection past the
 * pole. |latitude| > 90 or NaN gives northing NaN. The easting never depends
 * on the latitude. NaN in any other argument gives NaN in the outputs it
 * flows into.
 */
ORVANE_API void ORVANE_CALL MT(double latitude, double longitude, double *easting, double *northing,
                               double standardParallel, double centralMeridian, int32_t ellipsoid);

/*
 * MTinv -- inverse projection.
 *   easting, northing  metres
 *   latitude           out, degrees, in [-90, 90]
 *   longitude          out, degrees: centralMeridian plus the easting's
 *                      angle, not reduced
 *   standardParallel, centralMeridian, ellipsoid  as for MT
 *
 * The latitude comes from a fixed-point iteration that stops once two
 * successive latitudes differ by at most 1e-8 rad (one pass at the equator,
 * three or four elsewhere). Both outputs are written at the end, latitude
 * first.
 *
 * A northing of +inf gives 90; -inf gives pi'/2 - pi in degrees, about
 * 5.9e-10 short of -90. A northing of 0 gives a latitude of about 2.9e-10,
 * not 0 (pi'/2 > pi/2). The call always returns: a NaN northing, standard
 * parallel or central meridian gives NaN where it flows, and the iteration
 * is capped at a number of passes that no finite input reaches. A
 * non-finite easting leaves the latitude as it is and makes the longitude
 * non-finite.
 */
ORVANE_API void ORVANE_CALL MTinv(double easting, double northing, double *latitude,
                                  double *longitude, double standardParallel,
                                  double centralMeridian, int32_t ellipsoid);

#ifdef __cplusplus
}
#endif

#endif /* ORVANE_H */
