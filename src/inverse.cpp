// MTinv: Mercator easting/northing back to geodetic latitude/longitude,
// its steps in inverse.hpp.
#include "inverse.hpp"

#include "entry.hpp"
#include "orvane.h"

extern "C" void ORVANE_CALL ORVANE_ENTRY(MTinv)(double easting, double northing, double *latitude,
                                                double *longitude, double standardParallel,
                                                double centralMeridian, std::int32_t ellipsoid) {
  using namespace orvane;
  inverse_point(inverse_radius(standardParallel, ellipsoid), easting, northing, centralMeridian,
                latitude, longitude);
}
