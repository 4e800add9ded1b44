// orvane: a line filter over MT and MTinv, in the manner of PROJ's proj and
// cct. Each input line starts with two numbers (latitude and longitude in
// degrees; with --inverse easting and northing in metres); the output line
// holds the two results and then the rest of the input line unchanged.
// Comment lines (starting with '#') and blank lines pass through.
//
// Numbers are parsed and printed with std::from_chars/std::to_chars, input
// is read and output written in large blocks: the library call is then the
// larger part of the time per line.
#include "orvane.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifndef ORVANE_VERSION
#define ORVANE_VERSION "unknown"
#endif

namespace {

// The synopsis repeats defaults and limits that live in the code below, such as the 4 and 10
// decimals chosen in Filter::line and the exit statuses, so a change there has to be made here as
// well.
constexpr const char *usage_text =
    "Usage: orvane [options] [FILE...]\n"
    "Projects latitude/longitude (degrees) to Mercator easting/northing (metres),\n"
    "or back with --inverse, one output line per input line. Reads the FILEs in\n"
    "turn, or standard input when there are none (or for '-').\n"
    "\n"
    "Each line starts with two numbers separated by white space: latitude and\n"
    "longitude, or with --inverse easting and northing. The output is the two\n"
    "results, a tab, and the rest of the line unchanged. Lines starting with '#'\n"
    "and blank lines are copied as they are.\n"
    "\n"
    "Options:\n"
    "  -i, --inverse                easting northing -> latitude longitude\n"
    "  --standard-parallel DEG      latitude of true scale (default 0)\n"
    "  --central-meridian DEG       longitude of the origin (default 0)\n"
    "  --ellipsoid NAME|CODE        krassowsky, iag1975 or wgs84 (any case;\n"
    "                               default wgs84), or an integer code as the\n"
    "                               library takes it (2 IAG 1975, 3 WGS 84,\n"
    "                               anything else Krassowsky 1940)\n"
    "  --decimals N                 decimals printed (default 4 for metres,\n"
    "                               10 for degrees)\n"
    "  --exact                      shortest decimal that reads back to the\n"
    "                               same double\n"
    "  -h, --help                   this text\n"
    "  --version                    the version\n"
    "\n"
    "Exit status: 0; 1 if any line or file could not be processed (each is\n"
    "reported on standard error and skipped); 2 for a bad option.\n"
    "\n"
    "Example:\n"
    "  echo '31 121 Shanghai' | orvane --standard-parallel 30 --central-meridian 120\n"
    "  96486.2803\t3129617.0094 Shanghai\n";

// Filled once by parse_options and then read through a reference held by Filter, so it has to
// outlive the filter; the declaration order in main ensures that.
struct Options {
  bool inverse = false;
  double standard_parallel = 0;
  double central_meridian = 0;
  std::int32_t ellipsoid = ORVANE_WGS_84;
  int decimals = -1;  // -1: 4 for metres, 10 for degrees
  bool exact = false;
  std::vector<std::string> files;
};

// Being [[noreturn]], it lets callers go straight on after a failed check as if the value were
// good. It runs before main creates the Filter, so no converted output is pending when the process
// exits.
[[noreturn]] void usage_error(const std::string &message) {
  std::fprintf(stderr, "orvane: %s\nTry 'orvane --help'.\n", message.c_str());
  std::exit(2);
}

// The carriage return counts as blank so that in a CRLF file the second number's token ends before
// it; the '\r' then stays in the rest of the line and is written back. '\n' is absent because
// Filter::run splits lines on it.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A whole string as one number: optional '+', then what from_chars takes.
bool parse_number(std::string_view text, double &value) {
  // std::from_chars accepts a leading '-' but not '+', hence the removal here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses a number with trailing characters: "12abc" parses as 12 but stops at
  // 'a', so it fails. A value out of double's range fails through ec. "inf" and "nan" are
  // accepted, so callers that need a finite value test for it themselves.
  return ec == std::errc() && end == text.data() + text.size();
}

// Names are tried first, then a 32-bit integer. A code such as 7 is returned as it is, since the
// library maps unlisted codes to Krassowsky; text like "3.0" or an integer too large for 32 bits
// ends in usage_error.
std::int32_t parse_ellipsoid(const std::string &text) {
  std::string lower;
  // The cast to unsigned char is required: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "krassowsky") return ORVANE_KRASSOWSKY_1940;
  if (lower == "iag1975") return ORVANE_IAG_1975;
  if (lower == "wgs84") return ORVANE_WGS_84;
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::int32_t code = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    usage_error("unknown ellipsoid '" + text + "' (krassowsky, iag1975, wgs84 or an integer code)");
  }
  return code;
}

