// MTinv: Mercator easting/northing back to geodetic latitude/longitude,
// its steps in src/exact/inverse.hpp (src/double/ for the double build).
#include "double/build.hpp"
#include "orvane.h"
#include "runs/entry.hpp"

extern "C" void ORVANE_CALL ORVANE_ENTRY(MTinv)(double easting, double northing, double *latitude,
                                                double *longitude, double standardParallel,
                                                double centralMeridian, std::int32_t ellipsoid) {
  using namespace orvane;
  steps::inverse_point(steps::inverse_radius(standardParallel, ellipsoid), easting, northing,
                       centralMeridian, latitude, longitude);
}
