// The orvane command, run as a user would: small fixtures in, text out.
// Expected numbers come from the exact evaluation (reference.cpp), printed
// the way the command documents (fixed decimals).
#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "reference.hpp"
#include "support.hpp"
#include "tolerances.hpp"

#ifndef ORVANE_CLI_PATH
#error "ORVANE_CLI_PATH names the built command"
#endif

namespace {

struct Outcome {
  std::string out, err;
  int status;
};

std::string slurp(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string temp_file(const std::string &content) {
  char name[] = "/tmp/orvane-cli-XXXXXX";
  const int fd = mkstemp(name);
  EXPECT_GE(fd, 0);
  if (fd >= 0) {
    EXPECT_EQ(write(fd, content.data(), content.size()), ssize_t(content.size()));
    close(fd);
  }
  return name;
}

// Runs the command with `args`, the fixture `input` on standard input.
Outcome run(const std::string &args, const std::string &input) {
  const std::string in = temp_file(input), out = temp_file(""), err = temp_file("");
  const std::string command =
      std::string(ORVANE_CLI_PATH) + " " + args + " < " + in + " > " + out + " 2> " + err;
  const int raw = std::system(command.c_str());
  Outcome r{slurp(out), slurp(err), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
  std::remove(in.c_str());
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

std::string fixed(double v, int decimals) {
  char text[400];
  const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
  return std::string(text, r.ptr);
}

TEST(Command, ForwardValuesAndPassthrough) {
  const std::string input =
      "# places\n"
      "31 121 Shanghai\n"
      "\n"
      "  -33.8688\t151.2093  Sydney  NSW\n"
      "+59.9139 10.7522\n";
  const Outcome r = run("--standard-parallel 30 --central-meridian 120", input);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto sh = reference::MT(31, 121, 30, 120, 3);
  const auto sy = reference::MT(-33.8688, 151.2093, 30, 120, 3);
  const auto os = reference::MT(59.9139, 10.7522, 30, 120, 3);
  EXPECT_EQ(r.out, "# places\n" + fixed(sh.first, 4) + "\t" + fixed(sh.second, 4) +
                       " Shanghai\n\n" + fixed(sy.first, 4) + "\t" + fixed(sy.second, 4) +
                       "  Sydney  NSW\n" + fixed(os.first, 4) + "\t" + fixed(os.second, 4) + "\n");
}

TEST(Command, InverseValuesAndEllipsoidNamesAndCodes) {
  const auto f = reference::MT(48.5, 17.25, 40, 15, 1);
  const std::string line = fixed(f.first, 6) + " " + fixed(f.second, 6) + " Bratislava\n";
  double e, n;
  std::from_chars(line.data(), line.data() + line.size(), e);
  const std::size_t space = line.find(' ');
  std::from_chars(line.data() + space + 1, line.data() + line.size(), n);
  const auto want = reference::MTinv(e, n, 40, 15, 1);
  const std::string expected =
      fixed(want.first, 10) + "\t" + fixed(want.second, 10) + " Bratislava\n";
  for (const char *ellipsoid : {"krassowsky", "KRASSOWSKY", "1", "0", "-7"}) {
    const Outcome r =
        run(std::string("-i --standard-parallel=40 --central-meridian 15 --ellipsoid ") + ellipsoid,
            line);
    EXPECT_EQ(r.status, 0) << ellipsoid << r.err;
    EXPECT_EQ(r.out, expected) << ellipsoid;
  }
  const Outcome iag = run("--ellipsoid IAG1975", "10 20\n");
  const auto w = reference::MT(10, 20, 0, 0, 2);
  EXPECT_EQ(iag.out, fixed(w.first, 4) + "\t" + fixed(w.second, 4) + "\n");
}

TEST(Command, RoundTripThroughBothDirections) {
  const std::string places = "31 121 a\n-45.5 -70.25 b\n0.001 0 c\n";
  const Outcome forward =
      run("--ellipsoid wgs84 --standard-parallel 30 --central-meridian 120 --exact", places);
  ASSERT_EQ(forward.status, 0);
  const Outcome back =
      run("-i --ellipsoid wgs84 --standard-parallel 30 --central-meridian 120", forward.out);
  ASSERT_EQ(back.status, 0);
  std::istringstream lines(back.out);
  const double want[][2] = {{31, 121}, {-45.5, -70.25}, {0.001, 0}};
  for (const auto &w : want) {
    double lat, lon;
    std::string tag;
    ASSERT_TRUE(lines >> lat >> lon >> tag);
    // 10 decimals, and WGS 84's two semi-minor axes (tolerances.hpp).
    EXPECT_NEAR(lat, w[0], tol::roundtrip_degrees_wgs_84 + 1e-10);
    EXPECT_NEAR(lon, w[1],
                tol::roundtrip_longitude_relative_wgs_84 * std::fabs(w[1] - 120) + 1e-10);
  }
}

TEST(Command, ExactPrintsWhatReadsBackToTheSameDouble) {
  const Outcome r = run("--exact --standard-parallel 12.5", "-12.345678901234 33.3\n");
  ASSERT_EQ(r.status, 0);
  const support::Pair want = support::mt(-12.345678901234, 33.3, 12.5, 0, 3);
  double e = 0, n = 0;
  const auto a = std::from_chars(r.out.data(), r.out.data() + r.out.size(), e);
  std::from_chars(a.ptr + 1, r.out.data() + r.out.size(), n);
  EXPECT_TRUE(support::same_bits(e, want.first)) << r.out;
  EXPECT_TRUE(support::same_bits(n, want.second)) << r.out;
  EXPECT_EQ(run("--decimals 2", "0 1\n").out,
            fixed(reference::MT(0, 1, 0, 0, 3).first, 2) + "\t0.00\n");
}

TEST(Command, NonFiniteResults) {
  const Outcome r = run("", "90 0\n-90 0\n95 1\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "0.0000\tinf\n0.0000\t-inf\n" + fixed(reference::MT(0, 1, 0, 0, 3).first, 4) +
                       "\tnan\n");
}

TEST(Command, BadLinesAreReportedSkippedAndFailTheRun) {
  const Outcome r = run("", "10 20\nten 20\n10\n10 20x\n30 40 fine\n");
  EXPECT_EQ(r.status, 1);
  const auto a = reference::MT(10, 20, 0, 0, 3), b = reference::MT(30, 40, 0, 0, 3);
  EXPECT_EQ(r.out, fixed(a.first, 4) + "\t" + fixed(a.second, 4) + "\n" + fixed(b.first, 4) + "\t" +
                       fixed(b.second, 4) + " fine\n");
  EXPECT_EQ(r.err,
            "orvane: standard input:2: latitude is not a number: 'ten'\n"
            "orvane: standard input:3: missing longitude\n"
            "orvane: standard input:4: longitude is not a number: '20x'\n");
}

TEST(Command, FilesAreNamedInMessages) {
  const std::string good = temp_file("1 2\n"), bad = temp_file("1 2\nx y\n");
  const Outcome r = run(good + " " + bad + " /nonexistent/orvane", "");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(bad + ":2: latitude is not a number: 'x'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("/nonexistent/orvane: No such file"), std::string::npos) << r.err;
  const std::string line = fixed(reference::MT(1, 2, 0, 0, 3).first, 4) + "\t" +
                           fixed(reference::MT(1, 2, 0, 0, 3).second, 4) + "\n";
  EXPECT_EQ(r.out, line + line);
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

TEST(Command, BadOptionsExitTwoBeforeReadingInput) {
  const struct {
    const char *args;
    const char *message;
  } table[] = {
      {"--ellipsoid mars", "unknown ellipsoid 'mars'"},
      {"--ellipsoid 99999999999", "unknown ellipsoid '99999999999'"},
      {"--standard-parallel north", "needs a number of degrees, not 'north'"},
      {"--central-meridian", "needs a value"},
      {"--decimals -1", "needs a whole number from 0 to 30"},
      {"--inverse=yes", "takes no value"},
      {"--frobnicate", "unknown option '--frobnicate'"},
  };
  for (const auto &row : table) {
    const Outcome r = run(row.args, "1 2\n");
    EXPECT_EQ(r.status, 2) << row.args;
    EXPECT_EQ(r.out, "") << row.args;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << row.args << ": " << r.err;
  }
  const Outcome help = run("--help", "");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: orvane"), std::string::npos);
  EXPECT_NE(help.out.find("Example:"), std::string::npos);
  EXPECT_EQ(run("--version", "").out.rfind("orvane ", 0), 0u);
}

}  // namespace
