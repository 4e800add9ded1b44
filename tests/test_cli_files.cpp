// The orvane command on the files people have: spreadsheet and GIS
// exports, headers as tools write them, x with x in place, degrees with
// minutes and seconds.
#include "cli_support.hpp"

namespace {

using namespace cli_test;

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
         std::string t = mt_swapped(48.8566, 2.3522, ";");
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
       "sep=;\r\nnorthing;easting\r\n" + mt_swapped(10, 20, ";") + "\r\n", 0, ""},
      {"degrees, minutes, seconds", "",
       "45d30'N 10d15'E\n45\xC2\xB0"
       "07'30\"S 10d15'36\"W\n-45d30' +10.25d\n45.5N 10.25E\n",
       mt(45.5, 10.25) + "\n" + mt(-45.125, -10.26) + "\n" + mt(-45.5, 10.25) + "\n" +
           mt(45.5, 10.25) + "\n",
       0, ""},
      {"degrees, minutes, seconds in a CSV", "--delimiter ,", "\"45d30'15\"\"N\",10d15'E\n",
       mt_swapped(45.504166666666666666666667, 10.25, ",") + "\n", 0, ""},
      {"what is no angle", "",
       "45d75'N 1\n-45N 1\n45E 1\n45.5d30' 1\n45d30'15.5 1\n45d30'15\"N 10d15'N\n",
       "*\t*\n*\t*\n*\t*\n*\t*\n*\t*\n*\t*\n", 1, "is not a number"},
      {"minutes or seconds of 60", "", "45d60'N 1\n45d30'60\"N 1\n", "*\t*\n*\t*\n", 1,
       "is not a number"},
      {"small things: -I, '\\t' and TAB", "-I --delimiter '\\t'", "2000000\t1000000\n",
       mtinv_swapped(2000000, 1000000, "\t") + "\n", 0, ""},
      {"TAB", "--delimiter TAB", "10\t20\n", mt_swapped(10, 20, "\t") + "\n", 0, ""},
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
  std::string want =
      bom + "Name;northing;easting\r\nParis;" + mt_swapped(48.8566, 2.3522, ";") + "\r\n";
  for (char &c : want) c = c == '.' ? ',' : c;
  const Outcome excel = run("--header --decimal-comma " + csv, "");
  EXPECT_EQ(excel.out, want) << excel.err;
  EXPECT_EQ(excel.status, 0);
  const std::string tsv = temp_file("10\t20\n", ".TSV");
  EXPECT_EQ(run(tsv, "").out, mt_swapped(10, 20, "\t") + "\n");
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
      {"X,Y", true},  // ogr2ogr -lco GEOMETRY=AS_XY
      {"x,y", true},
      {"POINT_X,POINT_Y", true},                    // ArcGIS
      {"decimalLatitude,decimalLongitude", false},  // Darwin Core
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
        h.longitude_first ? mt(48.8566, 2.3522, ",") : mt_swapped(48.8566, 2.3522, ",");
    const std::string names = h.longitude_first ? "easting,northing" : "northing,easting";
    const Outcome r =
        run("--delimiter , --header", std::string(h.header) + ",name\n" + row + ",Paris\n");
    EXPECT_EQ(r.out, names + ",name\n" + results + ",Paris\n") << h.header;
    EXPECT_EQ(r.status, 0) << h.header << ": " << r.err;
  }
  const Header inverse[] = {{"Easting (m),Northing (m)", false},
                            {"X,Y", false},
                            {"N,E", true},
                            {"northing_m,easting_m", true}};
  for (const Header &h : inverse) {
    const std::string row = h.longitude_first ? "1000000,2000000" : "2000000,1000000";
    const std::string results =
        h.longitude_first ? mtinv(2000000, 1000000, ",") : mtinv_swapped(2000000, 1000000, ",");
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
       "northing,easting,note\n" + mt_swapped(48.85, 2.35, ",") + ",\"a\nb\"\n" +
           mt_swapped(51.5, -0.12, ",") + ",ok\n",
       0, ""},
      {"CRLF and CR inside quotes, before the pair", "--delimiter , --columns 2,3",
       "\"a\r\nb\rc\",48.85,2.35\r\n", "\"a\r\nb\rc\"," + mt_swapped(48.85, 2.35, ",") + "\r\n", 0,
       ""},
      {"a bad record is named by its first line", "--delimiter , --columns 2,3",
       "a,10,20\n\"x\ny\",bad,20\na,10,20\n",
       "a," + mt_swapped(10, 20, ",") + "\n\"x\ny\",,\na," + mt_swapped(10, 20, ",") + "\n", 1,
       "standard input:2: latitude is not a number: 'bad'"},
      {"a line break in the pair's own field: line by line", "--delimiter ,", "\"1\n0\",20\n",
       ",\n,\n", 1, "standard input:1: unterminated quoted field"},
      {"a quote that never closes: each line as it came", "--delimiter , --columns 2,3",
       "\"note,10,20\n5,10,20\n", "\"note,,\n5," + mt_swapped(10, 20, ",") + "\n", 1,
       "standard input:1: unterminated quoted field"},
      {"a quote inside a field opens nothing", "--delimiter ,", "45d30'15\"N,10d15'E\n10,20\n",
       mt_swapped(45.504166666666666666666667, 10.25, ",") + "\n" + mt_swapped(10, 20, ",") + "\n",
       0, ""},
      // decimal commas never split a field
      {"decimal commas beside the comma of a sep= line", "--header --decimal-comma --delimiter ';'",
       "lat;lon\n48,8566;2,3522\n",
       [] {
         std::string t = "northing;easting\n" + mt_swapped(48.8566, 2.3522, ";") + "\n";
         for (char &c : t) c = c == '.' ? ',' : c;
         return t;
       }(),
       0, ""},
      // rows that do not fit their header
      {"more fields than the header", "--delimiter , --header", "lat,lon\n48,85,2,35\n",
       "northing,easting\n,,2,35\n", 1, "standard input:2: 4 fields where the header has 2"},
      {"--append pads a short row to the header", "--delimiter , --header --append",
       "id,lat,lon,name\n1,10,20\n",
       "id,lat,lon,name,easting,northing\n1,10,20,," + mt(10, 20, ",") + "\n", 0, ""},
      // headers that are data, and data that begins with '#'
      {"--header on a file without one", "--delimiter , --header", "48.85,2.35\n51.5,-0.12\n", "",
       2, "the header's columns 1 and 2 are numbers ('48.85', '2.35'): the input has no header?"},
      {"a header commented out", "--delimiter , --header", "#lat,lon\n10,20\n", "#lat,lon\n", 2,
       "are numbers"},
      {"after the header, # is data", "--delimiter , --header --columns 2,3",
       "name,lat,lon\n#5 Main St,40.4168,-3.7038\n",
       "name,northing,easting\n#5 Main St," + mt_swapped(40.4168, -3.7038, ",") + "\n", 0, ""},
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
       "1e-400 10\n0." + std::string(400, '0') + "1 10\n", mt(0, 10) + "\n" + mt(0, 10) + "\n", 0,
       ""},
      {"many decimals before a hemisphere", "", "45.1234567891N 10\n", mt(45.1234567891, 10) + "\n",
       0, ""},
      {"NaN in the inverse, as in the forward", "-i", "nan 100\n100 inf\n", "*\t*\n*\t*\n", 1,
       "easting nan is not a finite number"},
      {"degree signs of Windows-1252 and code page 437", "",
       "45\xB0"
       "30'N 10\xF8"
       "15'E\n",
       mt(45.5, 10.25) + "\n", 0, ""},
      {"another encoding's byte, said", "", "4\xE9 10\n", "*\t*\n", 1, "not UTF-8"},
      {"UTF-16 without a byte-order mark", "",
       std::string("1\0 \0"
                   "2\0\n\0",
                   8),
       "", 1, "UTF-16 input (little-endian, no byte-order mark) is not read"},
      {"many fields: the line only", "", fields_8m + "\n", mt(45, 10) + fields_8m.substr(5) + "\n",
       0, ""},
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
  EXPECT_EQ(back.out, mtinv_swapped(e, n, ",") + ",Paris\n");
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
    EXPECT_EQ(slurp(out).substr(0, 24),
              (csv ? mt_swapped(45, 10, ",") + "," : mt(45, 10) + " x").substr(0, 24));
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