// Options take effect in order, so a repeated one overrides the earlier, and --help or --version
// exits at once without looking at what follows.
Options parse_options(int argc, char **argv) {
  Options o;
  bool only_files = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // A lone "-" is a file here, meaning standard input, and so is whatever follows "--", which
    // allows file names that start with a dash.
    if (only_files || arg == "-" || arg.empty() || arg[0] != '-') {
      o.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      only_files = true;
      continue;
    }
    std::string value;
    bool has_value = false;
    // Splits "--decimals=6" into "--decimals" and "6". Only the double-dash form is split; "-i=1"
    // stays whole and is reported as unknown.
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      has_value = true;
    }
    // Captures i by reference, so taking the next argument also moves the loop past it. That
    // argument is not checked for a dash, which is what lets "--central-meridian -75" work.
    auto take_value = [&]() -> std::string {
      if (has_value) return value;
      if (i + 1 >= argc) usage_error("option '" + arg + "' needs a value");
      return argv[++i];
    };
    auto take_degrees = [&]() {
      const std::string v = take_value();
      double d;
      // parse_number lets "inf" and "nan" through, so finiteness is tested separately.
      if (!parse_number(v, d) || !std::isfinite(d)) {
        usage_error("option '" + arg + "' needs a number of degrees, not '" + v + "'");
      }
      return d;
    };
    auto no_value = [&]() {
      if (has_value) usage_error("option '" + arg + "' takes no value");
    };
    if (arg == "-i" || arg == "--inverse") {
      no_value();
      o.inverse = true;
    } else if (arg == "--standard-parallel") {
      o.standard_parallel = take_degrees();
    } else if (arg == "--central-meridian") {
      o.central_meridian = take_degrees();
    } else if (arg == "--ellipsoid") {
      o.ellipsoid = parse_ellipsoid(take_value());
    } else if (arg == "--decimals") {
      const std::string v = take_value();
      int n = -1;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // The upper limit of 30 also bounds the text Output::number has to fit in its buffer.
      if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < 0 || n > 30) {
        usage_error("option '--decimals' needs a whole number from 0 to 30, not '" + v + "'");
      }
      o.decimals = n;
    } else if (arg == "--exact") {
      no_value();
      o.exact = true;
    } else if (arg == "-h" || arg == "--help") {
      std::fputs(usage_text, stdout);
      std::exit(0);
    } else if (arg == "--version") {
      std::printf("orvane %s\n", ORVANE_VERSION);
      std::exit(0);
    } else {
      usage_error("unknown option '" + arg + "'");
    }
  }
  if (o.files.empty()) o.files.push_back("-");
  return o;
}

// Output in one growing block, written out in large pieces.
class Output {
 public:
  ~Output() { flush(); }
  void append(std::string_view s) {
    // Flushing happens before the append, so a piece longer than kFlushAt still goes in whole and
    // the buffer grows to hold it.
    if (buffer_.size() + s.size() > kFlushAt) flush();
    buffer_.append(s);
  }
  // The 400 characters suffice for the longest fixed form: a sign, 309 integer digits, a point and
  // 30 decimals make 341. NaN is handled first so that its sign bit cannot show up as "-nan".
  void number(double v, int decimals, bool exact) {
    if (std::isnan(v)) return append("nan");
    char text[400];
    const auto r =
        exact ? std::to_chars(text, text + sizeof text, v)
              : std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
    append(std::string_view(text, static_cast<std::size_t>(r.ptr - text)));
  }
  void flush() {
    if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kFlushAt = 1 << 20;
  std::string buffer_;
};

// Reads the next number at the start of `rest` (after blanks); on success
// advances `rest` past it.
bool next_number(std::string_view &rest, double &value, std::string_view &token) {
  // With " 121 Shanghai", i becomes 1 and j becomes 4: the token is "121" and rest becomes "
  // Shanghai", its leading blank kept. On failure rest stays put and token holds the offending
  // text, or is empty at the end of the line; Filter::line builds its message from that.
  std::size_t i = 0;
  while (i < rest.size() && is_blank(rest[i])) ++i;
  std::size_t j = i;
  while (j < rest.size() && !is_blank(rest[j])) ++j;
  token = rest.substr(i, j - i);
  if (!parse_number(token, value)) return false;
  rest.remove_prefix(j);
  return true;
}

class Filter {
 public:
  // Output outlives a single run, so results from several files share one buffer and keep their
  // order.
  explicit Filter(const Options &o) : o_(o) {}

