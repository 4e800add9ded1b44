// The orvane command, run as a user would: its values both ways, one
// output line for every input line, the inputs that must never give wrong
// numbers without a word, its options and its numbers.
#include "cli_support.hpp"

namespace {

using namespace cli_test;

// Input where just the two numbers of a line may change. The status, the messages and the whole
// output are compared, so a lost comment, a lost blank line or a stray warning fails the test.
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
  // The pair takes the place of the line's beginning: the two blanks before -33.8688 are gone,
  // while the two after 151.2093 and the two inside "Sydney  NSW" stay. The plus sign of +59.9139
  // is read as part of the number.
  EXPECT_EQ(r.out, "# places\n" + mt(31, 121, "\t", 30, 120) + " Shanghai\n\n" +
                       mt(-33.8688, 151.2093, "\t", 30, 120) + "  Sydney  NSW\n" +
                       mt(59.9139, 10.7522, "\t", 30, 120) + "\n");
}

// The input of the inverse is made from a forward reference value, then the output is held against
// the reference inverse of that same text, so the rounding of the input to 6 decimals plays no
// part in the comparison.
TEST(Command, InverseValuesAndEllipsoidNamesAndCodes) {
  const auto f = reference::MT(48.5, 17.25, 40, 15, 1);
  const std::string line = fixed(f.first, 6) + " " + fixed(f.second, 6) + " Bratislava\n";
  // The numbers are read back from the printed line, not taken from f: the command sees only the 6
  // decimals, and want must start from the same doubles.
  double e, n;
  // from_chars stops at the first character that cannot belong to the number, so the end of the
  // whole line will do as its limit.
  std::from_chars(line.data(), line.data() + line.size(), e);
  const std::size_t space = line.find(' ');
  std::from_chars(line.data() + space + 1, line.data() + line.size(), n);
  const auto want = reference::MTinv(e, n, 40, 15, 1);
  const std::string expected =
      fixed(want.first, 10) + "\t" + fixed(want.second, 10) + " Bratislava\n";
  // One ellipsoid in three spellings, lower case, upper case and code, must give the same bytes.
  // The options also mix the "--name=value" and "--name value" forms.
  for (const char *ellipsoid : {"krassowsky", "KRASSOWSKY", "1"}) {
    const Outcome r =
        run(std::string("-i --standard-parallel=40 --central-meridian 15 --ellipsoid ") + ellipsoid,
            line);
    EXPECT_EQ(r.status, 0) << ellipsoid << r.err;
    EXPECT_EQ(r.out, expected) << ellipsoid;
  }
  // With neither parallel nor meridian given, both count as 0, and the forward direction prints 4
  // decimals where the inverse above printed 10.
  for (const char *ellipsoid : {"IAG1975", "2"}) {
    const auto w = reference::MT(10, 20, 0, 0, 2);
    EXPECT_EQ(run(std::string("--ellipsoid ") + ellipsoid, "10 20\n").out,
              fixed(w.first, 4) + "\t" + fixed(w.second, 4) + "\n");
  }
}

// The output of the forward run is the input of the second run as it stands, so the command must
// be able to read its own tab-separated pairs with the tags behind them. The forward run needs
// --exact, or the rounding to 4 decimals of a metre would add to the error measured here.
TEST(Command, RoundTripThroughBothDirections) {
  const std::string places = "31 121 a\n-45.5 -70.25 b\n0.001 0 c\n";
  const Outcome forward =
      run("--ellipsoid wgs84 --standard-parallel 30 --central-meridian 120 --exact", places);
  ASSERT_EQ(forward.status, 0);
  const Outcome back =
      run("-i --ellipsoid wgs84 --standard-parallel 30 --central-meridian 120", forward.out);
  ASSERT_EQ(back.status, 0);
  std::istringstream lines(back.out);
  // The second point lies 190.25 degrees west of the central meridian 120. The difference is not
  // reduced in either direction, so the longitude must come back as -70.25 and not as 289.75.
  const double want[][2] = {{31, 121}, {-45.5, -70.25}, {0.001, 0}};
  for (const auto &w : want) {
    double lat, lon;
    std::string tag;
    // Extraction skips tabs, blanks and line ends alike. A line too few makes it fail, and the
    // ASSERT then ends the test before unset values are compared.
    ASSERT_TRUE(lines >> lat >> lon >> tag);
    // 10 decimals, and WGS 84's two semi-minor axes (tolerances.hpp).
    EXPECT_NEAR(lat, w[0], tol::roundtrip_degrees_wgs_84 + 1e-10);
    // The allowance grows with the distance from the central meridian: it is taken 1 time for
    // longitude 121, 190.25 times for -70.25 and 120 times for 0. The 1e-10 covers the printed
    // decimals.
    EXPECT_NEAR(lon, w[1],
                tol::roundtrip_longitude_relative_wgs_84 * std::fabs(w[1] - 120) + 1e-10);
  }
}

