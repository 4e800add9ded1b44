// The orvane command on streams: long lines, read blocks and pipes, a
// terminal's progress line, lines answered as they arrive.
#include "cli_support.hpp"

namespace {

using namespace cli_test;

// Bounded resources and messages with an end.
TEST(Command, LongLinesAndManyBadLines) {
  // A line of 40 MB, then a good one, through a pipe, in 100 MB of
  // address space: one bad line, and the rest goes on.
  const std::string err = temp_file(""), out = temp_file("");
#if defined(__SANITIZE_ADDRESS__)
  const std::string limit = "";  // the sanitizer's shadow memory needs more
#else
  const std::string limit = "ulimit -v 100000; ";
#endif
  const std::string command = limit +
                              "{ head -c 40000000 /dev/zero | tr '\\0' 7; "
                              "printf '\\n10 20\\n'; } | " +
                              std::string(ORVANE_CLI_PATH) + " > " + out + " 2> " + err;
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
  EXPECT_EQ(slurp(out), "*\t*\n" + mt(10, 20) + "\n");
  EXPECT_EQ(slurp(err), "orvane: standard input:1: line longer than 16777216 bytes (skipped)\n");
  std::remove(err.c_str());
  std::remove(out.c_str());
  // 250 bad lines: 100 messages, then their count.
  std::string bad;
  for (int i = 0; i < 250; ++i) bad += "x 1\n";
  const Outcome r = run("", bad + "10 20\n");
  EXPECT_EQ(r.status, 1);
  std::size_t messages = 0;
  for (std::size_t at = 0; (at = r.err.find("is not a number", at)) != std::string::npos; ++at) {
    ++messages;
  }
  EXPECT_EQ(messages, 100u);
  EXPECT_NE(r.err.find("orvane: 150 more bad lines not shown\n"), std::string::npos);
  EXPECT_EQ(r.out.size(), 250 * 4 + mt(10, 20).size() + 1);
}

// A CR that is the last byte of a read block (1 MiB) and its LF, the first
// of the next, are one line end: no empty line between.
TEST(Command, ACrlfAcrossReadBlocks) {
  const std::string start = "10 20 ";
  const std::string pad((1 << 20) - 1 - start.size(), 'x');
  const Outcome r = run("", start + pad + "\r\nx 20\n10 20\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, mt(10, 20) + " " + pad + "\r\n*\t*\n" + mt(10, 20) + "\n");
  // The line after it is the second.
  EXPECT_EQ(r.err, "orvane: standard input:2: latitude is not a number: 'x'\n");
}

// A CR that ends one piece from a pipe and an LF that is the whole of the
// next are one line end too: the line after them is the second.
TEST(Command, ACrThenALoneLfFromAPipe) {
  const std::string err = temp_file(""), out = temp_file("");
  const std::string command =
      "{ printf '10 20\\r'; sleep 0.3; printf '\\n'; sleep 0.3; "
      "printf 'x 20\\n'; } | " +
      std::string(ORVANE_CLI_PATH) + " > " + out + " 2> " + err;
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
  EXPECT_EQ(slurp(out), mt(10, 20) + "\r\n*\t*\n");
  EXPECT_EQ(slurp(err), "orvane: standard input:2: latitude is not a number: 'x'\n");
  std::remove(err.c_str());
  std::remove(out.c_str());
}

// Lines that cross the 1 MiB read blocks, each followed by more lines in
// the next block, with --append (whose output holds each line's own
// text): every line converted from its own text, in its place.
TEST(Command, LinesAcrossReadBlocksKeepTheirText) {
  std::string input, want;
  for (int i = 0; i < 2600; ++i) {
    const double lat = -60 + 0.045 * i, lon = -170 + 0.13 * i;
    const std::string line = fixed(lat, 3) + " " + fixed(lon, 2) + " p" + std::to_string(i) + " " +
                             std::string(1500 + (i * 37) % 1100, char('a' + i % 26));
    input += line + "\n";
    want += line + "\t" + mt(std::stod(fixed(lat, 3)), std::stod(fixed(lon, 2))) + "\n";
  }
  const std::string file = temp_file(input);
  const Outcome r = run("--append " + file, "");
  std::remove(file.c_str());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out == want)
      << "the output differs from byte "
      << std::mismatch(r.out.begin(), r.out.end(), want.begin(), want.end()).first - r.out.begin();
}

// The line limit is 16 MiB of text: a line of exactly that many bytes from
// a file is a line, one byte more is not.
TEST(Command, ALineOfExactlyTheLimitIsALine) {
  const std::string start = "10 20 ";
  const std::string pad(16777216 - start.size(), 'x');
  const std::string file = temp_file(start + pad + "\n" + start + pad + "x\n10 20\n");
  const Outcome r = run(file, "");
  std::remove(file.c_str());
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out == mt(10, 20) + " " + pad + "\n*\t*\n" + mt(10, 20) + "\n")
      << r.out.substr(0, 40);
  EXPECT_NE(r.err.find(":2: line longer than 16777216 bytes"), std::string::npos) << r.err;
}

