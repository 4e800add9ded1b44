// What a call leaves behind: nothing observable. Many threads at once get
// the bits one thread gets; the radius a thread keeps gives every call the
// bits of its own parallel and ellipsoid, in any order of calls and from
// a signal handler that calls in the middle of a call; the floating-point environment's controls
// are as the host set them; the x87's precision changes no bit; and meaningful input raises no
// exception that a host may have unmasked.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#if defined(__unix__)
#include <sys/time.h>
#endif

#include "cases.h"
#include "hostile.h"
#include "sampling.hpp"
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

support::Pair run_case(const orvane_case &c) {
  return c.inverse ? support::mtinv(c.x, c.y, c.sp, c.cm, c.code)
                   : support::mt(c.x, c.y, c.sp, c.cm, c.code);
}

support::Pair hostile(long i) {
  const orvane_call c = orvane_hostile(i);
  return c.inverse ? support::mtinv(c.a[0], c.a[1], c.a[2], c.a[3], c.code)
                   : support::mt(c.a[0], c.a[1], c.a[2], c.a[3], c.code);
}

bool same_or_both_nan(const support::Pair &x, const support::Pair &y) {
  auto same = [](double a, double b) { return support::same_bits(a, b) || (a != a && b != b); };
  return same(x.first, y.first) && same(x.second, y.second);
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

// Each case of the fixed table as it comes right after a call with
// another parallel and ellipsoid, so that nothing kept serves it.
support::Pair fresh(const orvane_case &c) {
  (void)support::mt(1, 1, c.sp + 1, 0, c.code + 1);
  (void)support::mtinv(1, 1, c.sp + 1, 0, c.code + 1);
  return run_case(c);
}

bool exact(const orvane_case &c, const support::Pair &p) {
  return tol::double_build || same_or_both_nan(p, {c.want1, c.want2});
}

TEST(KeptRadius, EveryOrderOfParallelsAndEllipsoidsGivesEachCallItsOwnBits) {
  constexpr std::size_t n = sizeof orvane_cases / sizeof orvane_cases[0];
  std::vector<support::Pair> want;
  for (const orvane_case &c : orvane_cases) {
    want.push_back(fresh(c));
    ASSERT_TRUE(exact(c, want.back())) << &c - orvane_cases;
  }
  // In order, backwards, each twice running, and each case between two
  // calls of one parallel with the other ellipsoids and the other
  // direction: the keys are the parallel's bits, the code and the
  // direction together.
  const auto check = [&](std::size_t i, const char *how) {
    EXPECT_TRUE(same_or_both_nan(run_case(orvane_cases[i]), want[i])) << how << " " << i;
  };
  for (std::size_t i = 0; i < n; ++i) check(i, "in order");
  for (std::size_t i = n; i-- > 0;) check(i, "backwards");
  for (std::size_t i = 0; i < n; ++i) {
    check(i, "first");
    check(i, "again");
  }
  for (std::size_t i = 0; i < n; ++i) {
    const orvane_case &c = orvane_cases[i];
    for (std::int32_t other : {1, 2, 3}) {
      if (other == c.code) continue;
      (void)support::mt(c.x, c.y, c.sp, c.cm, other);
      (void)support::mtinv(c.x, c.y, c.sp, c.cm, other);
    }
    check(i, "after the other ellipsoids");
  }
  // -0 and +0, and NaNs of two payloads, as parallels of their own.
  const double nan1 = std::nan("1"), nan2 = std::nan("2");
  for (double sp : {0.0, -0.0, nan1, nan2, 0.0}) {
    const support::Pair p = support::mt(30, 120, sp, 0, 3);
    const support::Pair q = support::mt(30, 120, sp == sp ? 1.0 : 0.0, 0, 3);  // another between
    (void)q;
    EXPECT_TRUE(same_or_both_nan(p, support::mt(30, 120, sp, 0, 3)));
    EXPECT_EQ(std::isnan(p.second), sp != sp);
  }
}

#if defined(__unix__)
// A signal handler that converts at another parallel, interrupting the
// calls of the thread it runs on wherever the timer lands.
constexpr std::size_t kInterrupting = 5;
volatile std::sig_atomic_t handler_calls = 0, handler_mismatches = 0;
support::Pair handler_want;

void interrupt(int) {
  const orvane_case &c = orvane_cases[kInterrupting];
  const support::Pair p = run_case(c);
  if (!same_or_both_nan(p, handler_want)) handler_mismatches = handler_mismatches + 1;
  handler_calls = handler_calls + 1;
}

TEST(KeptRadius, ASignalHandlerCallingInTheMiddleOfACallGetsItsOwnParallel) {
  // Cases of other parallels than the handler's, both directions, each
  // followed by the handler's own: a radius half written under a handler
  // would be met by the next call of one of the two.
  std::vector<std::size_t> rows;
  for (std::size_t i = 0; i < sizeof orvane_cases / sizeof orvane_cases[0] && rows.size() < 16;
       ++i) {
    if (orvane_cases[i].sp != orvane_cases[kInterrupting].sp) {
      rows.push_back(i);
      rows.push_back(kInterrupting);
    }
  }
  std::vector<support::Pair> want;
  for (std::size_t i : rows) want.push_back(fresh(orvane_cases[i]));
  handler_want = fresh(orvane_cases[kInterrupting]);
  ASSERT_TRUE(exact(orvane_cases[kInterrupting], handler_want));
  handler_calls = 0;
  handler_mismatches = 0;
  struct sigaction action = {}, before = {};
  action.sa_handler = interrupt;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGALRM, &action, &before), 0);
  itimerval every = {{0, 37}, {0, 37}}, stop = {};
  ASSERT_EQ(setitimer(ITIMER_REAL, &every, nullptr), 0);
  long mismatches = 0, calls = 0;
  for (long round = 0; handler_calls < 10000 && round < 10000000; ++round) {
    const std::size_t k = std::size_t(round) % rows.size();
    if (!same_or_both_nan(run_case(orvane_cases[rows[k]]), want[k])) ++mismatches;
    ++calls;
  }
  setitimer(ITIMER_REAL, &stop, nullptr);
  sigaction(SIGALRM, &before, nullptr);
  EXPECT_EQ(mismatches, 0) << "of " << calls << " calls";
  EXPECT_EQ(handler_mismatches, 0) << "of " << handler_calls << " handler calls";
  EXPECT_GE(handler_calls, 100);
}
#endif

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
// Bits 8-9 of the x87 control word: 0b11 is a 64-bit significand, 0b10
// 53 bits, 0b00 24 bits. The library does no x87 arithmetic, so every
// precision gives the exact evaluation's bits, and the hostile table's
// bits do not move either.
TEST(FloatingPointEnvironment, X87PrecisionChangesNoBit) {
  const unsigned short cw = x87_control();
  std::vector<support::Pair> at64;
  for (long i = 0; i < 4000; ++i) at64.push_back(hostile(i));
  for (unsigned short precision : {0x300, 0x200, 0x000}) {
    const unsigned short set = static_cast<unsigned short>((cw & ~0x300) | precision);
    set_x87_control(set);
    std::vector<support::Pair> table;
    for (const orvane_case &c : orvane_cases) table.push_back(run_case(c));
    std::vector<support::Pair> odd;
    for (long i = 0; i < 4000; ++i) odd.push_back(hostile(i));
    const unsigned short after = x87_control();
    set_x87_control(cw);
    EXPECT_EQ(after, set) << "the library changed the host's precision";
    std::size_t i = 0, mismatches = 0;
    for (const orvane_case &c : orvane_cases) {
      mismatches += !support::same_bits(table[i].first, c.want1) ||
                    !support::same_bits(table[i].second, c.want2);
      ++i;
    }
    if (!tol::double_build) {
      EXPECT_EQ(mismatches, 0u) << "precision control " << precision;
    }
    std::size_t moved = 0;
    for (std::size_t k = 0; k < odd.size(); ++k) moved += !same_or_both_nan(odd[k], at64[k]);
    EXPECT_EQ(moved, 0u) << "precision control " << precision;
  }
}
#endif