// The text must name the very double the library returns, so both numbers are compared bit by bit
// with a direct library call, without a tolerance.
TEST(Command, ExactPrintsWhatReadsBackToTheSameDouble) {
  const Outcome r = run("--exact --standard-parallel 12.5", "-12.345678901234 33.3\n");
  ASSERT_EQ(r.status, 0);
  const support::Pair want = support::mt(-12.345678901234, 33.3, 12.5, 0, 3);
  // from_chars leaves its result untouched when it fails; the zeros keep a failed read from
  // comparing indeterminate values.
  double e = 0, n = 0;
  const auto a = std::from_chars(r.out.data(), r.out.data() + r.out.size(), e);
  // a.ptr stands on the separator after the first number. The step of one skips that single tab,
  // which from_chars would not skip itself.
  std::from_chars(a.ptr + 1, r.out.data() + r.out.size(), n);
  EXPECT_TRUE(support::same_bits(e, want.first)) << r.out;
  EXPECT_TRUE(support::same_bits(n, want.second)) << r.out;
  // The northing on the equator is zero and must print as 0.00, without a minus sign.
  EXPECT_EQ(run("--decimals 2", "0 1\n").out,
            fixed(reference::MT(0, 1, 0, 0, 3).first, 2) + "\t0.00\n");
}

