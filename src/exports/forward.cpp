// MT: geodetic latitude/longitude to Mercator easting/northing, its steps
// in src/exact/forward.hpp (src/double/ for the double build).
#include "double/build.hpp"
#include "orvane.h"
#include "runs/entry.hpp"

extern "C" void ORVANE_CALL ORVANE_ENTRY(MT)(double latitude, double longitude, double *easting,
                                             double *northing, double standardParallel,
                                             double centralMeridian, std::int32_t ellipsoid) {
  using namespace orvane;
  steps::forward_point(steps::forward_radius(standardParallel, ellipsoid), latitude, longitude,
                       centralMeridian, easting, northing);
}
