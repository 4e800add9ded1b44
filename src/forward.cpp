// MT: geodetic latitude/longitude to Mercator easting/northing, its steps
// in forward.hpp.
#include "forward.hpp"

#include "entry.hpp"
#include "orvane.h"

// Forms the radius K from the standard parallel and ellipsoid, then projects one point with it,
// keeping no state between calls.
extern "C" void ORVANE_CALL ORVANE_ENTRY(MT)(double latitude, double longitude, double *easting,
                                             double *northing, double standardParallel,
                                             double centralMeridian, std::int32_t ellipsoid) {
  using namespace orvane;
  // Both output pointers must be writable: every path stores through them, even when latitude is
  // NaN.
  forward_point(forward_radius(standardParallel, ellipsoid), latitude, longitude, centralMeridian,
                easting, northing);
}
