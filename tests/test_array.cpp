// The array module (orvane_array.h): every point the bits of one MT or
// MTinv call, for every count, offset, stride and aliasing, both forms;
// the refusals write nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "cases.h"
#include "hostile.h"
#include "orvane.h"
#include "orvane_array.h"

namespace {

bool same_bits(double a, double b) {
  if (a != a || b != b) return a != a && b != b;  // a NaN matches any NaN
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Inputs for n points of one direction: the fixed table's own points
// first, then the hostile table's (NaNs, infinities, the poles, huge and
// tiny values), with their standard parallels.
struct Points {
  std::vector<double> a, b, sp;
};

Points points(bool inverse, std::size_t n) {
  Points p;
  for (const orvane_case &c : orvane_cases) {
    if (p.a.size() == n) return p;
    if (c.inverse != int(inverse)) continue;
    p.a.push_back(c.x);
    p.b.push_back(c.y);
    p.sp.push_back(c.sp);
  }
  for (long i = 0; p.a.size() < n; ++i) {
    const orvane_call c = orvane_hostile(i);
    p.a.push_back(c.a[0]);
    p.b.push_back(c.a[1]);
    p.sp.push_back(c.a[2]);
  }
  return p;
}

// One call of the library. (Called, not taken by address: an address of
// MT in the test program would bind its ifunc when the program is
// relocated, before a sanitizer build's runtime is up.)
struct CallOf {
  bool inverse;
  void operator()(double a, double b, double *r1, double *r2, double sp, double cm,
                  int32_t code) const {
    if (inverse) {
      MTinv(a, b, r1, r2, sp, cm, code);
    } else {
      MT(a, b, r1, r2, sp, cm, code);
    }
  }
};
CallOf call_of(bool inverse) { return {inverse}; }

// The C form over strided copies of the inputs, each output in an array
// of its own with its stride; returns the points that differ from single
// calls.
struct Layout {
  std::ptrdiff_t in_stride, out_stride;
  std::size_t offset;  // elements before the first, to move its alignment
  bool parallels;
};

int differences(bool inverse, std::size_t n, const Layout &l, double cm, int32_t code) {
  const Points p = points(inverse, n);
  const std::ptrdiff_t si = l.in_stride, so = l.out_stride;
  const auto place = [&](std::ptrdiff_t stride) {
    return l.offset + (stride < 0 ? (n - 1) * std::size_t(-stride) : 0);
  };
  const auto room = [&](std::ptrdiff_t stride) {
    return l.offset + n * std::size_t(stride < 0 ? -stride : stride == 0 ? 1 : stride) + 1;
  };
  std::vector<double> a(room(si)), b(room(si)), sp(room(si)), first(room(so), -1),
      second(room(so), -1);
  for (std::size_t i = 0; i < (si == 0 ? 1 : n); ++i) {
    const std::ptrdiff_t at = std::ptrdiff_t(place(si)) + std::ptrdiff_t(i) * si;
    a[std::size_t(at)] = p.a[i];
    b[std::size_t(at)] = p.b[i];
    sp[std::size_t(at)] = p.sp[i];
  }
  double *const fa = a.data() + place(si), *const fb = b.data() + place(si);
  double *const fs = sp.data() + place(si);
  double *const o1 = first.data() + place(so), *const o2 = second.data() + place(so);
  const double one_sp = 30;
  int32_t rc;
  if (l.parallels) {
    rc = inverse ? orvane_mtinv_array_parallels(n, fa, si, fb, si, o1, so, o2, so, fs, si, cm, code)
                 : orvane_mt_array_parallels(n, fa, si, fb, si, o1, so, o2, so, fs, si, cm, code);
  } else {
    rc = inverse ? orvane_mtinv_array(n, fa, si, fb, si, o1, so, o2, so, one_sp, cm, code)
                 : orvane_mt_array(n, fa, si, fb, si, o1, so, o2, so, one_sp, cm, code);
  }
  EXPECT_EQ(rc, ORVANE_ARRAY_OK);
  int wrong = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t in = si == 0 ? 0 : i, at_out = std::size_t(std::ptrdiff_t(i) * so);
    double w1, w2;
    call_of(inverse)(p.a[in], p.b[in], &w1, &w2, l.parallels ? p.sp[in] : one_sp, cm, code);
    wrong += !same_bits(o1[at_out], w1) || !same_bits(o2[at_out], w2);
  }
  return wrong;
}

TEST(ArrayModule, EveryCountOffsetAndStrideGivesOneCallsBits) {
  const std::size_t counts[] = {1, 2, 3, 7, 8, 9, 16, 17, 511, 512, 513, 1000, 1537};
  const Layout layouts[] = {
      {1, 1, 0, false}, {1, 1, 1, false},  {1, 1, 3, true},   {2, 1, 0, false}, {1, 2, 1, true},
      {-1, 1, 0, true}, {1, -1, 2, false}, {-2, -3, 1, true}, {3, 2, 0, false},
  };
  for (const bool inverse : {false, true}) {
    for (const std::size_t n : counts) {
      for (const Layout &l : layouts) {
        EXPECT_EQ(differences(inverse, n, l, 120, ORVANE_WGS_84), 0)
            << (inverse ? "MTinv" : "MT") << " n=" << n << " strides " << l.in_stride << "/"
            << l.out_stride << " offset " << l.offset << (l.parallels ? " parallels" : "");
      }
    }
  }
  // Every ellipsoid code, a central meridian that cancels, on the longest
  // run of the table and the hostile points.
  for (const bool inverse : {false, true}) {
    for (const int32_t code : {1, 2, 3, 0, -7, INT32_MIN}) {
      EXPECT_EQ(differences(inverse, 3000, {1, 1, 0, true}, -17.25, code), 0) << code;
    }
  }
}

// A stride of 0 gives every point the one input.
TEST(ArrayModule, AZeroStrideRepeatsAnInput) {
  for (const bool inverse : {false, true}) {
    EXPECT_EQ(differences(inverse, 100, {0, 1, 0, true}, 120, ORVANE_WGS_84), 0);
  }
}

// Outputs over inputs: in place, crosswise, both outputs one array (the
// second output ends there, as with MT), over the parallels.
TEST(ArrayModule, OutputsMayBeTheInputsThemselves) {
  for (const bool inverse : {false, true}) {
    for (const std::size_t n : {std::size_t(5), std::size_t(512), std::size_t(1300)}) {
      const Points p = points(inverse, n);
      std::vector<double> want1(n), want2(n);
      for (std::size_t i = 0; i < n; ++i)
        call_of(inverse)(p.a[i], p.b[i], &want1[i], &want2[i], p.sp[i], 5, ORVANE_WGS_84);
      const auto run = [&](double *a, double *b, double *sp, double *o1, double *o2) {
        return inverse ? orvane_mtinv_array_parallels(n, a, 1, b, 1, o1, 1, o2, 1, sp, 1, 5, 3)
                       : orvane_mt_array_parallels(n, a, 1, b, 1, o1, 1, o2, 1, sp, 1, 5, 3);
      };
      struct Case {
        const char *name;
        int first, second;  // 0 a, 1 b, 2 sp, 3 an array of its own
      };
      const Case cases[] = {{"in place", 0, 1}, {"crosswise", 1, 0},  {"one output", 3, 3},
                            {"over sp", 2, 0},  {"first only", 0, 3}, {"second only", 3, 1}};
      for (const Case &c : cases) {
        std::vector<double> v[4] = {p.a, p.b, p.sp, std::vector<double>(n)};
        ASSERT_EQ(run(v[0].data(), v[1].data(), v[2].data(), v[c.first].data(), v[c.second].data()),
                  ORVANE_ARRAY_OK)
            << c.name;
        int wrong = 0;
        for (std::size_t i = 0; i < n; ++i) {
          if (c.first == c.second) {
            wrong += !same_bits(v[c.first][i], want2[i]);
          } else {
            wrong += !same_bits(v[c.first][i], want1[i]) || !same_bits(v[c.second][i], want2[i]);
          }
        }
        EXPECT_EQ(wrong, 0) << c.name << " n=" << n << (inverse ? " MTinv" : " MT");
      }
    }
  }
}

// Records in one buffer: (lat, lon, easting, northing) at stride 4, and
// pairs converted in place at stride 2.
TEST(ArrayModule, InterleavedRecordsAreApart) {
  const std::size_t n = 1100;
  for (const bool inverse : {false, true}) {
    const Points p = points(inverse, n);
    std::vector<double> records(4 * n), pairs(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
      records[4 * i] = pairs[2 * i] = p.a[i];
      records[4 * i + 1] = pairs[2 * i + 1] = p.b[i];
    }
    double *const r = records.data(), *const q = pairs.data();
    EXPECT_EQ(inverse ? orvane_mtinv_array(n, r, 4, r + 1, 4, r + 2, 4, r + 3, 4, 30, 120, 3)
                      : orvane_mt_array(n, r, 4, r + 1, 4, r + 2, 4, r + 3, 4, 30, 120, 3),
              ORVANE_ARRAY_OK);
    EXPECT_EQ(inverse ? orvane_mtinv_array(n, q, 2, q + 1, 2, q, 2, q + 1, 2, 30, 120, 3)
                      : orvane_mt_array(n, q, 2, q + 1, 2, q, 2, q + 1, 2, 30, 120, 3),
              ORVANE_ARRAY_OK);
    int wrong = 0;
    for (std::size_t i = 0; i < n; ++i) {
      double w1, w2;
      call_of(inverse)(p.a[i], p.b[i], &w1, &w2, 30, 120, 3);
      wrong += !same_bits(records[4 * i + 2], w1) || !same_bits(records[4 * i + 3], w2) ||
               !same_bits(records[4 * i], p.a[i]) || !same_bits(pairs[2 * i], w1) ||
               !same_bits(pairs[2 * i + 1], w2);
    }
    EXPECT_EQ(wrong, 0) << (inverse ? "MTinv" : "MT");
  }
}

// The refusals: each returns its code and writes nothing.
TEST(ArrayModule, RefusalsWriteNothing) {
  const std::size_t n = 64;
  std::vector<double> a(2 * n, 10), b(2 * n, 20), o1(2 * n, -1), o2(2 * n, -2);
  const auto untouched = [&] {
    for (std::size_t i = 0; i < 2 * n; ++i) {
      if (o1[i] != -1 || o2[i] != -2 || a[i] != 10 || b[i] != 20) return false;
    }
    return true;
  };
  struct Refusal {
    const char *name;
    int32_t want, got;
  };
  const double *const none = nullptr;
  const Refusal refusals[] = {
      {"null input", ORVANE_ARRAY_NULL,
       orvane_mt_array(n, none, 1, b.data(), 1, o1.data(), 1, o2.data(), 1, 0, 0, 3)},
      {"null output", ORVANE_ARRAY_NULL,
       orvane_mtinv_array(n, a.data(), 1, b.data(), 1, nullptr, 1, o2.data(), 1, 0, 0, 3)},
      {"null parallels", ORVANE_ARRAY_NULL,
       orvane_mt_array_parallels(n, a.data(), 1, b.data(), 1, o1.data(), 1, o2.data(), 1, none, 1,
                                 0, 3)},
      {"output one past an input", ORVANE_ARRAY_OVERLAP,
       orvane_mt_array(n, a.data(), 1, b.data(), 1, a.data() + 1, 1, o2.data(), 1, 0, 0, 3)},
      {"output over an input at another stride", ORVANE_ARRAY_OVERLAP,
       orvane_mt_array(n, a.data(), 1, b.data(), 1, a.data(), 2, o2.data(), 1, 0, 0, 3)},
      {"outputs overlapping", ORVANE_ARRAY_OVERLAP,
       orvane_mtinv_array(n, a.data(), 1, b.data(), 1, o1.data(), 1, o1.data() + 3, 1, 0, 0, 3)},
      {"outputs of two strides", ORVANE_ARRAY_OVERLAP,
       orvane_mt_array(n / 2, a.data(), 1, b.data(), 1, o1.data(), 2, o1.data() + 1, 3, 0, 0, 3)},
      {"interleaved at one phase", ORVANE_ARRAY_OVERLAP,
       orvane_mt_array(n / 2, a.data(), 1, b.data(), 1, o1.data(), 2, o1.data() + 2, 2, 0, 0, 3)},
      {"extent past the address space", ORVANE_ARRAY_COUNT,
       orvane_mt_array(n, a.data(), PTRDIFF_MAX, b.data(), 1, o1.data(), 1, o2.data(), 1, 0, 0, 3)},
      {"count past the address space", ORVANE_ARRAY_COUNT,
       orvane_mt_array(SIZE_MAX, a.data(), 1, b.data(), 1, o1.data(), 1, o2.data(), 1, 0, 0, 3)},
      {"negative host count", ORVANE_ARRAY_COUNT,
       MTArray(-1, a.data(), b.data(), o1.data(), o2.data(), 0, 0, 3)},
      {"host form, null", ORVANE_ARRAY_NULL,
       MTinvArrayParallels(3, a.data(), b.data(), o1.data(), o2.data(), nullptr, 0, 3)},
  };
  for (const Refusal &r : refusals) EXPECT_EQ(r.got, r.want) << r.name;
  EXPECT_TRUE(untouched());
  // Nothing to do is no error, null or not.
  EXPECT_EQ(orvane_mt_array(0, none, 1, none, 1, nullptr, 1, nullptr, 1, 0, 0, 3), ORVANE_ARRAY_OK);
  EXPECT_EQ(MTinvArray(0, nullptr, nullptr, nullptr, nullptr, 0, 0, 3), ORVANE_ARRAY_OK);
}

// The hosts' form is the C form with contiguous arrays.
TEST(ArrayModule, HostFormsGiveOneCallsBits) {
  const std::size_t n = 777;
  for (const bool inverse : {false, true}) {
    const Points p = points(inverse, n);
    std::vector<double> o1(n), o2(n), q1(n), q2(n);
    const int32_t count = int32_t(n);
    EXPECT_EQ(inverse ? MTinvArray(count, p.a.data(), p.b.data(), o1.data(), o2.data(), 30, 120, 2)
                      : MTArray(count, p.a.data(), p.b.data(), o1.data(), o2.data(), 30, 120, 2),
              ORVANE_ARRAY_OK);
    EXPECT_EQ(inverse ? MTinvArrayParallels(count, p.a.data(), p.b.data(), q1.data(), q2.data(),
                                            p.sp.data(), 120, 2)
                      : MTArrayParallels(count, p.a.data(), p.b.data(), q1.data(), q2.data(),
                                         p.sp.data(), 120, 2),
              ORVANE_ARRAY_OK);
    int wrong = 0;
    for (std::size_t i = 0; i < n; ++i) {
      double w1, w2, v1, v2;
      call_of(inverse)(p.a[i], p.b[i], &w1, &w2, 30, 120, 2);
      call_of(inverse)(p.a[i], p.b[i], &v1, &v2, p.sp[i], 120, 2);
      wrong += !same_bits(o1[i], w1) || !same_bits(o2[i], w2) || !same_bits(q1[i], v1) ||
               !same_bits(q2[i], v2);
    }
    EXPECT_EQ(wrong, 0) << (inverse ? "MTinv" : "MT");
  }
}

}  // namespace
