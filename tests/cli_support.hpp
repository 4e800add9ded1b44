// What the command's tests share: running it as a user would, on small
// fixtures, and the results it must print for a point, from the exact
// evaluation (reference.cpp), printed the way the command documents
// (fixed decimals).
#ifndef ORVANE_TESTS_CLI_SUPPORT_HPP
#define ORVANE_TESTS_CLI_SUPPORT_HPP

#include <gtest/gtest.h>
#include <mpfr.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "number.hpp"
#include "reference.hpp"
#include "support.hpp"
#include "tolerances.hpp"

#ifndef ORVANE_CLI_PATH
#error "ORVANE_CLI_PATH names the built command"
#endif

namespace cli_test {

struct Outcome {
  std::string out, err;
  int status;
};

inline std::string slurp(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline std::string temp_file(const std::string &content, const std::string &suffix = "") {
  std::string pattern = "/tmp/orvane-cli-XXXXXX" + suffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemps(name.data(), int(suffix.size()));
  EXPECT_GE(fd, 0);
  if (fd >= 0) {
    EXPECT_EQ(write(fd, content.data(), content.size()), ssize_t(content.size()));
    close(fd);
  }
  return name.data();
}

// Runs the command with `args`, the fixture `input` on standard input.
inline Outcome run(const std::string &args, const std::string &input) {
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

inline std::string fixed(double v, int decimals) {
  char text[400];
  const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
  return std::string(text, r.ptr);
}

// The results the command must print for a point (default projection:
// standard parallel 0, central meridian 0, WGS 84), from the exact
// evaluation, joined by `separator`.
inline std::string mt(double lat, double lon, const char *separator = "\t", double sp = 0,
                      double cm = 0) {
  const auto r = reference::MT(lat, lon, sp, cm, 3);
  return fixed(r.first, 4) + separator + fixed(r.second, 4);
}

// The inverse's results as the command prints them (10 decimals).
inline std::string mtinv(double e, double n, const char *separator = "\t") {
  const auto r = reference::MTinv(e, n, 0, 0, 3);
  return fixed(r.first, 10) + separator + fixed(r.second, 10);
}

// The pairs written the other way round (northing first, longitude
// first), as a delimited line in place shows them where its first column
// comes first: x with x, the northing where the latitude was.
inline std::string mt_swapped(double lat, double lon, const char *separator) {
  const auto r = reference::MT(lat, lon, 0, 0, 3);
  return fixed(r.second, 4) + separator + fixed(r.first, 4);
}
inline std::string mtinv_swapped(double e, double n, const char *separator) {
  const auto r = reference::MTinv(e, n, 0, 0, 3);
  return fixed(r.second, 10) + separator + fixed(r.first, 10);
}

// A row of a table test: the command's arguments and input, and what it
// must print and exit with.
struct Row {
  const char *what;
  std::string args, input, output;
  int status;
  std::string message;  // a part of standard error; empty: nothing there
};

inline void check_rows(const std::vector<Row> &table) {
  for (const auto &row : table) {
    const Outcome r = run(row.args, row.input);
    EXPECT_EQ(r.out, row.output) << row.what;
    EXPECT_EQ(r.status, row.status) << row.what << ": " << r.err;
    if (row.message.empty()) {
      EXPECT_EQ(r.err, "") << row.what;
    } else {
      EXPECT_NE(r.err.find(row.message), std::string::npos) << row.what << ": " << r.err;
      EXPECT_LT(r.err.size(), 400u) << row.what;
    }
  }
}

// Runs the command with standard error on a pseudo-terminal (standard
// input from a file, standard output to one) and returns what the
// terminal received and what went to standard output.
inline Outcome run_on_terminal(const std::string &args, const std::string &input,
                               bool output_too = false) {
  const std::string in = temp_file(input), out = temp_file("");
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    const std::string command =
        std::string(ORVANE_CLI_PATH) + " " + args + " " + in + (output_too ? "" : " > " + out);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  std::string terminal;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the child has closed the terminal
    terminal.append(buffer, std::size_t(n));
  }
  int raw = 0;
  waitpid(pid, &raw, 0);
  close(master);
  Outcome r{slurp(out), terminal, WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
  std::remove(in.c_str());
  std::remove(out.c_str());
  return r;
}

}  // namespace cli_test

#endif
