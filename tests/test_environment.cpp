// What a call leaves behind: nothing. Many threads at once get the bits one
// thread gets; the floating-point environment's controls are as the host
// set them; and a host that runs the x87 at double precision sees only the
// last bits change.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "cases.h"
#include "support.hpp"
#include "tolerances.hpp"

namespace {

struct Call {
  bool forward;
  double x, y, sp, cm;
  std::int32_t code;
};

// A spread of ordinary, polar, equatorial and non-finite calls.
std::vector<Call> calls() {
  std::vector<Call> v;
  const double nan = std::nan("");
  for (int i = 0; i < 400; ++i) {
    const double f = i / 400.0;
    const std::int32_t code = i % 4;
    v.push_back({true, -89.5 + 179 * f, -170 + 340 * f, 60 * f - 30, 10, code});
    v.push_back({true, (f - 0.5) * 2e-3, 5 * f, 10, 0, code});
    v.push_back({false, 2e7 * (f - 0.5), 4e7 * (f - 0.5), 45 - 90 * f, -100, code});
  }
  v.push_back({true, 90, 0, 0, 0, 3});
  v.push_back({true, nan, 0, 0, 0, 3});
  v.push_back({false, 0, nan, 0, 0, 3});
  v.push_back({false, 0, -INFINITY, 0, 0, 3});
  return v;
}

support::Pair run(const Call &c) {
  return c.forward ? support::mt(c.x, c.y, c.sp, c.cm, c.code)
                   : support::mtinv(c.x, c.y, c.sp, c.cm, c.code);
}

TEST(Threads, ManyCallersGetTheSameBitsAsOne) {
  const std::vector<Call> table = calls();
  std::vector<support::Pair> alone;
  for (const Call &c : table) alone.push_back(run(c));

  constexpr int kThreads = 16, kRounds = 20;
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int r = 0; r < kRounds; ++r) {
        for (std::size_t i = 0; i < table.size(); ++i) {
          // Each thread walks the table from its own starting point.
          const std::size_t k = (i + t * 97) % table.size();
          const support::Pair p = run(table[k]);
          if (!support::same_bits(p.first, alone[k].first) ||
              !support::same_bits(p.second, alone[k].second))
            ++mismatches[t];
        }
      }
    });
  }
  for (std::thread &th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

#if defined(__x86_64__) || defined(__i386__)
unsigned short x87_control() {
  unsigned short cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}
void set_x87_control(unsigned short cw) { __asm__ volatile("fldcw %0" : : "m"(cw)); }
unsigned mxcsr_controls() {
  unsigned m;
  __asm__ volatile("stmxcsr %0" : "=m"(m));
  return m & ~0x3fu;  // without the sticky exception flags
}
#endif

TEST(FloatingPointEnvironment, ControlsAreLeftAsTheHostSetThem) {
  const std::vector<Call> table = calls();
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
#if defined(__x86_64__) || defined(__i386__)
    const unsigned short cw = x87_control();
    const unsigned mx = mxcsr_controls();
#endif
    for (const Call &c : table) {
      run(c);  // any rounding mode: the call returns, and leaves the mode
      ASSERT_EQ(std::fegetround(), mode);
#if defined(__x86_64__) || defined(__i386__)
      ASSERT_EQ(x87_control(), cw);
      ASSERT_EQ(mxcsr_controls(), mx);
#endif
    }
  }
  std::fesetround(FE_TONEAREST);
}

#if defined(__x86_64__) || defined(__i386__)
// Bits 8-9 of the x87 control word: 0b11 is a 64-bit significand, 0b10 53.
// At double precision every extended step rounds like a double build's,
// and the results meet the double build's bounds on the fixed table.
TEST(FloatingPointEnvironment, X87AtDoublePrecisionMeetsTheDoubleBounds) {
  const unsigned short cw = x87_control();
  set_x87_control(static_cast<unsigned short>((cw & ~0x300) | 0x200));
  std::vector<support::Pair> reduced;
  for (const orvane_case &c : orvane_cases) {
    reduced.push_back(c.inverse ? support::mtinv(c.x, c.y, c.sp, c.cm, c.code)
                                : support::mt(c.x, c.y, c.sp, c.cm, c.code));
  }
  const unsigned short after = x87_control();
  set_x87_control(cw);
  EXPECT_EQ(after, (cw & ~0x300) | 0x200);  // the library left the host's setting alone
  std::size_t i = 0;
  for (const orvane_case &c : orvane_cases) {
    const double bound = c.inverse ? tol::double_build_degrees : tol::double_build_metres;
    EXPECT_NEAR(reduced[i].first, c.want1, bound) << i;
    EXPECT_NEAR(reduced[i].second, c.want2, bound) << i;
    ++i;
  }
}
#endif

}  // namespace
