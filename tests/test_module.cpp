// A host that knows the module only by its file: it loads it by name, finds
// both functions by name and calls them through pointers of the declared
// type, as an interpreter's foreign-function layer would.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "orvane.h"
#include "reference.hpp"
#include "tolerances.hpp"

#ifndef ORVANE_MODULE_PATH
#error "ORVANE_MODULE_PATH names the built module"
#endif

namespace {

using Forward = decltype(&MT);
using Inverse = decltype(&MTinv);

TEST(LoadedModule, FindsBothFunctionsByNameAndCallsThem) {
  void *module = dlopen(ORVANE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  const auto mt = reinterpret_cast<Forward>(dlsym(module, "MT"));
  const auto mtinv = reinterpret_cast<Inverse>(dlsym(module, "MTinv"));
  ASSERT_NE(mt, nullptr);
  ASSERT_NE(mtinv, nullptr);

  double easting = 0, northing = 0, lat = 0, lon = 0;
  mt(31, 121, &easting, &northing, 30, 120, ORVANE_WGS_84);
  const reference::Result want = reference::MT(31, 121, 30, 120, ORVANE_WGS_84);
  EXPECT_NEAR(easting, want.first, tol::point_metres(want.first));
  EXPECT_NEAR(northing, want.second, tol::point_metres(want.second));
  mtinv(easting, northing, &lat, &lon, 30, 120, ORVANE_WGS_84);
  EXPECT_NEAR(lat, 31, tol::roundtrip_degrees_wgs_84);
  EXPECT_NEAR(lon, 121, 121 * tol::roundtrip_longitude_relative_wgs_84);
  EXPECT_EQ(dlclose(module), 0);
}

}  // namespace
