// MT: geodetic latitude/longitude to Mercator easting/northing, its steps
// in src/exact/forward.hpp (src/double/ for the double build).
#include "double/build.hpp"
#include "exports/radius_cache.hpp"
#include "orvane.h"
#include "runs/entry.hpp"

namespace {
// (this thread's last radius: radius_cache.hpp)
ORVANE_THREAD_SLOT orvane_exports::RadiusSlot<orvane::steps::ForwardRadius> radius_slot;
}  // namespace

extern "C" void ORVANE_CALL ORVANE_ENTRY(MT)(double latitude, double longitude, double *easting,
                                             double *northing, double standardParallel,
                                             double centralMeridian, std::int32_t ellipsoid) {
  using namespace orvane;
  steps::forward_point(orvane_exports::cached_radius<steps::ForwardRadius, steps::forward_radius>(
                           radius_slot, true, standardParallel, ellipsoid),
                       latitude, longitude, centralMeridian, easting, northing);
}