TEST(Command, ProgressOnATerminalOrWhenAsked) {
  std::string input;
  for (int i = 0; i < 1000; ++i) input += "10 20\n";
  std::string want;
  for (int i = 0; i < 1000; ++i) want += mt(10, 20) + "\n";
  // A terminal and a file: on; drawn, then cleared (the last thing on the
  // terminal is a carriage return after blanks).
  const Outcome tty = run_on_terminal("", input);
  EXPECT_EQ(tty.status, 0);
  EXPECT_EQ(tty.out, want);
  EXPECT_NE(tty.err.find("100% read"), std::string::npos) << tty.err;
  EXPECT_NE(tty.err.find("points/s"), std::string::npos) << tty.err;
  ASSERT_FALSE(tty.err.empty());
  EXPECT_EQ(tty.err.back(), '\r');
  // The output on the terminal too: no progress line among it.
  const Outcome both = run_on_terminal("", input, true);
  EXPECT_EQ(both.status, 0);
  EXPECT_EQ(both.err.find("read"), std::string::npos);
  std::string shown;  // as the terminal turns each LF into CR LF
  for (char c : want) shown += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(both.err, shown);
  // --no-progress: nothing on the terminal.
  EXPECT_EQ(run_on_terminal("--no-progress", input).err, "");
  // Not a terminal: off, unless asked; never on standard output.
  const Outcome quiet = run("", input);
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(quiet.out, want);
  const Outcome asked = run("--progress", input);
  EXPECT_NE(asked.err.find("% read"), std::string::npos) << asked.err;
  EXPECT_EQ(asked.out, want);
}

// From a pipe, each line is answered as soon as it has come, before the
// input ends (as from `tail -f`).
// Points are converted a batch of lines at a time: a long input whose
// good lines are broken by comments, blank lines and bad lines at every
// place of a batch still gives each line its own results, in order, and
// each bad line's message its own line number.
TEST(Command, LinesKeepTheirOrderAcrossBatches) {
  std::string input, want, want_err;
  for (int i = 1; i <= 3000; ++i) {
    const double lat = -70 + 0.047 * i, lon = 0.05 * i;
    if (i % 500 == 0) {
      input += "# " + std::to_string(i) + "\n";
      want += "# " + std::to_string(i) + "\n";
    } else if (i % 777 == 0 || i == 1025) {
      input += "x " + std::to_string(i) + "\n";
      want += "*\t*\n";
      want_err +=
          "orvane: standard input:" + std::to_string(i) + ": latitude is not a number: 'x'\n";
    } else if (i % 1024 == 0) {
      input += "\n";
      want += "\n";
    } else {
      input += fixed(lat, 3) + " " + fixed(lon, 2) + "\n";
      want += mt(std::stod(fixed(lat, 3)), std::stod(fixed(lon, 2))) + "\n";
    }
  }
  const Outcome r = run("", input);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, want);
  EXPECT_EQ(r.err, want_err);
}

TEST(Command, AnswersEachLineFromAPipeAtOnce) {
  int to[2], from[2];
  ASSERT_EQ(pipe(to), 0);
  ASSERT_EQ(pipe(from), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(to[0], 0);
    dup2(from[1], 1);
    close(to[1]);
    close(from[0]);
    execl(ORVANE_CLI_PATH, ORVANE_CLI_PATH, static_cast<char *>(nullptr));
    _exit(127);
  }
  close(to[0]);
  close(from[1]);
  for (const char *line : {"10 20\n", "10 20 b\n"}) {
    ASSERT_EQ(write(to[1], line, std::strlen(line)), ssize_t(std::strlen(line)));
    const std::string want = mt(10, 20) + (line[5] == ' ' ? " b\n" : "\n");
    std::string got;
    // Up to 20 s for the answer (a loaded machine), the input still open.
    while (got.size() < want.size()) {
      pollfd p = {from[0], POLLIN, 0};
      ASSERT_EQ(poll(&p, 1, 20000), 1) << "no answer while the input is open";
      char buffer[256];
      const ssize_t n = read(from[0], buffer, sizeof buffer);
      ASSERT_GT(n, 0);
      got.append(buffer, std::size_t(n));
    }
    EXPECT_EQ(got, want);
  }
  close(to[1]);
  int raw = 0;
  waitpid(pid, &raw, 0);
  close(from[0]);
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0);
}

}  // namespace