// --threads: a file's blocks on several threads give one thread's bytes,
// messages and status, on files of many blocks (the command reads 1 MiB
// at a time) holding what the filter keeps state for: comments, blank
// lines, CRLF, bad lines past the messages' limit in several blocks, the
// white-space mode's tab hint (once an input) in more than one block, a
// CSV header and quoted fields, one of them spanning lines mid-file, a
// byte-order mark and a sep= line; several files in one run, and the
// same file from a pipe (which takes one thread).
TEST(Command, ThreadsGiveOneThreadsBytes) {
  std::mt19937_64 rng(20270102);
  std::uniform_real_distribution<> lat(-85, 85), lon(-180, 300);
  auto point = [&](const char *sep) {
    char b[64];
    std::snprintf(b, sizeof b, "%.9f%s%.9f", lat(rng), sep, lon(rng));
    return std::string(b);
  };
  std::string blanks, csv = "\xEF\xBB\xBFsep=;\r\nname;lat;lon\r\n",
                      quoted = "id,latitude,longitude\n";
  for (int i = 0; i < 300000; ++i) {
    const unsigned r = unsigned(rng() % 2000);
    if (r == 0) {
      blanks += "# a comment\n";
    } else if (r == 1) {
      blanks += "\n";
    } else if (r == 2) {
      blanks += "p 91.5 10\n";  // bad: a latitude past 90
    } else if (r == 3 && i > 100000) {
      // bad, and the tab hint's line: first past the first blocks, which
      // the filter itself takes, the hint once in all the rest
      blanks += "a b\t" + point("\t") + "\n";
    } else {
      blanks += "p " + point(" ") + (r % 7 == 0 ? "\r\n" : "\n");
    }
    csv += "p" + std::to_string(i) + ";" + (r == 4 ? std::string("north;") : point(";")) + "\r\n";
    quoted += (r == 5 ? "\"a, b\"," : "x,") + point(",") + "\n";
    // (a quoted field of 1.2 MB of line breaks: its record spans blocks)
    if (i == 150000) {
      std::string field;
      for (int k = 0; k < 600000; ++k) field += "l\n";
      quoted += "\"" + field + "\"," + point(",") + "\n";
    }
  }
  blanks += "p 10 20";  // (the last line without its line end)
  const std::string a = temp_file(blanks, ".txt"), b = temp_file(csv, ".csv"),
                    c = temp_file(quoted, ".csv");
  const std::string args = " --standard-parallel 30 --central-meridian 120 ";
  auto run_files = [&](const std::string &threads, const std::string &files) {
    return run(threads + args + (files.empty() ? "" : "--header " + files), "");
  };
  const std::string pair = "--columns 2,3 ";
  const Outcome one = run("--threads 1" + args + pair + a, ""),
                many = run("--threads 7" + args + pair + a, "");
  EXPECT_GT(one.out.size(), std::size_t(6) << 20);
  EXPECT_EQ(one.out, many.out);
  EXPECT_EQ(one.err, many.err);
  EXPECT_EQ(one.status, many.status);
  EXPECT_EQ(one.status, 1);
  EXPECT_NE(one.err.find("more bad lines not shown"), std::string::npos) << one.err.substr(0, 400);
  EXPECT_NE(one.err.find("tab"), std::string::npos);
  EXPECT_EQ(one.out.substr(one.out.rfind('\n', one.out.size() - 2) + 1),
            mt(10, 20, "\t", 30, 120) + " p\n");
  const Outcome both1 = run_files("--threads 1", b + " " + c),
                both7 = run_files("--threads 7", b + " " + c);
  EXPECT_EQ(both1.out, both7.out);
  EXPECT_EQ(both1.err, both7.err);
  EXPECT_EQ(both1.status, both7.status);
  EXPECT_NE(both1.out.find("easting"), std::string::npos);
  // (standard input a file, and a pipe that delivers whole blocks)
  const Outcome redirected = run("--threads 7" + args + pair, blanks);
  EXPECT_EQ(redirected.out, one.out);
  const std::string out = temp_file(""), err = temp_file("");
  const int raw = std::system(("cat " + a + " | " + ORVANE_CLI_PATH + " --threads 7" + args + pair +
                               " > " + out + " 2> " + err)
                                  .c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
  EXPECT_EQ(slurp(out), one.out);
  // (the messages name standard input where one thread's named the file)
  std::string named = slurp(err);
  for (std::size_t at; (at = named.find("standard input")) != std::string::npos;)
    named.replace(at, 14, a);
  EXPECT_EQ(named, one.err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  for (const std::string &f : {a, b, c}) std::remove(f.c_str());
}

}  // namespace
