// MTinv: Mercator easting/northing back to geodetic latitude/longitude,
// its steps in src/exact/inverse.hpp (src/double/ for the double build).
#include "double/build.hpp"
#include "exports/radius_cache.hpp"
#include "orvane.h"
#include "runs/entry.hpp"

namespace {
// (this thread's last radius: radius_cache.hpp)
ORVANE_THREAD_SLOT orvane_exports::RadiusSlot<orvane::steps::InverseRadius> radius_slot;
}  // namespace

extern "C" void ORVANE_CALL ORVANE_ENTRY(MTinv)(double easting, double northing, double *latitude,
                                                double *longitude, double standardParallel,
                                                double centralMeridian, std::int32_t ellipsoid) {
  using namespace orvane;
  steps::inverse_point(orvane_exports::cached_radius<steps::InverseRadius, steps::inverse_radius>(
                           radius_slot, false, standardParallel, ellipsoid),
                       easting, northing, centralMeridian, latitude, longitude);
}
