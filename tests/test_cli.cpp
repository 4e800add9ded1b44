// The orvane command, run as a user would: small fixtures in, text out.
// Expected numbers come from the exact evaluation (reference.cpp), printed
// the way the command documents (fixed decimals).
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

std::string temp_file(const std::string &content, const std::string &suffix = "") {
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

// The results the command must print for a point (default projection:
// standard parallel 0, central meridian 0, WGS 84), from the exact
// evaluation, joined by `separator`.
std::string mt(double lat, double lon, const char *separator = "\t", double sp = 0, double cm = 0) {
  const auto r = reference::MT(lat, lon, sp, cm, 3);
  return fixed(r.first, 4) + separator + fixed(r.second, 4);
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
  // Blanks and a tab in one line, as the command itself writes them: no
  // hint, as no other pair of numbers comes from a split on tabs.
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "# places\n" + mt(31, 121, "\t", 30, 120) + " Shanghai\n\n" +
                       mt(-33.8688, 151.2093, "\t", 30, 120) + "  Sydney  NSW\n" +
                       mt(59.9139, 10.7522, "\t", 30, 120) + "\n");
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
  for (const char *ellipsoid : {"krassowsky", "KRASSOWSKY", "1"}) {
    const Outcome r =
        run(std::string("-i --standard-parallel=40 --central-meridian 15 --ellipsoid ") + ellipsoid,
            line);
    EXPECT_EQ(r.status, 0) << ellipsoid << r.err;
    EXPECT_EQ(r.out, expected) << ellipsoid;
  }
  for (const char *ellipsoid : {"IAG1975", "2"}) {
    const auto w = reference::MT(10, 20, 0, 0, 2);
    EXPECT_EQ(run(std::string("--ellipsoid ") + ellipsoid, "10 20\n").out,
              fixed(w.first, 4) + "\t" + fixed(w.second, 4) + "\n");
  }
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

// The inverse's results as the command prints them (10 decimals).
std::string mtinv(double e, double n, const char *separator = "\t") {
  const auto r = reference::MTinv(e, n, 0, 0, 3);
  return fixed(r.first, 10) + separator + fixed(r.second, 10);
}

// The pairs written the other way round (northing first, longitude
// first), as a delimited line in place shows them where its first column
// comes first: x with x, the northing where the latitude was.
std::string tm(double lat, double lon, const char *separator) {
  const auto r = reference::MT(lat, lon, 0, 0, 3);
  return fixed(r.second, 4) + separator + fixed(r.first, 4);
}
std::string tminv(double e, double n, const char *separator) {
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

void check_rows(const std::vector<Row> &table) {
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

// Input -> output and exit status: one output line for every input line,
// whatever the input; the message (if any) names the line.
TEST(Command, LinesInLinesOut) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string long_field(5000, '7');
  check_rows({
      // white-space mode
      {"the rest keeps its blanks", "", "10 20  a  b \n", mt(10, 20) + "  a  b \n", 0, ""},
      {"longitude first", "--columns 2,1 --standard-parallel 30 --central-meridian 120",
       "121 31 station\n", "96486.2803\t3129617.0094 station\n", 0, ""},
      {"columns in the middle", "--columns 2,4", "x 10 y 20 z\n", mt(10, 20) + " x y z\n", 0, ""},
      {"a header, renamed", "--header", "lat lon name\n10 20 a\n",
       "easting\tnorthing name\n" + mt(10, 20) + " a\n", 0, ""},
      {"a header, inverse", "-i --header", "x y\n", "latitude\tlongitude\n", 0, ""},
      {"a bad number: placeholders", "", "ten 20 x\n10 20\n", "*\t* x\n" + mt(10, 20) + "\n", 1,
       "standard input:1: latitude is not a number: 'ten'"},
      {"a missing field", "", "10\n", "*\t*\n", 1, "standard input:1: missing longitude"},
      {"longitude first without --columns", "", "10 20\n121 31\n", mt(10, 20) + "\n*\t*\n", 1,
       "standard input:2: latitude 121 is outside -90..90 (longitude first? see --columns)"},
      {"NaN is no latitude", "", "nan 1\n", "*\t*\n", 1, "latitude nan is not a finite number"},
      {"the poles stay", "", "90 0\n-90 0\n", "0.0000\tinf\n0.0000\t-inf\n", 0, ""},
      {"one sign at most", "", "+-5 1\n+5 1\n", "*\t*\n" + mt(5, 1) + "\n", 1,
       "latitude is not a number: '+-5'"},
      {"a long field is cut in the message", "", long_field + "x 1\n", "*\t*\n", 1,
       "latitude is not a number: '" + long_field.substr(0, 40) + "\xE2\x80\xA6'"},
      {"CR, CRLF and LF line ends kept", "", "10 20\r10 20\r\n10 20\n",
       mt(10, 20) + "\r" + mt(10, 20) + "\r\n" + mt(10, 20) + "\n", 0, ""},
      {"a last line without its end", "", "10 20", mt(10, 20) + "\n", 0, ""},
      {"a byte-order mark kept and skipped", "", bom + "10 20\n", bom + mt(10, 20) + "\n", 0, ""},
      {"comments and blank lines", "", "# x\n \t\n", "# x\n \t\n", 0, ""},
      // delimited mode
      {"CSV, quoted delimiter", "--delimiter , --columns 2,3",
       "\"Rio de Janeiro, Brazil\",-22.9068,-43.1729\n",
       "\"Rio de Janeiro, Brazil\"," + tm(-22.9068, -43.1729, ",") + "\n", 0, ""},
      {"doubled quotes, other fields byte for byte", "--delimiter ,",
       "10,20,\"say \"\"hi\"\", ok\", x ,\n", tm(10, 20, ",") + ",\"say \"\"hi\"\", ok\", x ,\n", 0,
       ""},
      {"quoted and padded numbers", "--delimiter ';'", "\"10\"; 20 ;z\n", tm(10, 20, ";") + ";z\n",
       0, ""},
      {"in place, a header by name", "--delimiter , --header --columns lat,lon",
       "id,lat,lon\n1,10,20\n", "id,northing,easting\n1," + tm(10, 20, ",") + "\n", 0, ""},
      {"header names in any case, by number too", "--delimiter '|' --header --columns LAT,3",
       "id|lat|lon\n1|10|20\n", "id|northing|easting\n1|" + tm(10, 20, "|") + "\n", 0, ""},
      {"a longitude-first header", "--delimiter , --header --columns lat,lon", "lon,lat\n20,10\n",
       "easting,northing\n" + mt(10, 20, ",") + "\n", 0, ""},
      {"a byte-order mark before a header", "--delimiter , --header --columns lat,lon",
       bom + "lat,lon\r\n10,20\r\n", bom + "northing,easting\r\n" + tm(10, 20, ",") + "\r\n", 0,
       ""},
      {"tab", "--delimiter tab", "10\t20\tx y\n", tm(10, 20, "\t") + "\tx y\n", 0, ""},
      {"a bad field: two empty fields", "--delimiter , --columns 2,3", "a,ten,20,b\n", "a,,,b\n", 1,
       "standard input:1: latitude is not a number: 'ten'"},
      {"a short line: padded", "--delimiter , --columns 2,3", "a\n", "a,,\n", 1,
       "missing latitude"},
      {"an unterminated quote", "--delimiter ,", "10,20,\"no end\n", ",,\"no end\n", 1,
       "unterminated quoted field"},
      {"a missing header column", "--delimiter , --header --columns lat,lon", "a,b\n1,2\n", "", 2,
       "standard input:1: no column 'lat' in the header"},
  });
}

// Inputs that once gave wrong numbers without a word: each is now either
// read as its writer meant it or reported.
TEST(Command, NoSilentWrongNumbers) {
  check_rows({
      // quotes
      {"text after a closing quote", "--delimiter ,", "\"33.87\" S,\"151.21\" E\n", ",\n", 1,
       "standard input:1: text after the closing quote of field 1: '\"33.87\" S'"},
      {"a digit after a closing quote", "--delimiter , --columns 2,1", "\"45\"5,10\n", ",\n", 1,
       "text after the closing quote of field 1"},
      {"blanks after a closing quote are no text", "--delimiter ,", "\"10\" ,20\n",
       tm(10, 20, ",") + "\n", 0, ""},
      {"doubled quotes before the pair", "--delimiter , --columns 2,3",
       "\"The \"\"Bund\"\", Shanghai\",31,121\n",
       "\"The \"\"Bund\"\", Shanghai\"," + tm(31, 121, ",") + "\n", 0, ""},
      {"an unterminated quote keeps the field count", "--delimiter , --columns 2,3",
       "\"abc,10,20,x\n", "\"abc,,,x\n", 1, "unterminated quoted field"},
      // tab-separated input has no quoting
      {"a lone quote in a tab-separated name", "--delimiter tab --columns 3,4",
       "1\t\"Foo\t10\t20\tPPL\n", "1\t\"Foo\t" + tm(10, 20, "\t") + "\tPPL\n", 0, ""},
      {"quotes in tab-separated numbers are characters", "--delimiter tab", "\"10\"\t20\n", "\t\n",
       1, "latitude is not a number: '\"10\"'"},
      // columns found by the header's names
      {"longitude first, found by name", "--delimiter , --header",
       "lon,lat,name\n2.3522,48.8566,Paris\n",
       "easting,northing,name\n" + mt(48.8566, 2.3522, ",") + ",Paris\n", 0, ""},
      {"names in any case, with blanks", "--delimiter '|' --header",
       "id | Longitude | LATITUDE \n7|20|10\n", "id |easting|northing\n7|" + mt(10, 20, "|") + "\n",
       0, ""},
      {"lng and x/y", "--delimiter , --header", "lng,lat\n20,10\n",
       "easting,northing\n" + mt(10, 20, ",") + "\n", 0, ""},
      {"inverse: easting and northing by name", "-i --delimiter , --header",
       "name,northing,easting\nz,1000000,2000000\n",
       "name,latitude,longitude\nz," + mtinv(2000000, 1000000, ",") + "\n", 0, ""},
      {"no known names: refused, never 1,2", "--delimiter , --header", "WKT,name\n10,20\n", "",
       2, "the header names no latitude column; its fields: 'WKT', 'name'; say which with --columns"},
      {"one known name: refused", "--delimiter , --header", "lat,b\n10,20\n", "", 2,
       "the header names no longitude column (column 1 is the latitude)"},
      {"numbers against the names: said once", "--delimiter , --header --columns 1,2",
       "lon,lat\n20,10\n", "northing,easting\n" + tm(20, 10, ",") + "\n", 0,
       "column 1 is read as the latitude, but the header calls it 'lon'"},
      {"names against the names: said once", "--delimiter , --header --columns lon,lat",
       "lat,lon\n10,20\n", "easting,northing\n" + mt(20, 10, ",") + "\n", 0,
       "column 2 is read as the latitude, but the header calls it 'lon'"},
      {"white space, found by name", "--header", "name lat lon\nx 10 20\n",
       "easting\tnorthing name\n" + mt(10, 20) + " x\n", 0, ""},
      // two columns, one field
      {"a number and a name for one field", "--delimiter , --header --columns 2,lat",
       "id,lat,lon\n1,2,3\n", "", 2, "are one field of the header, column 2"},
      {"a bom is not written for a refused header", "--delimiter , --header --columns a,b",
       "\xEF\xBB\xBFx,y\n", "", 2, "no column 'a'"},
      // white-space mode on tab-separated lines
      {"Route 66, said once", "--columns 2,3", "Route 66\t35\t-100\nRoute 66\t35\t-100\n",
       mt(66, 35) + " Route\t-100\n" + mt(66, 35) + " Route\t-100\n", 0,
       "standard input:1: this line gives other numbers split on tabs (35, -100): tab-separated? "
       "see --delimiter tab"},
      {"the command's own output is no such line", "-i", "2000000\t1000000 Route 66\n",
       mtinv(2000000, 1000000) + " Route 66\n", 0, ""},
      // values the library cannot take
      {"longitude nan", "", "10 nan\n10 -inf\n", "*\t*\n*\t*\n", 1,
       "longitude nan is not a finite number"},
      {"the unreduced difference, noted with the library's value",
       "--standard-parallel 0 --central-meridian 120", "20 -170\n20 -60\n",
       mt(20, -170, "\t", 0, 120) + "\n" + mt(20, -60, "\t", 0, 120) + "\n", 0,
       "orvane: 1 point: the longitude difference is not reduced"},
      {"not at 180 exactly", "--central-meridian 0.5", "0 180.5\n0 -179.5\n",
       mt(0, 180.5, "\t", 0, 0.5) + "\n" + mt(0, -179.5, "\t", 0, 0.5) + "\n", 0, ""},
      // UTF-16
      {"UTF-16 is refused, nothing written", "",
       std::string("\xFF\xFE"
                   "1\0 \0002\0\n\0",
                   10),
       "", 1, "UTF-16 input (byte-order mark FF FE) is not read"},
      {"big-endian too", "", std::string("\xFE\xFF\0001\0 \0002\0\n", 10), "", 1,
       "byte-order mark FE FF"},
  });
}

// What users add to their files: --append, decimal commas, degrees with
// minutes and seconds, comments before a header, Excel's sep= line.
TEST(Command, TheFilesPeopleHave) {
  const std::string bom = "\xEF\xBB\xBF";
  check_rows({
      {"--append, white space", "--append", "10 20 a\n", "10 20 a\t" + mt(10, 20) + "\n", 0, ""},
      {"--append, a header and a bad line", "--delimiter , --header --append",
       "id,lat,lon\n1,10,20\nx,bad,20\n",
       "id,lat,lon,easting,northing\n1,10,20," + mt(10, 20, ",") + "\nx,bad,20,,\n", 1,
       "standard input:3: latitude is not a number: 'bad'"},
      {"--append, inverse", "-i --append", "2000000 1000000\n",
       "2000000 1000000\t" + mtinv(2000000, 1000000) + "\n", 0, ""},
      {"decimal commas, read and written", "--delimiter ';' --decimal-comma",
       "48,8566;2,3522;Paris\n",
       [] {
         std::string t = tm(48.8566, 2.3522, ";");
         for (char &c : t) c = c == '.' ? ',' : c;
         return t;
       }() +
           ";Paris\n",
       0, ""},
      {"a decimal comma hinted", "--delimiter ';'", "48,8566;2\n", ";\n", 1,
       "latitude is not a number: '48,8566' (a decimal comma? see --decimal-comma)"},
      {"a point is no decimal comma", "--delimiter ';' --decimal-comma", "48.5;2\n", ";\n", 1,
       "latitude is not a number: '48.5'"},
      {"comments and blank lines before the header", "--header",
       "# made by hand\n\nlat lon\n10 20\n",
       "# made by hand\n\neasting\tnorthing\n" + mt(10, 20) + "\n", 0, ""},
      {"sep= sets the delimiter and is copied", "--header", "sep=;\r\nlat;lon\r\n10;20\r\n",
       "sep=;\r\nnorthing;easting\r\n" + tm(10, 20, ";") + "\r\n", 0, ""},
      {"degrees, minutes, seconds", "",
       "45d30'N 10d15'E\n45\xC2\xB0"
       "07'30\"S 10d15'36\"W\n-45d30' +10.25d\n45.5N 10.25E\n",
       mt(45.5, 10.25) + "\n" + mt(-45.125, -10.26) + "\n" + mt(-45.5, 10.25) + "\n" +
           mt(45.5, 10.25) + "\n",
       0, ""},
      {"degrees, minutes, seconds in a CSV", "--delimiter ,", "\"45d30'15\"\"N\",10d15'E\n",
       tm(45.504166666666666666666667, 10.25, ",") + "\n", 0, ""},
      {"what is no angle", "",
       "45d75'N 1\n-45N 1\n45E 1\n45.5d30' 1\n45d30'15.5 1\n45d30'15\"N 10d15'N\n",
       "*\t*\n*\t*\n*\t*\n*\t*\n*\t*\n*\t*\n", 1, "is not a number"},
      {"minutes or seconds of 60", "", "45d60'N 1\n45d30'60\"N 1\n", "*\t*\n*\t*\n", 1,
       "is not a number"},
      {"small things: -I, '\\t' and TAB", "-I --delimiter '\\t'", "2000000\t1000000\n",
       tminv(2000000, 1000000, "\t") + "\n", 0, ""},
      {"TAB", "--delimiter TAB", "10\t20\n", tm(10, 20, "\t") + "\n", 0, ""},
      {"16 to 19 fraction digits", "",
       "0.000012345678901234 0.0000123456789012345\n0.1234567890123456789 1.234567890123456789\n",
       mt(0.000012345678901234, 0.0000123456789012345) + "\n" +
           mt(0.1234567890123456789, 1.234567890123456789) + "\n",
       0, ""},
  });
  // Excel's "CSV UTF-8" export in a European locale: a byte-order mark,
  // CRLF, ';' and decimal commas, under a name in capitals.
  const std::string csv =
      temp_file(bom + "Name;Latitude;Longitude\r\nParis;48,8566;2,3522\r\n", ".CSV");
  std::string want = bom + "Name;northing;easting\r\nParis;" + tm(48.8566, 2.3522, ";") + "\r\n";
  for (char &c : want) c = c == '.' ? ',' : c;
  const Outcome excel = run("--header --decimal-comma " + csv, "");
  EXPECT_EQ(excel.out, want) << excel.err;
  EXPECT_EQ(excel.status, 0);
  const std::string tsv = temp_file("10\t20\n", ".TSV");
  EXPECT_EQ(run(tsv, "").out, tm(10, 20, "\t") + "\n");
  std::remove(csv.c_str());
  std::remove(tsv.c_str());
}

// The header names the tools that write coordinate files use, in any
// case, with units in brackets and separators left aside; x is the
// longitude (y the latitude), and with -i the easting (y the northing).
TEST(Command, HeaderNamesAsToolsWriteThem) {
  struct Header {
    const char *header;
    bool longitude_first;
  };
  const Header forward[] = {
      {"X,Y", true},                                  // ogr2ogr -lco GEOMETRY=AS_XY
      {"x,y", true},
      {"POINT_X,POINT_Y", true},                      // ArcGIS
      {"decimalLatitude,decimalLongitude", false},    // Darwin Core
      {"Latitude (deg),Longitude (deg)", false},
      {"lat_dd,long_dd", false},
      {"LAT,LONG", false},
      {"Y,X", false},
      {"lng,lat", true},
      {"GPS Latitude,GPS Longitude", false},
      {"Breite,L\xc3\xa4nge", false},
      {"latitude [WGS84],longitude [WGS84]", false},
  };
  for (const Header &h : forward) {
    const std::string row = h.longitude_first ? "2.3522,48.8566" : "48.8566,2.3522";
    // x with x: the easting where the longitude was.
    const std::string results =
        h.longitude_first ? mt(48.8566, 2.3522, ",") : tm(48.8566, 2.3522, ",");
    const std::string names = h.longitude_first ? "easting,northing" : "northing,easting";
    const Outcome r = run("--delimiter , --header", std::string(h.header) + ",name\n" + row + ",Paris\n");
    EXPECT_EQ(r.out, names + ",name\n" + results + ",Paris\n") << h.header;
    EXPECT_EQ(r.status, 0) << h.header << ": " << r.err;
  }
  const Header inverse[] = {{"Easting (m),Northing (m)", false}, {"X,Y", false}, {"N,E", true},
                            {"northing_m,easting_m", true}};
  for (const Header &h : inverse) {
    const std::string row = h.longitude_first ? "1000000,2000000" : "2000000,1000000";
    const std::string results = h.longitude_first ? mtinv(2000000, 1000000, ",")
                                                  : tminv(2000000, 1000000, ",");
    const std::string names = h.longitude_first ? "latitude,longitude" : "longitude,latitude";
    const Outcome r = run("-i --delimiter , --header", std::string(h.header) + "\n" + row + "\n");
    EXPECT_EQ(r.out, names + "\n" + results + "\n") << h.header;
  }
  // White space too: x y name.
  EXPECT_EQ(run("--header", "x y name\n2.3522 48.8566 Paris\n").out,
            "easting\tnorthing name\n" + mt(48.8566, 2.3522) + " Paris\n");
}

// The files GIS tools, spreadsheets and pandas write, read as they mean
// them or refused with a word, never into other numbers.
TEST(Command, FilesReadAsTheirWritersMeantThem) {
  const std::string rio = "\"Rio de Janeiro, Brazil\"";
  std::string fields_8m = "45 10";
  for (int i = 0; i < 50; ++i) fields_8m += " x";
  check_rows({
      // records: line breaks inside quotes kept, messages at the first line
      {"a line break in a quoted note", "--delimiter , --header",
       "lat,lon,note\n48.85,2.35,\"a\nb\"\n51.5,-0.12,ok\n",
       "northing,easting,note\n" + tm(48.85, 2.35, ",") + ",\"a\nb\"\n" + tm(51.5, -0.12, ",") +
           ",ok\n",
       0, ""},
      {"CRLF and CR inside quotes, before the pair", "--delimiter , --columns 2,3",
       "\"a\r\nb\rc\",48.85,2.35\r\n", "\"a\r\nb\rc\"," + tm(48.85, 2.35, ",") + "\r\n", 0, ""},
      {"a bad record is named by its first line", "--delimiter , --columns 2,3",
       "a,10,20\n\"x\ny\",bad,20\na,10,20\n",
       "a," + tm(10, 20, ",") + "\n\"x\ny\",,\na," + tm(10, 20, ",") + "\n", 1,
       "standard input:2: latitude is not a number: 'bad'"},
      {"a line break in the pair's own field: line by line", "--delimiter ,", "\"1\n0\",20\n",
       ",\n,\n", 1, "standard input:1: unterminated quoted field"},
      {"a quote that never closes: each line as it came", "--delimiter , --columns 2,3",
       "\"note,10,20\n5,10,20\n", "\"note,,\n5," + tm(10, 20, ",") + "\n", 1,
       "standard input:1: unterminated quoted field"},
      {"a quote inside a field opens nothing", "--delimiter ,", "45d30'15\"N,10d15'E\n10,20\n",
       tm(45.504166666666666666666667, 10.25, ",") + "\n" + tm(10, 20, ",") + "\n", 0, ""},
      // decimal commas never split a field
      {"decimal commas beside the comma of a sep= line", "--header --decimal-comma --delimiter ';'",
       "lat;lon\n48,8566;2,3522\n",
       [] {
         std::string t = "northing;easting\n" + tm(48.8566, 2.3522, ";") + "\n";
         for (char &c : t) c = c == '.' ? ',' : c;
         return t;
       }(),
       0, ""},
      // rows that do not fit their header
      {"more fields than the header", "--delimiter , --header", "lat,lon\n48,85,2,35\n",
       "northing,easting\n,,2,35\n", 1, "standard input:2: 4 fields where the header has 2"},
      {"--append pads a short row to the header", "--delimiter , --header --append",
       "id,lat,lon,name\n1,10,20\n", "id,lat,lon,name,easting,northing\n1,10,20,," +
           mt(10, 20, ",") + "\n",
       0, ""},
      // headers that are data, and data that begins with '#'
      {"--header on a file without one", "--delimiter , --header", "48.85,2.35\n51.5,-0.12\n", "",
       2, "the header's columns 1 and 2 are numbers ('48.85', '2.35'): the input has no header?"},
      {"a header commented out", "--delimiter , --header", "#lat,lon\n10,20\n", "#lat,lon\n", 2,
       "are numbers"},
      {"after the header, # is data", "--delimiter , --header --columns 2,3",
       "name,lat,lon\n#5 Main St,40.4168,-3.7038\n",
       "name,northing,easting\n#5 Main St," + tm(40.4168, -3.7038, ",") + "\n", 0, ""},
      // a CSV on a pipe without --delimiter
      {"a comma-separated header in white space", "--header", "lat,lon\n10,20\n", "", 2,
       "(comma-separated? see --delimiter ,)"},
      {"comma-separated data in white space", "", "48.85,2.35\n", "*\t*\n", 1,
       "comma-separated? see --delimiter ,"},
      // numbers at the edges, each message naming what is wrong
      {"beyond the doubles: out of range", "", "1e400 10\n", "*\t*\n", 1,
       "latitude 1e400 is out of range"},
      {"a 400-digit integer: out of range", "", "1" + std::string(400, '0') + " 10\n", "*\t*\n", 1,
       "is out of range"},
      {"below the doubles: the correctly rounded zero", "",
       "1e-400 10\n0." + std::string(400, '0') + "1 10\n",
       mt(0, 10) + "\n" + mt(0, 10) + "\n", 0, ""},
      {"many decimals before a hemisphere", "", "45.1234567891N 10\n",
       mt(45.1234567891, 10) + "\n", 0, ""},
      {"NaN in the inverse, as in the forward", "-i", "nan 100\n100 inf\n", "*\t*\n*\t*\n", 1,
       "easting nan is not a finite number"},
      {"degree signs of Windows-1252 and code page 437", "", "45\xB0" "30'N 10\xF8" "15'E\n",
       mt(45.5, 10.25) + "\n", 0, ""},
      {"another encoding's byte, said", "", "4\xE9 10\n", "*\t*\n", 1, "not UTF-8"},
      {"UTF-16 without a byte-order mark", "", std::string("1\0 \0" "2\0\n\0", 8), "", 1,
       "UTF-16 input (little-endian, no byte-order mark) is not read"},
      {"many fields: the line only", "", fields_8m + "\n",
       mt(45, 10) + fields_8m.substr(5) + "\n", 0, ""},
  });
  (void)rio;
}

// In place, x with x, so that a longitude-first file goes there and back
// with the same --columns.
TEST(Command, InPlaceRoundTripKeepsXWithX) {
  const std::string file = temp_file("2.3522,48.8566,Paris\n", ".csv");
  const Outcome forward = run("--columns 2,1 " + file, "");
  EXPECT_EQ(forward.out, mt(48.8566, 2.3522, ",") + ",Paris\n");
  const Outcome back = run("-i --delimiter , --columns 1,2", forward.out);
  const std::size_t comma = forward.out.find(',');
  const double e = std::stod(forward.out.substr(0, comma)),
               n = std::stod(forward.out.substr(comma + 1));
  EXPECT_EQ(back.out, tminv(e, n, ",") + ",Paris\n");
  std::remove(file.c_str());
}

// A line of the limit's size with millions of fields needs the line's
// memory, not the fields'.
TEST(Command, ManyFieldsTakeNoMoreMemoryThanTheLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory needs more";
#endif
  const std::string err = temp_file(""), out = temp_file("");
  // 8 million fields of white space (" x"), 16 million empty CSV fields.
  for (const bool csv : {false, true}) {
    const std::string command =
        std::string("ulimit -v 120000; { printf '") + (csv ? "45,10" : "45 10") +
        "'; head -c 16000000 /dev/zero | tr '\\0' x | sed 's/x/" + (csv ? "," : " x") +
        "/g' | tr -d '\\n'; echo; } | head -c 16777216 | " + ORVANE_CLI_PATH +
        (csv ? " --delimiter ," : "") + " > " + out + " 2> " + err;
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << csv << ": " << slurp(err);
    EXPECT_EQ(slurp(out).substr(0, 24), (csv ? tm(45, 10, ",") + "," : mt(45, 10) + " x").substr(0, 24));
  }
  std::remove(err.c_str());
  std::remove(out.c_str());
}

// Degrees, minutes and seconds are read as the correctly rounded value of
// the decimal they stand for: checked against MPFR's division.
TEST(Command, AnglesAreCorrectlyRounded) {
  std::mt19937_64 rng(20261221);
  mpfr_t n, q;
  mpfr_inits2(200, n, q, static_cast<mpfr_ptr>(nullptr));
  for (int i = 0; i < 20000; ++i) {
    const unsigned d = unsigned(rng() % 181), m = unsigned(rng() % 60), sec = unsigned(rng() % 60);
    const int k = int(rng() % 10);
    std::uint64_t scale = 1;
    for (int j = 0; j < k; ++j) scale *= 10;
    const std::uint64_t f = scale > 1 ? rng() % scale : 0;
    std::string text = std::to_string(d) + "d" + std::to_string(m) + "'" + std::to_string(sec);
    if (k > 0) {
      std::string digits = std::to_string(f);
      text += "." + std::string(std::size_t(k) - digits.size(), '0') + digits;
    }
    text += "\"";
    double got = 0;
    ASSERT_TRUE(cli::parse_dms(text, "EW", got)) << text;
    // (3600 d + 60 m + sec) * 10^k + f over 3600 * 10^k, rounded once.
    mpfr_set_ui(n, (d * 3600 + m * 60 + sec), MPFR_RNDN);
    mpfr_mul_ui(n, n, static_cast<unsigned long>(scale), MPFR_RNDN);
    mpfr_add_ui(n, n, static_cast<unsigned long>(f), MPFR_RNDN);
    mpfr_div_ui(q, n, 3600, MPFR_RNDN);
    mpfr_div_ui(q, q, static_cast<unsigned long>(scale), MPFR_RNDN);
    const double want = mpfr_get_d(q, MPFR_RNDN);
    ASSERT_TRUE(support::same_bits(got, want)) << text << " " << got << " " << want;
  }
  mpfr_clears(n, q, static_cast<mpfr_ptr>(nullptr));
}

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
  const std::string command = "{ printf '10 20\\r'; sleep 0.3; printf '\\n'; sleep 0.3; "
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
  EXPECT_TRUE(r.out == want) << "the output differs from byte "
                             << std::mismatch(r.out.begin(), r.out.end(), want.begin(), want.end())
                                        .first -
                                    r.out.begin();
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

TEST(Command, DelimiterFromTheFileName) {
  const std::string csv = temp_file("lat,lon\n10,20\n", ".csv"),
                    tsv = temp_file("10\t20\n", ".tsv");
  const Outcome r = run("--header --columns lat,lon " + csv, "");
  EXPECT_EQ(r.out, "northing,easting\n" + tm(10, 20, ",") + "\n") << r.err;
  EXPECT_EQ(run(tsv, "").out, tm(10, 20, "\t") + "\n");
  // --delimiter wins over the name: "10<tab>20" is one field, no number.
  const Outcome semicolon = run("--delimiter ';' " + tsv, "");
  EXPECT_EQ(semicolon.out, ";\n");
  EXPECT_EQ(semicolon.status, 1);
  std::remove(csv.c_str());
  std::remove(tsv.c_str());
}

TEST(Command, FilesAreNamedInMessages) {
  const std::string good = temp_file("1 2\n"), bad = temp_file("1 2\nx y\n");
  const Outcome r = run(good + " " + bad + " /nonexistent/orvane /tmp", "");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(bad + ":2: latitude is not a number: 'x'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("/nonexistent/orvane: No such file"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("/tmp: Is a directory"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, mt(1, 2) + "\n" + mt(1, 2) + "\n*\t*\n");
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

TEST(Command, AWriteErrorIsReported) {
  std::string many;
  for (int i = 0; i < 200000; ++i) many += "10 20\n";
  const std::string in = temp_file(many), err = temp_file("");
  const std::string command = std::string(ORVANE_CLI_PATH) + " " + in + " > /dev/full 2> " + err;
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
  EXPECT_NE(slurp(err).find("write error: No space left on device"), std::string::npos)
      << slurp(err);
  std::remove(in.c_str());
  std::remove(err.c_str());
}

TEST(Command, BadOptionsExitTwoBeforeReadingInput) {
  const struct {
    const char *args;
    const char *message;
  } table[] = {
      {"--ellipsoid mars",
       "unknown ellipsoid 'mars': the choices are krassowsky (1), iag1975 (2) and wgs84 (3)"},
      {"--ellipsoid 4326", "unknown ellipsoid '4326'"},
      {"--ellipsoid 0", "unknown ellipsoid '0'"},
      {"--standard-parallel north", "needs a number of degrees, not 'north'"},
      {"--standard-parallel 100", "must lie in -90..90, not '100'"},
      {"--standard-parallel -90.5", "must lie in -90..90"},
      {"--central-meridian", "needs a value"},
      {"--central-meridian inf", "needs a number of degrees, not 'inf'"},
      {"--decimals -1", "needs a whole number from 0 to 30"},
      {"--decimals 31", "needs a whole number from 0 to 30"},
      {"--exact --decimals 3", "--exact and --decimals exclude each other"},
      {"--inverse=yes", "option '--inverse' takes no value"},
      {"--frobnicate", "unknown option '--frobnicate'"},
      {"--delimiter x", "unknown delimiter 'x'"},
      {"--columns 1", "needs two columns"},
      {"--columns 1,2,3", "needs two columns"},
      {"--columns 0,1", "column numbers are 1 to 65536, not '0'"},
      {"--columns 1,99999999999", "column numbers are 1 to 65536"},
      {"--columns 2,2", "names one column twice"},
      {"--columns lat,lon", "names need --header"},
      {"--header --columns lat,LAT", "names one column twice: 'lat,LAT'"},
      {"--delimiter , --decimal-comma", "--decimal-comma needs a delimiter other than ','"},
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
  EXPECT_NE(help.out.find("Examples:"), std::string::npos);
  const std::string version = run("--version", "").out;
  EXPECT_EQ(version.rfind("orvane ", 0), 0u);
  EXPECT_NE(version.find("(commit "), std::string::npos) << version;
#if defined(ORVANE_TEST_DOUBLE_BUILD)
  EXPECT_NE(version.find(", double working precision)"), std::string::npos) << version;
#else
  EXPECT_NE(version.find(", exact: every result the correctly rounded value)"), std::string::npos)
      << version;
#endif
  // An abbreviation of two options names both.
  const Outcome ambiguous = run("--de 1", "");
  EXPECT_EQ(ambiguous.status, 2);
  EXPECT_NE(
      ambiguous.err.find("option '--de' is ambiguous: --decimals, --delimiter, --decimal-comma"),
      std::string::npos)
      << ambiguous.err;
}

// The command's own number parser and fixed formatting take shortcuts for
// the usual fields; they must give std::from_chars's and std::to_chars's
// results exactly, ties and signs included.
TEST(Command, NumbersReadAndWrittenAsTheStandardLibraryDoes) {
  std::mt19937_64 rng(20261220);
  auto random_double = [&] {
    const int e = int(rng() % 80) - 40;
    const double m = double(rng() >> 11) * 0x1p-53;
    return ((rng() & 1) ? -1 : 1) * std::ldexp(m, e);
  };
  // Exact ties at their decimals, near-ties, zeros of both signs, the
  // edge of the shortcut's range; then random values.
  const struct {
    double v;
    int decimals;
  } edges[] = {{0.5, 0},     {1.5, 0},          {2.5, 0},
               {-2.5, 0},    {0.125, 2},        {0.375, 2},
               {-0.625, 2},  {1e15 + 0.5, 0},   {-0.00005, 4},
               {0.00005, 4}, {-0.0, 4},         {0.0, 0},
               {1e-300, 10}, {-1e-300, 4},      {0x1p51, 0},
               {-0x1p51, 0}, {0x1p51 - 0.5, 0}, {225179981368524.75, 1},
               {9.5, 0},     {0.05, 1}};
  const int n_edges = int(sizeof edges / sizeof edges[0]);
  for (int i = 0; i < 200000; ++i) {
    const double v = i < n_edges ? edges[i].v : random_double();
    const int decimals = i < n_edges ? edges[i].decimals : int(rng() % 16);
    char want[400], got[400];
    const auto w = std::to_chars(want, want + sizeof want, v, std::chars_format::fixed, decimals);
    const char *g = cli::format_number(got, v, decimals, false);
    ASSERT_EQ(std::string(got, std::size_t(g - got)), std::string(want, std::size_t(w.ptr - want)))
        << v << " " << decimals;
    // The text read back, as the command reads fields.
    const std::string text(want, std::size_t(w.ptr - want));
    double a = 0, b = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), a);
    ASSERT_TRUE(r.ec == std::errc() && cli::parse_number(text, b)) << text;
    ASSERT_TRUE(support::same_bits(a, b)) << text;
    ASSERT_TRUE(cli::parse_number("+" + text, b) == (text[0] != '-')) << text;
  }
  // 16 to 19 digits after the point, which the shortcut reads as m / 10^k
  // for k up to 19: every power of ten it divides by must be the right one.
  for (int i = 0; i < 20000; ++i) {
    const int k = 16 + int(rng() % 4);
    std::string text = "0.";
    for (int j = 0; j < k; ++j) text += char('0' + rng() % 10);
    double a = 0, b = 0;
    std::from_chars(text.data(), text.data() + text.size(), a);
    ASSERT_TRUE(cli::parse_number(text, b)) << text;
    ASSERT_TRUE(support::same_bits(a, b)) << text;
  }
  double x;
  for (const char *bad : {"", "+", "-", "+-1", "--1", "-+1", "1.2.3", "1e", "0x10", " 1", "1 "}) {
    EXPECT_FALSE(cli::parse_number(bad, x)) << bad;
  }
  for (const char *good : {"1e3", ".5", "-0", "12345678901234567890", "inf", "nan", "+0.25"}) {
    EXPECT_TRUE(cli::parse_number(good, x)) << good;
  }
}

// Runs the command with standard error on a pseudo-terminal (standard
// input from a file, standard output to one) and returns what the
// terminal received and what went to standard output.
Outcome run_on_terminal(const std::string &args, const std::string &input,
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