#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__))
// Hosts built with Delphi's runtime unmask invalid operation, division by
// zero and overflow: any such exception the library raised would be a
// crash there. None may on meaningful input: the random sample of the
// accuracy test, in both directions, runs with the three unmasked (a
// trap would end this process).
TEST(FloatingPointEnvironment, NoExceptionOnMeaningfulInput) {
  std::mt19937_64 rng(20261220);
  std::vector<support::Pair> masked, unmasked;
  std::vector<sampling::Point> points;
  for (long i = 0; i < 20000; ++i) points.push_back(sampling::draw(rng, i));
  auto run_all = [&](std::vector<support::Pair> &out) {
    for (const sampling::Point &p : points) {
      const support::Pair en = support::mt(p.lat, p.lon, p.sp, p.cm, p.code);
      out.push_back(en);
      out.push_back(support::mtinv(en.first, en.second, p.sp, p.cm, p.code));
    }
  };
  run_all(masked);
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  run_all(unmasked);
  fedisableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  EXPECT_FALSE(fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW));
  ASSERT_EQ(masked.size(), unmasked.size());
  for (std::size_t i = 0; i < masked.size(); ++i) {
    ASSERT_TRUE(same_or_both_nan(masked[i], unmasked[i])) << i;
  }
}
#endif

}  // namespace
