// libFuzzer target: any bytes become the seven arguments of MT or MTinv.
//
// Input: byte 0 chooses the function (bit 0) and whether the six doubles
// are taken raw (any bits: NaN, infinities, subnormals, huge values) or
// folded into the projection's domain (bit 1); then six doubles and a
// 32-bit code, little-endian, zero-padded if short.
//
// Checks, for every input: the call returns and writes both outputs; the
// same arguments give the same bits twice. Inside the domain (|latitude|
// < 90 - 1e-9, |standard parallel| < 90, a longitude difference and plane
// coordinates of the size the forward produces) the outputs are finite and
// MTinv(MT(p)) comes back within the bounds the header documents.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "orvane.h"
#include "tolerances.hpp"

namespace {

// A NaN whose payload no computation produces: an output still holding it
// was never written.
double sentinel() {
  const std::uint64_t bits = 0x7ff4dead0000beefULL;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}
bool is_sentinel(double d) {
  const double s = sentinel();
  return std::memcmp(&d, &s, sizeof d) == 0;
}
bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

[[noreturn]] void fail(const char *what, const double *args, std::int32_t code) {
  std::fprintf(stderr, "%s: args %a %a %a %a %a %a code %ld\n", what, args[0], args[1], args[2],
               args[3], args[4], args[5], long(code));
  std::abort();
}

// Folds any double into [-limit, limit] (NaN and infinities to 0).
double fold(double x, double limit) {
  if (!std::isfinite(x)) return 0;
  return std::fmod(x, limit);
}

struct Out {
  double first, second;
};

Out call(bool inverse, const double *a, std::int32_t code) {
  Out o{sentinel(), sentinel()};
  if (inverse) {
    MTinv(a[0], a[1], &o.first, &o.second, a[2], a[3], code);
  } else {
    MT(a[0], a[1], &o.first, &o.second, a[2], a[3], code);
  }
  if (is_sentinel(o.first) || is_sentinel(o.second)) fail("an output was not written", a, code);
  return o;
}

// The round-trip bounds of orvane.h, per code, as the tests take them.
void check_round_trip(const double *a, std::int32_t code, Out en) {
  const double lat = a[0], lon = a[1], sp = a[2], cm = a[3];
  Out ll{sentinel(), sentinel()};
  MTinv(en.first, en.second, &ll.first, &ll.second, sp, cm, code);
  if (!std::isfinite(ll.first) || !std::isfinite(ll.second)) fail("round trip not finite", a, code);
  const double lat_bound = code == 2   ? tol::roundtrip_degrees_iag_1975
                           : code == 3 ? tol::roundtrip_degrees_wgs_84
                                       : tol::roundtrip_degrees_same_axes;
  const double lon_relative = code == 2   ? tol::roundtrip_longitude_relative_iag_1975
                              : code == 3 ? tol::roundtrip_longitude_relative_wgs_84
                                          : tol::roundtrip_longitude_relative_same_axes;
  if (!(std::fabs(ll.first - lat) <= lat_bound)) fail("round-trip latitude", a, code);
  const double d = lon - cm;
  if (!(std::fabs((ll.second - cm) - d) <=
        lon_relative * std::fabs(d) + 4e-15 * std::fmax(std::fabs(lon), std::fabs(cm)) + 1e-300))
    fail("round-trip longitude", a, code);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::uint8_t buf[1 + 6 * 8 + 4] = {};
  std::memcpy(buf, data, size < sizeof buf ? size : sizeof buf);
  const bool inverse = buf[0] & 1, folded = buf[0] & 2;
  double a[6];
  std::memcpy(a, buf + 1, sizeof a);
  std::int32_t code;
  std::memcpy(&code, buf + 1 + sizeof a, sizeof code);
  for (double &x : a) {
    if (is_sentinel(x)) x = 0;
  }
  if (folded) {
    if (inverse) {
      a[0] = fold(a[0], 4e7);  // easting, metres
      a[1] = fold(a[1], 5e9);  // northing: exp(-northing/K) over the whole double range
    } else {
      a[0] = fold(a[0], 89.999);
      a[1] = fold(a[1], 540);
    }
    a[2] = fold(a[2], 89.999);
    a[3] = fold(a[3], 180);
  }

  const Out first = call(inverse, a, code);
  const Out again = call(inverse, a, code);
  if (!same_bits(first.first, again.first) || !same_bits(first.second, again.second))
    fail("the same arguments gave different bits", a, code);

  const bool finite_args =
      std::isfinite(a[0]) && std::isfinite(a[1]) && std::isfinite(a[2]) && std::isfinite(a[3]);
  if (!finite_args || !(std::fabs(a[2]) < 90)) return 0;
  if (inverse) {
    if (std::fabs(a[0]) <= 1e9 && std::fabs(a[1]) <= 5e9) {
      if (!std::isfinite(first.first) || !std::isfinite(first.second))
        fail("MTinv not finite", a, code);
      if (!(std::fabs(first.first) <= 90)) fail("MTinv latitude beyond 90", a, code);
    }
  } else if (std::fabs(a[0]) < 90 - 1e-9 && std::fabs(a[1] - a[3]) <= 1e6) {
    if (!std::isfinite(first.first) || !std::isfinite(first.second)) fail("MT not finite", a, code);
    if (std::fabs(a[0]) <= 89.999 && std::fabs(a[2]) <= 89.999 && std::fabs(a[1] - a[3]) <= 1e4)
      check_round_trip(a, code, first);
  }
  return 0;
}
