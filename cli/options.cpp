// The command line, read with getopt_long.
#include <getopt.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "number.hpp"
#include "settings.hpp"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#ifndef ORVANE_VERSION
// The build may define this macro and the two after it; these fallbacks keep --version printing a
// full line when it does not.
#define ORVANE_VERSION "unknown"
#endif
#ifndef ORVANE_COMMIT
#define ORVANE_COMMIT "unknown"
#endif
#ifndef ORVANE_PRECISION
#define ORVANE_PRECISION "unknown working precision"
#endif

namespace cli {
namespace {

// One literal, written as it stands and not as a printf format. The degree sign's two UTF-8 bytes
// end their own piece of the string because a \x escape takes in every hexadecimal digit after it,
// so the 3 and 0 of 30' would otherwise join \xB0. The ranges and defaults told here are enforced
// further down (0..30 decimals, 1..256 threads, columns to 65536), so a change there needs one
// here too.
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
    "Delimited mode (--delimiter, or a FILE ending in .csv or .tsv, any case):\n"
    "fields separated by one character, with RFC 4180 quoting except for tab\n"
    "(a field in double quotes may hold the delimiter, doubled quotes and line\n"
    "breaks, kept as they came; text after the closing quote makes a bad line).\n"
    "The results replace the two fields in place, x with x: the easting where\n"
    "the longitude was and the northing where the latitude was (with --inverse\n"
    "the longitude where the easting was, the latitude where the northing was);\n"
    "every other field is copied byte for byte. With --header, a row with more\n"
    "fields than the header is a bad line. A .csv file takes its delimiter from\n"
    "an Excel\n"
    "'sep=X' first line (copied), or with --header from the header line\n"
    "(whichever of , ; | tab splits it into the most fields).\n"
    "\n"
    "Lines starting with '#' and blank lines are copied as they are (in a\n"
    "delimited file with --header only before the header: after it '#' begins\n"
    "data). CR, LF and CRLF line ends are kept; a UTF-8 byte-order mark\n"
    "is kept and skipped; UTF-16 input is refused. Latitudes and longitudes may\n"
    "also be degrees, minutes and seconds: 45d30'15.5\"N, 45\xC2\xB0"
    "30'15.5\"N,\n"
    "10d15'E, -45d30', 45.5N. A bad line (a field that is not a number, a\n"
    "missing field, a latitude outside -90..90, a longitude not finite, a line\n"
    "longer than 16 MiB) is reported on standard error (the first 100 of a run,\n"
    "then their count), and its output line holds placeholders for the two\n"
    "results: '*' and '*' in white-space mode, two empty fields in delimited\n"
    "mode; every other field stays as it came. The longitude difference is not\n"
    "reduced (longitude 370 is not 10): a closing note counts such points.\n"
    "\n"
    "Options:\n"
    "  -i, -I, --inverse            easting northing -> latitude longitude\n"
    "  --standard-parallel DEG      latitude of true scale, -90..90 (default 0)\n"
    "  --central-meridian DEG       longitude of the origin (default 0)\n"
    "  --ellipsoid NAME|CODE        krassowsky (1), iag1975 (2) or wgs84 (3),\n"
    "                               names in any case (default wgs84)\n"
    "  --decimals N                 decimals printed, 0..30 (default 4 for\n"
    "                               metres, 10 for degrees)\n"
    "  --exact                      shortest decimal that reads back to the\n"
    "                               same double (not with --decimals)\n"
    "  --delimiter CHAR             ',', ';', '|' or 'tab': delimited mode\n"
    "  --decimal-comma              numbers read and written with a decimal\n"
    "                               comma (48,8566); not with --delimiter ,\n"
    "  --header                     the first line of each input names the\n"
    "                               columns; it is kept, the two renamed\n"
    "                               northing and easting (latitude and\n"
    "                               longitude); one that names no pair, or\n"
    "                               whose pair are numbers, is refused\n"
    "  --columns A,B                the columns of latitude and longitude\n"
    "                               (easting and northing with --inverse):\n"
    "                               1-based numbers, or names with --header\n"
    "                               (default 1,2; 2,1 for longitude first;\n"
    "                               with --header, the columns the header\n"
    "                               names: lat, latitude, y, decimalLatitude,\n"
    "                               ... and lon, lng, long, longitude, x, ...;\n"
    "                               with --inverse easting, x, e, ... and\n"
    "                               northing, y, n, ...; any case, units in\n"
    "                               brackets and _ - . left aside)\n"
    "  --append                     keep every input field and add the two\n"
    "                               results as new last fields\n"
    "  --progress, --no-progress    a progress line on standard error (on by\n"
    "                               default when standard error is a terminal\n"
    "                               and standard output is not, unless the\n"
    "                               input is typed there)\n"
    "  --threads N                  convert the input's blocks on N threads (1\n"
    "                               to 256; by default the machine's cores), the\n"
    "                               output the same bytes in the same order; a\n"
    "                               terminal takes one, a pipe's lines that come\n"
    "                               slowly are answered as they come\n"
    "  -h, --help                   this text\n"
    "  --version                    the version, commit and working precision\n"
    "\n"
    "Exit status: 0; 1 if a line was bad, a file could not be read or the\n"
    "output could not be written (each reported on standard error); 2 for a\n"
    "bad option, or a header without the columns asked for.\n"
    "\n"
    "Examples:\n"
    "  $ echo '31 121 Shanghai' | orvane --standard-parallel 30 --central-meridian 120\n"
    "  96486.2803\t3129617.0094 Shanghai\n"
    "  $ printf 'name,lat,lon\\n\"Rio de Janeiro, Brazil\",-22.9068,-43.1729\\n' |\n"
    "      orvane --delimiter , --header --columns lat,lon\n"
    "  name,northing,easting\n"
    "  \"Rio de Janeiro, Brazil\",-2604126.5815,-4805985.2441\n"
    "  $ echo '121 31 station' | orvane --columns 2,1 --standard-parallel 30 --central-meridian "
    "120\n"
    "  96486.2803\t3129617.0094 station\n";

// The help. On Windows with CRLF line ends, and in a console as UTF-16
// through the console's own call, so that its code page (437, 850, ...)
// shows the degree sign as one; redirected, the UTF-8 bytes.
void print_help() {
#ifdef _WIN32
  // run has already put standard output in binary mode, so the C run-time adds no CR and it is put
  // in by hand.
  std::string text;
  for (const char *p = usage_text; *p; ++p) {
    if (*p == '\n') text += '\r';
    text += *p;
  }
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console's handle, which makes it the test for whether the
  // output is redirected.
  if (GetConsoleMode(console, &mode)) {
    // The first call only counts the UTF-16 units. As the length is passed and not -1, the count
    // has no terminating null in it, unlike the one that to_wide in main.cpp takes off.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(n > 0 ? n : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &wide[0], n);
    DWORD written = 0;
    WriteConsoleW(console, wide.data(), DWORD(wide.size()), &written, nullptr);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
#else
  std::fputs(usage_text, stdout);
#endif
}

// Prints the message with a pointer to --help and ends the command with status 2. Being noreturn,
// it can stand as the last statement of functions that return a value. run reads the options
// before it opens an input, so leaving here cuts no output short.
[[noreturn]] void usage_error(const std::string &message) {
  std::fprintf(stderr, "orvane: %s\nTry 'orvane --help'.\n", message.c_str());
  std::exit(2);
}

// An option's whole number from lo to hi, or the usage error.
int whole_number(const char *option, const char *text, int lo, int hi) {
  double n;
  const std::string_view digits = text;
  // parse_number comes first, as it refuses an empty text, in which the digit search would find
  // nothing wrong. The digit search then refuses what parse_number allows beyond plain digits: 1e1
  // reads as 10 but is turned away for its 'e', and so are +5 and 5.0.
  if (!parse_number(digits, n) || digits.find_first_not_of("0123456789") != digits.npos ||
      !(n >= lo && n <= hi)) {
    usage_error(std::string("option '--") + option + "' needs a whole number from " +
                std::to_string(lo) + " to " + std::to_string(hi) + ", not '" + text + "'");
  }
  // The range was checked on the double, so a text such as 99999999999 has been refused before
  // this cast could overflow.
  return int(n);
}

// Takes plain decimal or exponent form only, not degrees and minutes. parse_number also reads
// "inf" and "nan", hence the test for a finite value. No range is checked here: the standard
// parallel gets its limit from the caller, while a central meridian of 370 is accepted as it is.
double degrees(const char *option, const char *text) {
  double d;
  if (!parse_number(text, d) || !std::isfinite(d)) {
    usage_error(std::string("option '--") + option + "' needs a number of degrees, not '" + text +
                "'");
  }
  return d;
}

// Maps a name or its code to the number 1, 2 or 3. The texts are compared whole, so 3 is accepted
// while 03 and 3.0 are not. Only A to Z are lowered, which keeps the result independent of the
// locale.
std::int32_t ellipsoid(const std::string &text) {
  std::string lower;
  for (char c : text) lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  if (lower == "krassowsky" || lower == "1") return 1;
  if (lower == "iag1975" || lower == "2") return 2;
  if (lower == "wgs84" || lower == "3") return 3;
  usage_error("unknown ellipsoid '" + text +
              "': the choices are krassowsky (1), iag1975 (2) and wgs84 (3)");
}

// Returns the one character that separates fields. The word tab is matched in any case, the two
// characters backslash and t only in lower case.
char delimiter(const std::string &text) {
  if (text == "," || text == ";" || text == "|") return text[0];
  std::string lower;
  for (char c : text) lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  // A tab typed as the shell hands it, as a word, or as C writes it.
  if (lower == "tab" || text == "\t" || text == "\\t") return '\t';
  usage_error("unknown delimiter '" + text + "': the choices are ',', ';', '|' and 'tab'");
}

// Turns one half of --columns into a 1-based number with an empty name, or into number 0 with a
// name; the check for a column named twice relies on that split. Digits alone are a number even
// with --header, so a column headed 2020 cannot be picked by its name. Blanks are not trimmed
// here: in "1, 2" the second half is the name " 2", refused without --header.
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

// Reads the options in a loop, then makes the checks that involve more than one of them, since
// they may come in any order, and last collects the files. It returns only for a usable command
// line: --help and --version exit with 0, a mistake exits with 2 through usage_error. It works on
// getopt's global state, so it is meant to run once.
Settings parse_options(int argc, char **argv) {
  // Numbering from 256 keeps these codes clear of every character getopt_long can return, such as
  // 'i', 'h', ':' and '?'. The suffix in ellipsoid_option and delimiter_option matters: without it
  // the enumerators would hide the functions of those names called below.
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
    version,
    append,
    decimal_comma,
    threads_option
  };
  // The entry of nulls ends the table both for getopt_long and for the search for ambiguous
  // abbreviations below.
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
      {"append", no_argument, nullptr, append},
      {"decimal-comma", no_argument, nullptr, decimal_comma},
      {"progress", no_argument, nullptr, progress},
      {"no-progress", no_argument, nullptr, no_progress},
      {"threads", required_argument, nullptr, threads_option},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, version},
      {nullptr, 0, nullptr, 0},
  };
  Settings s;
  // Kept as text until the loop is over, because whether a name is allowed depends on --header,
  // which may follow --columns.
  std::string columns_text;
  bool decimals_given = false;
  opterr = 0;  // the messages below, in the command's own words
  for (;;) {
    // The leading ':' makes a missing value come back as ':' and not as '?', so that it gets a
    // message of its own.
    const int c = getopt_long(argc, argv, ":iIh", long_options, nullptr);
    if (c == -1) break;
    switch (c) {
      case 'i':
      case 'I':  // as proj and cct spell it
        s.inverse = true;
        break;
      case standard_parallel:
        s.standard_parallel = degrees("standard-parallel", optarg);
        // Both poles are allowed.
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
      case decimals:
        // The upper limit also keeps format_number within its 400 characters: the largest double
        // has 309 digits before the point, and with a sign, the point and 30 decimals that makes
        // 341.
        s.decimals = whole_number("decimals", optarg, 0, 30);
        decimals_given = true;
        break;
      case exact:
        s.exact = true;
        break;
      case delimiter_option:
        s.delimiter = delimiter(optarg);
        // With this set, run uses the delimiter for each input and no longer looks at a .csv or
        // .tsv ending.
        s.delimiter_given = true;
        break;
      case header:
        s.header = true;
        break;
      case columns:
        columns_text = optarg;
        s.columns_given = true;
        break;
      case append:
        s.append = true;
        break;
      case decimal_comma:
        s.decimal_comma = true;
        break;
      case progress:
        // Of --progress and --no-progress the last one given wins. This one shows the line even
        // where standard error is no terminal.
        s.progress = Progress::on;
        break;
      case no_progress:
        s.progress = Progress::off;
        break;
      case threads_option:
        // run takes a count above 0 as it is and otherwise asks machine_threads, so the lower
        // limit of 1 keeps 0 free to mean that no count was chosen.
        s.threads = whole_number("threads", optarg, 1, 256);
        break;
      case 'h':
        // Acts at once: a mistake earlier on the command line has already ended the command, and
        // what follows is not read.
        print_help();
        std::exit(0);
      case version:
        std::printf("orvane %s (commit %s, %s)\n", ORVANE_VERSION, ORVANE_COMMIT, ORVANE_PRECISION);
        std::exit(0);
      case ':':
        // Only long options take a value here, and one can lack it only as the last argument,
        // which is the one just before optind.
        usage_error(std::string("option '") + argv[optind - 1] + "' needs a value");
      default: {
        const std::string arg = argv[optind - 1];
        const bool long_form = arg.rfind("--", 0) == 0;
        // Cut at the '=', so that --foo=3 is reported as --foo.
        const std::string name = long_form ? arg.substr(0, arg.find('=')) : arg;
        if (long_form && optopt == 0) {
          // An abbreviation of more than one option.
          std::string candidates;
          int count = 0;
          for (const option *o = long_options; o->name; ++o) {
            // Searching backwards from position 0 finds a match only at the start, so this is a
            // prefix test. For --dec it collects --decimals and --decimal-comma. With no match the
            // count stays 0 and the option is reported as unknown below.
            if (std::string(o->name).rfind(name.substr(2), 0) == 0) {
              candidates += std::string(count++ ? ", --" : "--") + o->name;
            }
          }
          if (count > 1) usage_error("option '" + name + "' is ambiguous: " + candidates);
        }
        // getopt_long names a known option in optopt, an unknown long one
        // with 0.
        if (long_form && optopt != 0 && name.size() < arg.size()) {
          // For --header=yes the name is shorter than the argument, which shows that a value was
          // attached.
          usage_error("option '" + name + "' takes no value");
        }
        usage_error("unknown option '" +
                    (long_form || optopt == 0 ? name : std::string("-") + char(optopt)) + "'");
      }
    }
  }
  if (s.exact && decimals_given) usage_error("--exact and --decimals exclude each other");
  // Only a comma asked for by name conflicts: without --delimiter, run starts a .csv on ';' when
  // decimal commas are on.
  if (s.decimal_comma && s.delimiter_given && s.delimiter == ',') {
    usage_error("--decimal-comma needs a delimiter other than ','");
  }
  if (!columns_text.empty()) {
    // Exactly one comma must be there, so 1 and 1,2,3 are refused here, while ,2 passes on to
    // column, which refuses the empty half.
    const std::size_t comma = columns_text.find(',');
    if (comma == std::string::npos || columns_text.find(',', comma + 1) != std::string::npos) {
      usage_error("option '--columns' needs two columns, A,B, not '" + columns_text + "'");
    }
    s.columns[0] = column(columns_text.substr(0, comma), s.header);
    s.columns[1] = column(columns_text.substr(comma + 1), s.header);
    // Names as the header is searched: any case, blanks trimmed.
    auto key = [](std::string t) {
      // For a name of blanks alone both searches give npos; testing the first avoids a substr from
      // npos, which would throw.
      const std::size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
      t = a == std::string::npos ? "" : t.substr(a, b - a + 1);
      for (char &c : t) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
      return t;
    };
    // Two numbers have empty names, so the numbers decide (2,2 and 01,1 are refused); two names
    // both have number 0, so the names decide (Lat,lat is refused). A number with a name, as in
    // 2,lat, passes, since no header has been read yet to tell whether they meet.
    if (s.columns[0].number == s.columns[1].number &&
        key(s.columns[0].name) == key(s.columns[1].name)) {
      usage_error("option '--columns' names one column twice: '" + columns_text + "'");
    }
  }
  // optind now stands at the first argument that is no option; the files keep their order, and a
  // name given twice is read twice.
  for (int i = optind; i < argc; ++i) s.files.push_back(argv[i]);
  // run takes "-" as standard input, so the list it loops over is never empty.
  if (s.files.empty()) s.files.push_back("-");
  return s;
}

}  // namespace cli