  // Returns false if any line of the stream failed.
  bool run(std::FILE *in, const char *name) {
    bool ok = true;
    std::vector<char> block(1 << 20);
    // Holds the start of a line whose end lies in a later block. Lines wholly inside one block are
    // passed as views into it without copying.
    std::string carry;
    long line_number = 0;
    for (;;) {
      const std::size_t n = std::fread(block.data(), 1, block.size(), in);
      if (n == 0) break;
      std::string_view data(block.data(), n);
      while (!data.empty()) {
        const std::size_t nl = data.find('\n');
        if (nl == std::string_view::npos) {
          carry.append(data);
          break;
        }
        if (carry.empty()) {
          // &= always evaluates its right side, so later lines are still converted after a bad
          // one; && would skip them.
          ok &= line(data.substr(0, nl), name, ++line_number);
        } else {
          carry.append(data.substr(0, nl));
          ok &= line(carry, name, ++line_number);
          carry.clear();
        }
        data.remove_prefix(nl + 1);
      }
    }
    // A last line without a line feed is still converted, and its output gains one.
    if (!carry.empty()) ok &= line(carry, name, ++line_number);
    if (std::ferror(in)) {
      std::fprintf(stderr, "orvane: %s: read error\n", name);
      ok = false;
    }
    return ok;
  }

  void flush() { out_.flush(); }

 private:
  bool line(std::string_view text, const char *name, long number) {
    std::size_t first = 0;
    while (first < text.size() && is_blank(text[first])) ++first;
    if (first == text.size() || text[first] == '#') {
      out_.append(text);
      out_.append("\n");
      return true;
    }
    std::string_view rest = text, token;
    double x, y;
    // Set before each parse, so that on failure it names the value that was being read.
    const char *what = o_.inverse ? "easting" : "latitude";
    if (next_number(rest, x, token)) {
      what = o_.inverse ? "northing" : "longitude";
      if (next_number(rest, y, token)) {
        double r1, r2;
        if (o_.inverse) {
          MTinv(x, y, &r1, &r2, o_.standard_parallel, o_.central_meridian, o_.ellipsoid);
        } else {
          MT(x, y, &r1, &r2, o_.standard_parallel, o_.central_meridian, o_.ellipsoid);
        }
        // -1 stands for "not given", so an explicit 0 is honoured.
        const int decimals = o_.decimals >= 0 ? o_.decimals : (o_.inverse ? 10 : 4);
        out_.number(r1, decimals, o_.exact);
        out_.append("\t");
        out_.number(r2, decimals, o_.exact);
        out_.append(rest);
        out_.append("\n");
        return true;
      }
    }
    // Diagnostics go out in order with the output around them.
    out_.flush();
    // Two buffers lie between a result and the terminal: Output's own and stdio's. Both must be
    // emptied before writing to stderr.
    std::fflush(stdout);
    // For "31" this reports a missing longitude; for "31 abc" it says that longitude is not a
    // number and quotes 'abc'.
    if (token.empty()) {
      std::fprintf(stderr, "orvane: %s:%ld: missing %s\n", name, number, what);
    } else {
      std::fprintf(stderr, "orvane: %s:%ld: %s is not a number: '%.*s'\n", name, number, what,
                   int(token.size()), token.data());
    }
    return false;
  }

  const Options &o_;
  Output out_;
};

}  // namespace

int main(int argc, char **argv) {
#ifdef _WIN32
  // Bytes in, bytes out, as on every other system: no CR added before each
  // line feed, none taken away.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const Options options = parse_options(argc, argv);
  Filter filter(options);
  bool ok = true;
  for (const std::string &file : options.files) {
    if (file == "-") {
      ok &= filter.run(stdin, "standard input");
      continue;
    }
    // Binary mode matches the setting of stdin above, so carriage returns arrive untouched.
    std::FILE *in = std::fopen(file.c_str(), "rb");
    if (!in) {
      filter.flush();
      std::fprintf(stderr, "orvane: %s: %s\n", file.c_str(), std::strerror(errno));
      ok = false;
      continue;
    }
    ok &= filter.run(in, file.c_str());
    std::fclose(in);
  }
  // Has to precede fflush, which sees just what has already been handed to stdio.
  filter.flush();
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "orvane: write error\n");
    return 1;
  }
  return ok ? 0 : 1;
}