// Input -> output and exit status: one output line for every input line,
// whatever the input; the message (if any) names the line.
TEST(Command, LinesInLinesOut) {
  // The three bytes of the UTF-8 byte-order mark. They must neither spoil the first number or
  // header name nor vanish from the output.
  const std::string bom = "\xEF\xBB\xBF";
  // 5000 digits, followed by an x in its row so that the field is no number. The message quotes
  // the first 40 characters and an ellipsis.
  const std::string long_field(5000, '7');
  // A row holds its name, the options, the input, the output, the exit status and a piece of the
  // message. In white-space mode the pair moves to the front: "x 10 y 20 z" with columns 2,4 gives
  // easting, northing, then "x y z". In delimited mode each result replaces its own field, so a
  // latitude column receives the northing, hence mt_swapped. A bad line yields placeholders, "*"
  // twice or two empty fields, and status 1, while the lines after it are still converted. A
  // header without the wanted column gives status 2 and no output.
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
       "\"Rio de Janeiro, Brazil\"," + mt_swapped(-22.9068, -43.1729, ",") + "\n", 0, ""},
      {"doubled quotes, other fields byte for byte", "--delimiter ,",
       "10,20,\"say \"\"hi\"\", ok\", x ,\n",
       mt_swapped(10, 20, ",") + ",\"say \"\"hi\"\", ok\", x ,\n", 0, ""},
      {"quoted and padded numbers", "--delimiter ';'", "\"10\"; 20 ;z\n",
       mt_swapped(10, 20, ";") + ";z\n", 0, ""},
      {"in place, a header by name", "--delimiter , --header --columns lat,lon",
       "id,lat,lon\n1,10,20\n", "id,northing,easting\n1," + mt_swapped(10, 20, ",") + "\n", 0, ""},
      {"header names in any case, by number too", "--delimiter '|' --header --columns LAT,3",
       "id|lat|lon\n1|10|20\n", "id|northing|easting\n1|" + mt_swapped(10, 20, "|") + "\n", 0, ""},
      {"a longitude-first header", "--delimiter , --header --columns lat,lon", "lon,lat\n20,10\n",
       "easting,northing\n" + mt(10, 20, ",") + "\n", 0, ""},
      {"a byte-order mark before a header", "--delimiter , --header --columns lat,lon",
       bom + "lat,lon\r\n10,20\r\n",
       bom + "northing,easting\r\n" + mt_swapped(10, 20, ",") + "\r\n", 0, ""},
      {"tab", "--delimiter tab", "10\t20\tx y\n", mt_swapped(10, 20, "\t") + "\tx y\n", 0, ""},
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
  // "Route 66<tab>35<tab>-100" with columns 2,3 splits on white space into Route, 66, 35, -100, so
  // the pair is 66, 35; split on tabs it would be 35, -100, which the message says once for both
  // lines. For the meridian 120, longitude -170 differs by -290 and is counted, while -60 differs
  // by exactly -180 and is not: 1 point. The UTF-16 inputs contain zero bytes, so their strings
  // need the explicit length 10. In them "\0002" is a zero byte and then the digit 2, as an octal
  // escape takes at most three digits.
  check_rows({
      // quotes
      {"text after a closing quote", "--delimiter ,", "\"33.87\" S,\"151.21\" E\n", ",\n", 1,
       "standard input:1: text after the closing quote of field 1: '\"33.87\" S'"},
      {"a digit after a closing quote", "--delimiter , --columns 2,1", "\"45\"5,10\n", ",\n", 1,
       "text after the closing quote of field 1"},
      {"blanks after a closing quote are no text", "--delimiter ,", "\"10\" ,20\n",
       mt_swapped(10, 20, ",") + "\n", 0, ""},
      {"doubled quotes before the pair", "--delimiter , --columns 2,3",
       "\"The \"\"Bund\"\", Shanghai\",31,121\n",
       "\"The \"\"Bund\"\", Shanghai\"," + mt_swapped(31, 121, ",") + "\n", 0, ""},
      {"an unterminated quote keeps the field count", "--delimiter , --columns 2,3",
       "\"abc,10,20,x\n", "\"abc,,,x\n", 1, "unterminated quoted field"},
      // tab-separated input has no quoting
      {"a lone quote in a tab-separated name", "--delimiter tab --columns 3,4",
       "1\t\"Foo\t10\t20\tPPL\n", "1\t\"Foo\t" + mt_swapped(10, 20, "\t") + "\tPPL\n", 0, ""},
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
      {"no known names: refused, never 1,2", "--delimiter , --header", "WKT,name\n10,20\n", "", 2,
       "the header names no latitude column; its fields: 'WKT', 'name'; say which with --columns"},
      {"one known name: refused", "--delimiter , --header", "lat,b\n10,20\n", "", 2,
       "the header names no longitude column (column 1 is the latitude)"},
      {"numbers against the names: said once", "--delimiter , --header --columns 1,2",
       "lon,lat\n20,10\n", "northing,easting\n" + mt_swapped(20, 10, ",") + "\n", 0,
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

// Without --delimiter, a name ending in .csv is split on commas and one ending in .tsv on tabs.
// The first run also finds its columns by header name, which replaces lat,lon with
// northing,easting.
TEST(Command, DelimiterFromTheFileName) {
  const std::string csv = temp_file("lat,lon\n10,20\n", ".csv"),
                    tsv = temp_file("10\t20\n", ".tsv");
  const Outcome r = run("--header --columns lat,lon " + csv, "");
  EXPECT_EQ(r.out, "northing,easting\n" + mt_swapped(10, 20, ",") + "\n") << r.err;
  EXPECT_EQ(run(tsv, "").out, mt_swapped(10, 20, "\t") + "\n");
  // --delimiter wins over the name: "10<tab>20" is one field, no number.
  const Outcome semicolon = run("--delimiter ';' " + tsv, "");
  // The single field is no latitude and there is no second one, so the line becomes two empty
  // fields with the chosen delimiter between them.
  EXPECT_EQ(semicolon.out, ";\n");
  EXPECT_EQ(semicolon.status, 1);
  // A failed EXPECT does not leave the test, so the files are removed then too; an ASSERT above
  // this point would skip the removal.
  std::remove(csv.c_str());
  std::remove(tsv.c_str());
}

// One run over four names, two of which cannot be read. Each failure is reported under its own
// name, and the run goes on: /tmp is still tried after the name that does not exist.
TEST(Command, FilesAreNamedInMessages) {
  const std::string good = temp_file("1 2\n"), bad = temp_file("1 2\nx y\n");
  const Outcome r = run(good + " " + bad + " /nonexistent/orvane /tmp", "");
  EXPECT_EQ(r.status, 1);
  // Lines are counted anew in each file. The bad line is the second of its file but the third of
  // the run, and the message must say 2.
  EXPECT_NE(r.err.find(bad + ":2: latitude is not a number: 'x'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("/nonexistent/orvane: No such file"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("/tmp: Is a directory"), std::string::npos) << r.err;
  // The outputs follow one another in the order of the names: one line from the first file, two
  // from the second, nothing from the two that failed.
  EXPECT_EQ(r.out, mt(1, 2) + "\n" + mt(1, 2) + "\n*\t*\n");
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

// Writes to /dev/full fail with "No space left on device". The command must notice this, say so
// and end with status 1 instead of reporting success for results that were lost.
TEST(Command, AWriteErrorIsReported) {
  std::string many;
  for (int i = 0; i < 200000; ++i) many += "10 20\n";
  const std::string in = temp_file(many), err = temp_file("");
  // The command line is built here since standard output itself has to go to /dev/full. Standard
  // error goes to a file, from which the message is read afterwards.
  const std::string command = std::string(ORVANE_CLI_PATH) + " " + in + " > /dev/full 2> " + err;
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not the exit code. WEXITSTATUS has a meaning only if the
  // process exited normally; any other end becomes -1 and cannot pass for the expected 1.
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
  EXPECT_NE(slurp(err).find("write error: No space left on device"), std::string::npos)
      << slurp(err);
  std::remove(in.c_str());
  std::remove(err.c_str());
}

// Status 2 stands for a command line that cannot be used, apart from status 1 for bad lines or
// files.
TEST(Command, BadOptionsExitTwoBeforeReadingInput) {
  // Each row pairs the arguments with a piece of the message they must cause. Limits are tried
  // just outside, such as 31 decimals where 30 is the most. "inf" is refused for the meridian
  // although parse_number accepts it as a number.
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
      {"--threads 0", "needs a whole number from 1 to 256"},
      {"--threads 2.5", "needs a whole number from 1 to 256"},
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
    // The input is a good line, so an empty output shows that the option was refused before
    // anything was converted.
    const Outcome r = run(row.args, "1 2\n");
    EXPECT_EQ(r.status, 2) << row.args;
    EXPECT_EQ(r.out, "") << row.args;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << row.args << ": " << r.err;
  }
  // Help asked for is no error: it goes to standard output, with status 0.
  const Outcome help = run("--help", "");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: orvane"), std::string::npos);
  EXPECT_NE(help.out.find("Examples:"), std::string::npos);
  const std::string version = run("--version", "").out;
  // rfind with position 0 can match only at the very start, so this asks whether the text begins
  // with "orvane ".
  EXPECT_EQ(version.rfind("orvane ", 0), 0u);
  EXPECT_NE(version.find("(commit "), std::string::npos) << version;
#if defined(ORVANE_TEST_DOUBLE_BUILD)
  // The version names the kind of build. The macro must agree with how the command was built, or
  // the wrong one of the two texts is expected.
  EXPECT_NE(version.find(", double working precision)"), std::string::npos) << version;
#else
  EXPECT_NE(version.find(", exact: every result the correctly rounded value)"), std::string::npos)
      << version;
#endif
  // An abbreviation of two options names both.
  const Outcome ambiguous = run("--de 1", "");
  // "--de" begins three option names, so none of them is chosen and the run ends as for an unknown
  // option.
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
  // A fixed seed draws the same values in every run, so a failure can be repeated.
  std::mt19937_64 rng(20261220);
  auto random_double = [&] {
    // An exponent from -40 to 39, drawn evenly, gives small and large magnitudes equal shares; all
    // values stay below 2^39.
    const int e = int(rng() % 80) - 40;
    // The shift leaves 53 random bits, as many as a double's significand holds, so the product is
    // exact and lies in [0, 1).
    const double m = double(rng() >> 11) * 0x1p-53;
    return ((rng() & 1) ? -1 : 1) * std::ldexp(m, e);
  };
  // Exact ties at their decimals, near-ties, zeros of both signs, the
  // edge of the shortcut's range; then random values.
  const struct {
    // 0.125 at 2 decimals lies exactly between 0.12 and 0.13, so the rule for ties decides. 0.05
    // at 1 decimal is only near a tie, as no double equals 0.05, and its true value must decide.
    double v;
    // The decimals scale the value: 225179981368524.75 at 1 decimal becomes 2251799813685247.5,
    // which is 2^51 - 0.5, the same edge as the entry before it at 0 decimals.
    int decimals;
  } edges[] = {{0.5, 0},     {1.5, 0},          {2.5, 0},
               {-2.5, 0},    {0.125, 2},        {0.375, 2},
               {-0.625, 2},  {1e15 + 0.5, 0},   {-0.00005, 4},
               {0.00005, 4}, {-0.0, 4},         {0.0, 0},
               {1e-300, 10}, {-1e-300, 4},      {0x1p51, 0},
               {-0x1p51, 0}, {0x1p51 - 0.5, 0}, {225179981368524.75, 1},
               {9.5, 0},     {0.05, 1}};
  const int n_edges = int(sizeof edges / sizeof edges[0]);
  // The first 20 rounds take the table above, the others a random value with 0 to 15 decimals.
  for (int i = 0; i < 200000; ++i) {
    const double v = i < n_edges ? edges[i].v : random_double();
    const int decimals = i < n_edges ? edges[i].decimals : int(rng() % 16);
    // Room for any double at these decimals: a sign, at most 309 digits, the point and 15 decimals
    // make 326 characters.
    char want[400], got[400];
    const auto w = std::to_chars(want, want + sizeof want, v, std::chars_format::fixed, decimals);
    // The result points one past the last character written. The length comes from that pointer,
    // so no terminating zero is relied on.
    const char *g = cli::format_number(got, v, decimals, false);
    ASSERT_EQ(std::string(got, std::size_t(g - got)), std::string(want, std::size_t(w.ptr - want)))
        << v << " " << decimals;
    // The text read back, as the command reads fields.
    const std::string text(want, std::size_t(w.ptr - want));
    // Both readers get the same text and must agree in every bit. A comparison with == would let
    // "-0.0000" be read as plus zero.
    double a = 0, b = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), a);
    ASSERT_TRUE(r.ec == std::errc() && cli::parse_number(text, b)) << text;
    ASSERT_TRUE(support::same_bits(a, b)) << text;
    // A plus is allowed before an unsigned number only: "+2.5" must be read and "+-2.5" refused.
    // This call may overwrite b, so it has to come after the comparison of the bits.
    ASSERT_TRUE(cli::parse_number("+" + text, b) == (text[0] != '-')) << text;
  }
  // 16 to 19 digits after the point, which the shortcut reads as m / 10^k
  // for k up to 19: every power of ten it divides by must be the right one.
  for (int i = 0; i < 20000; ++i) {
    // k runs from 16 to 19, one value for each power of ten from 10^16 to 10^19.
    const int k = 16 + int(rng() % 4);
    std::string text = "0.";
    for (int j = 0; j < k; ++j) text += char('0' + rng() % 10);
    double a = 0, b = 0;
    std::from_chars(text.data(), text.data() + text.size(), a);
    ASSERT_TRUE(cli::parse_number(text, b)) << text;
    ASSERT_TRUE(support::same_bits(a, b)) << text;
  }
  double x;
  // from_chars alone would accept the beginning of several of these: 1.2 of "1.2.3", 0 of "0x10",
  // 1 of "1e" and of "1 ". parse_number must use up the whole field or refuse it.
  for (const char *bad : {"", "+", "-", "+-1", "--1", "-+1", "1.2.3", "1e", "0x10", " 1", "1 "}) {
    EXPECT_FALSE(cli::parse_number(bad, x)) << bad;
  }
  // "inf" and "nan" count as numbers here; the command refuses them later with a message of their
  // own, as not finite. "+0.25" needs care because from_chars takes no leading plus.
  for (const char *good : {"1e3", ".5", "-0", "12345678901234567890", "inf", "nan", "+0.25"}) {
    EXPECT_TRUE(cli::parse_number(good, x)) << good;
  }
}

}  // namespace
