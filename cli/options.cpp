// The command line, read with getopt_long.
#include <getopt.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "number.hpp"
#include "settings.hpp"

#ifndef ORVANE_VERSION
#define ORVANE_VERSION "unknown"
#endif

namespace cli {
namespace {

constexpr const char *usage_text =
    "Usage: orvane [options] [FILE...]\n"
    "Projects latitude/longitude (degrees) to Mercator easting/northing (metres),\n"
    "or back with --inverse: one output line for every input line. Reads the\n"
    "FILEs in turn, or standard input when there are none (or for '-').\n"
    "\n"
    "White-space mode (the default): the two numbers are fields separated by\n"
    "blanks, the first two unless --columns says otherwise. The output line is\n"
    "the two results separated by a tab, then the line's other fields, each\n"
    "with the blanks before it as they came (a space before a first field).\n"
    "\n"
    "Delimited mode (--delimiter, or a FILE ending in .csv or .tsv): fields\n"
    "separated by one character, RFC 4180 quoting (a field in double quotes may\n"
    "hold the delimiter and doubled quotes; a line break inside quotes is not\n"
    "supported, and such a line is a bad line). The results replace the two\n"
    "fields in place (the first column of --columns gets the easting, or the\n"
    "latitude with --inverse); every other field is copied byte for byte.\n"
    "\n"
    "Lines starting with '#' and blank lines are copied as they are. CR, LF\n"
    "and CRLF line ends are kept; a UTF-8 byte-order mark is kept and skipped.\n"
    "A bad line (a field that is not a number, a missing field, a latitude\n"
    "outside -90..90) is reported on standard error, and its output line holds\n"
    "placeholders for the two results: '*' and '*' in white-space mode, two\n"
    "empty fields in delimited mode.\n"
    "\n"
    "Options:\n"
    "  -i, --inverse                easting northing -> latitude longitude\n"
    "  --standard-parallel DEG      latitude of true scale, -90..90 (default 0)\n"
    "  --central-meridian DEG       longitude of the origin (default 0)\n"
    "  --ellipsoid NAME|CODE        krassowsky (1), iag1975 (2) or wgs84 (3),\n"
    "                               names in any case (default wgs84)\n"
    "  --decimals N                 decimals printed, 0..30 (default 4 for\n"
    "                               metres, 10 for degrees)\n"
    "  --exact                      shortest decimal that reads back to the\n"
    "                               same double (not with --decimals)\n"
    "  --delimiter CHAR             ',', ';', '|' or 'tab': delimited mode\n"
    "  --header                     the first line of each input names the\n"
    "                               columns; it is kept, the two renamed\n"
    "                               easting,northing (latitude,longitude)\n"
    "  --columns A,B                the columns of latitude and longitude\n"
    "                               (easting and northing with --inverse):\n"
    "                               1-based numbers, or names with --header\n"
    "                               (default 1,2; 2,1 for longitude first)\n"
    "  --progress, --no-progress    a progress line on standard error (on by\n"
    "                               default when it is a terminal and the\n"
    "                               input is a file)\n"
    "  -h, --help                   this text\n"
    "  --version                    the version\n"
    "\n"
    "Exit status: 0; 1 if a line was bad, a file could not be read or the\n"
    "output could not be written (each reported on standard error); 2 for a\n"
    "bad option.\n"
    "\n"
    "Examples:\n"
    "  $ echo '31 121 Shanghai' | orvane --standard-parallel 30 --central-meridian 120\n"
    "  96486.2803\t3129617.0094 Shanghai\n"
    "  $ printf 'name,lat,lon\\n\"Rio de Janeiro, Brazil\",-22.9068,-43.1729\\n' |\n"
    "      orvane --delimiter , --header --columns lat,lon\n"
    "  name,easting,northing\n"
    "  \"Rio de Janeiro, Brazil\",-4805985.2441,-2604126.5815\n"
    "  $ echo '121 31 station' | orvane --columns 2,1 --standard-parallel 30 --central-meridian "
    "120\n"
    "  96486.2803\t3129617.0094 station\n";

[[noreturn]] void usage_error(const std::string &message) {
  std::fprintf(stderr, "orvane: %s\nTry 'orvane --help'.\n", message.c_str());
  std::exit(2);
}

double degrees(const char *option, const char *text) {
  double d;
  if (!parse_number(text, d) || !std::isfinite(d)) {
    usage_error(std::string("option '--") + option + "' needs a number of degrees, not '" + text +
                "'");
  }
  return d;
}

std::int32_t ellipsoid(const std::string &text) {
  std::string lower;
  for (char c : text) lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  if (lower == "krassowsky" || lower == "1") return 1;
  if (lower == "iag1975" || lower == "2") return 2;
  if (lower == "wgs84" || lower == "3") return 3;
  usage_error("unknown ellipsoid '" + text +
              "': the choices are krassowsky (1), iag1975 (2) and wgs84 (3)");
}

char delimiter(const std::string &text) {
  if (text == "," || text == ";" || text == "|") return text[0];
  if (text == "tab" || text == "\t") return '\t';
  usage_error("unknown delimiter '" + text + "': the choices are ',', ';', '|' and 'tab'");
}

Column column(const std::string &text, bool header) {
  double n;
  if (parse_number(text, n) && text.find_first_not_of("0123456789") == std::string::npos) {
    // A short delimited line is padded up to the pair's columns: a bound
    // keeps that padding small.
    if (!(n >= 1 && n <= 65536)) usage_error("column numbers are 1 to 65536, not '" + text + "'");
    return {long(n), ""};
  }
  if (text.empty()) usage_error("option '--columns' needs two columns, A,B");
  if (!header) usage_error("column '" + text + "' is a name: names need --header");
  return {0, text};
}

}  // namespace

Settings parse_options(int argc, char **argv) {
  enum {
    standard_parallel = 256,
    central_meridian,
    ellipsoid_option,
    decimals,
    exact,
    delimiter_option,
    header,
    columns,
    progress,
    no_progress,
    version
  };
  static const option long_options[] = {
      {"inverse", no_argument, nullptr, 'i'},
      {"standard-parallel", required_argument, nullptr, standard_parallel},
      {"central-meridian", required_argument, nullptr, central_meridian},
      {"ellipsoid", required_argument, nullptr, ellipsoid_option},
      {"decimals", required_argument, nullptr, decimals},
      {"exact", no_argument, nullptr, exact},
      {"delimiter", required_argument, nullptr, delimiter_option},
      {"header", no_argument, nullptr, header},
      {"columns", required_argument, nullptr, columns},
      {"progress", no_argument, nullptr, progress},
      {"no-progress", no_argument, nullptr, no_progress},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, version},
      {nullptr, 0, nullptr, 0},
  };
  Settings s;
  std::string columns_text;
  bool decimals_given = false;
  opterr = 0;  // the messages below, in the command's own words
  for (;;) {
    const int c = getopt_long(argc, argv, ":ih", long_options, nullptr);
    if (c == -1) break;
    switch (c) {
      case 'i':
        s.inverse = true;
        break;
      case standard_parallel:
        s.standard_parallel = degrees("standard-parallel", optarg);
        if (!(std::fabs(s.standard_parallel) <= 90)) {
          usage_error(std::string("the standard parallel must lie in -90..90, not '") + optarg +
                      "'");
        }
        break;
      case central_meridian:
        s.central_meridian = degrees("central-meridian", optarg);
        break;
      case ellipsoid_option:
        s.ellipsoid = ellipsoid(optarg);
        break;
      case decimals: {
        double n;
        const std::string_view text = optarg;
        if (!parse_number(text, n) || text.find_first_not_of("0123456789") != text.npos ||
            !(n >= 0 && n <= 30)) {
          usage_error(std::string("option '--decimals' needs a whole number from 0 to 30, not '") +
                      optarg + "'");
        }
        s.decimals = int(n);
        decimals_given = true;
        break;
      }
      case exact:
        s.exact = true;
        break;
      case delimiter_option:
        s.delimiter = delimiter(optarg);
        s.delimiter_given = true;
        break;
      case header:
        s.header = true;
        break;
      case columns:
        columns_text = optarg;
        break;
      case progress:
        s.progress = Progress::on;
        break;
      case no_progress:
        s.progress = Progress::off;
        break;
      case 'h':
        std::fputs(usage_text, stdout);
        std::exit(0);
      case version:
        std::printf("orvane %s\n", ORVANE_VERSION);
        std::exit(0);
      case ':':
        usage_error(std::string("option '") + argv[optind - 1] + "' needs a value");
      default: {
        const std::string arg = argv[optind - 1];
        const bool long_form = arg.rfind("--", 0) == 0;
        const std::string name = long_form ? arg.substr(0, arg.find('=')) : arg;
        // getopt_long names a known option in optopt, an unknown long one
        // with 0.
        if (long_form && optopt != 0 && name.size() < arg.size()) {
          usage_error("option '" + name + "' takes no value");
        }
        usage_error("unknown option '" +
                    (long_form || optopt == 0 ? name : std::string("-") + char(optopt)) + "'");
      }
    }
  }
  if (s.exact && decimals_given) usage_error("--exact and --decimals exclude each other");
  if (!columns_text.empty()) {
    const std::size_t comma = columns_text.find(',');
    if (comma == std::string::npos || columns_text.find(',', comma + 1) != std::string::npos) {
      usage_error("option '--columns' needs two columns, A,B, not '" + columns_text + "'");
    }
    s.columns[0] = column(columns_text.substr(0, comma), s.header);
    s.columns[1] = column(columns_text.substr(comma + 1), s.header);
    if (s.columns[0].number == s.columns[1].number && s.columns[0].name == s.columns[1].name) {
      usage_error("option '--columns' names one column twice: '" + columns_text + "'");
    }
  }
  for (int i = optind; i < argc; ++i) s.files.push_back(argv[i]);
  if (s.files.empty()) s.files.push_back("-");
  return s;
}

}  // namespace cli
